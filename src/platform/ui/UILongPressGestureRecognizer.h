#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers a press held still on one view: once the finger has stayed within the allowable
// movement for the minimum duration the gesture begins; every move after that is a change,
// and lifting the finger ends it. The action hears each of the three. Until it begins the
// view sees the touch as usual; from then on the gesture takes it, so the view neither drags
// nor takes the release for a tap.
class UILongPressGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    enum State { StatePossible = 0, StateBegan, StateChanged, StateEnded, StateCancelled, StateFailed };
    using Action = std::function<void(UILongPressGestureRecognizer* recognizer)>;

    // The view owns the recognizer.
    UILongPressGestureRecognizer(QWidget* view, Action action);

    QWidget* view() const { return m_view; }
    State state() const { return m_state; }
    // Seconds; 0.5 unless set.
    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }
    // Points the finger may wander before the gesture begins; 10 unless set.
    double allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(double points) { m_allowableMovement = points; }
    // Where the finger is, in the given view's coordinates (the recognizer's view for none).
    QPointF locationInView(const QWidget* view) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void report(State state);

    QPointer<QWidget> m_view;
    Action m_action;
    QTimer m_timer;
    State m_state = StatePossible;
    double m_minimumPressDuration = 0.5;
    double m_allowableMovement = 10;
    QPointF m_pressPos;
    QPointF m_location;
};
