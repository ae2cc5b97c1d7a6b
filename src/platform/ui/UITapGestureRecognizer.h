#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

// Answers a tap (a press and release without a drag) on one view. Inside a scroll view the
// scroll view owns the touch, so that a drag still scrolls; it hands taps that did not drag
// to the recognizer of the view under the finger, else to its own.
class UITapGestureRecognizer : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(UITapGestureRecognizer* recognizer)>;

    // The view owns the recognizer.
    UITapGestureRecognizer(QWidget* view, Action action);

    QWidget* view() const { return m_view; }
    // Performs the action, as a recognised tap does.
    void recognize();

    // The recognizer of the view or of its nearest ancestor below the given one, or none.
    static UITapGestureRecognizer* recognizerAt(QWidget* view, const QWidget* stopAt = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool insideScrollView() const;

    QPointer<QWidget> m_view;
    Action m_action;
    QPointF m_pressPos;
    bool m_pressed = false;
};
