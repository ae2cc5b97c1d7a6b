#include "platform/ui/ViewAlpha.h"

#include "platform/ui/UIAnimationSettings.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>

namespace
{
const char* const kViewAlphaAlphaProperty = "mvt_alpha";
const char* const kFocusProperty = "mvt_alpha_focus";
const char* const kFadeName = "mvt_alpha_fade";

QGraphicsOpacityEffect* effectOf(QWidget* view)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    return effect;
}

// An invisible view takes no focus either: Qt would otherwise hand it the focus (and bring up
// the keyboard for its fields) whenever the window looks for a widget to focus.
void setFocusable(QWidget* view, bool focusable)
{
    QList<QWidget*> widgets = view->findChildren<QWidget*>();
    widgets.prepend(view);
    for (QWidget* widget : widgets) {
        const QVariant kept = widget->property(kFocusProperty);
        if (focusable) {
            if (kept.isValid()) {
                widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
                widget->setProperty(kFocusProperty, QVariant());
            }
        } else if (!kept.isValid()) {
            widget->setProperty(kFocusProperty, static_cast<int>(widget->focusPolicy()));
            widget->setFocusPolicy(Qt::NoFocus);
            if (widget->hasFocus())
                widget->clearFocus();
        }
    }
}

void stopFade(QWidget* view)
{
    if (auto* running = view->findChild<QPropertyAnimation*>(QLatin1String(kFadeName), Qt::FindDirectChildrenOnly))
        running->stop();
}
} // namespace

double ViewAlpha::alpha(const QWidget* view)
{
    if (!view)
        return 0;
    const QVariant stored = view->property(kViewAlphaAlphaProperty);
    return stored.isValid() ? stored.toDouble() : 1.0;
}

void ViewAlpha::setAlpha(QWidget* view, double alpha)
{
    if (!view)
        return;
    stopFade(view);
    alpha = std::clamp(alpha, 0.0, 1.0);
    view->setProperty(kViewAlphaAlphaProperty, alpha);
    if (alpha >= 1.0) {
        // An opaque view needs no effect; drawing through one costs every repaint.
        view->setGraphicsEffect(nullptr);
    } else {
        effectOf(view)->setOpacity(alpha);
    }
    view->setAttribute(Qt::WA_TransparentForMouseEvents, alpha < 0.01);
    setFocusable(view, alpha >= 0.01);
}

void ViewAlpha::animateAlpha(QWidget* view, double alpha, double seconds)
{
    if (!view)
        return;
    const int duration = UIAnimationSettings::durationMs(seconds);
    const double from = ViewAlpha::alpha(view);
    if (duration <= 0 || qFuzzyCompare(from, alpha)) {
        setAlpha(view, alpha);
        return;
    }
    stopFade(view);
    // The target alpha holds from the start, as the phone's model layer does; the effect
    // only shows the way there.
    view->setProperty(kViewAlphaAlphaProperty, alpha);
    view->setAttribute(Qt::WA_TransparentForMouseEvents, alpha < 0.01);
    setFocusable(view, alpha >= 0.01);
    QGraphicsOpacityEffect* effect = effectOf(view);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setObjectName(QLatin1String(kFadeName));
    fade->setDuration(duration);
    fade->setStartValue(from);
    fade->setEndValue(alpha);
    QObject::connect(fade, &QPropertyAnimation::finished, view, [view, alpha] {
        if (alpha >= 1.0 && ViewAlpha::alpha(view) >= 1.0)
            view->setGraphicsEffect(nullptr);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
