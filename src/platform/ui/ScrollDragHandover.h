#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;
class UIScrollView;

// A drag that starts on a control inside a scroll view (a button, a field, a row's switch) moves
// the scroll view once it passes a few points, as a phone's does: the control's touch is
// cancelled and the scroll view follows the finger from where it pressed. One filter on the
// application serves every scroll view.
class ScrollDragHandover : public QObject
{
    Q_OBJECT
public:
    // Puts the filter on the application once; each scroll view asks for it.
    static void install();
    // A view that moves with drags itself (a map, a swiped calendar) keeps them, and so do
    // the views inside it.
    static void keepDrags(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScrollDragHandover(QObject* parent);
    static UIScrollView* scrollViewTaking(QWidget* pressed);
    void forget();
    void sendToScrollView(QEvent::Type type, const QPointF& global, Qt::MouseButtons buttons);

    QPointer<QWidget> m_pressed;
    QPointer<UIScrollView> m_scrollView;
    QPointF m_pressGlobal;
    bool m_taken = false;
    bool m_forwarding = false;
};
