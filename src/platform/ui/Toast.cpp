/*
 * Shows one current toast, each with its own timer. When the timer fires, the toast stops being
 * current before it fades, so a new message leaves a fading one to finish.
 */
#include "platform/ui/Toast.h"

#include "platform/ui/AlertWatch.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace
{
QPointer<ToastView> g_current;
int g_displayTimeMs = 2000;

void fadeOut(ToastView* toast)
{
    if (!toast)
        return;
    // Only the current toast clears the pointer; an older one must not wipe out its successor.
    if (g_current == toast)
        g_current = nullptr;
    const int duration = UIAnimationSettings::durationMs(0.3);
    if (duration <= 0) {
        toast->hide();
        toast->deleteLater();
        return;
    }
    auto* opacity = new QGraphicsOpacityEffect(toast);
    toast->setGraphicsEffect(opacity);
    auto* fade = new QPropertyAnimation(opacity, "opacity", toast);
    fade->setDuration(duration);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // Deleting the toast also frees its effect.
    QObject::connect(fade, &QPropertyAnimation::finished, toast, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

void Toast::show(const QString& text)
{
    show(text, QPixmap());
}

void Toast::show(const QString& text, const QPixmap& image)
{
    if (g_current) {
        // Hidden first, because deleteLater waits for the event loop and both toasts would show
        // until then.
        g_current->hide();
        g_current->deleteLater();
    }
    UIWindow* window = UIWindow::keyWindow();
    auto* toast = new ToastView(text, image, window);
    const QSize area = window ? window->size() : UIScreen::mainScreen()->size().toSize();
    // In a 320 by 480 window, a 100 by 40 toast lands at 110, 340.
    toast->move((area.width() - toast->width()) / 2, area.height() * 3 / 4 - toast->height() / 2);
    if (!window)
        toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    toast->show();
    toast->raise();
    g_current = toast;
    AlertWatch::shown(QString(), text);
    QPointer<ToastView> guard(toast);
    // With the toast as context, its deletion cancels the timer call.
    QTimer::singleShot(g_displayTimeMs, toast, [guard] { fadeOut(guard); });
}

ToastView* Toast::currentToast()
{
    return g_current;
}

int Toast::displayTimeMs()
{
    return g_displayTimeMs;
}

void Toast::setDisplayTimeMs(int ms)
{
    g_displayTimeMs = qMax(0, ms);
}
