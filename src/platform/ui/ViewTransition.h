#pragma once

#include "platform/ui/UITransition.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// A transition over one view whose contents change, as a layer transition of the view:
// the caller makes the change, and the view's old look gives way to its new one (a card
// turning over for Flip, a cross-fade otherwise). While it runs, a picture of both lies over
// the view and takes its touches; with animations off the change just happens.
class ViewTransition : public QWidget
{
    Q_OBJECT
public:
    // Runs the change at once and plays the transition over the view; answers the running
    // transition, or nothing when there is nothing to play.
    static ViewTransition* run(QWidget* view, const UITransition& transition, const std::function<void()>& change);
    // The transition playing over the view, if any.
    static ViewTransition* runningOn(const QWidget* view);

    UITransition transition() const { return m_transition; }
    // Ends at once with the new look.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewTransition(QWidget* view, const UITransition& transition, const QPixmap& before, const QPixmap& after);
    void start(int durationMs);

    UITransition m_transition;
    QPixmap m_before;
    QPixmap m_after;
    double m_progress = 0;
    QPointer<QVariantAnimation> m_animation;
};
