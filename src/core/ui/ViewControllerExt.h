#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIControlState.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class IndicatorView;
class QWidget;
class UIAlertView;
class UIViewController;

// What every screen of the system does beyond the plain screen: the title label, the back
// and right bar buttons, alerts with "好", the screen's own loading overlay and toasts.
class ViewControllerExt
{
public:
    using Action = std::function<void()>;

    static constexpr int kBackButtonTag = 120429;
    static constexpr int kRightButtonTag = 29193;

    static void setTitleWithColor(UIViewController* screen, const QString& title, const QColor& color);
    static void setTitle(UIViewController* screen, const QString& title);

    static void navBackButton(UIViewController* screen);
    static void navBackButtonWithTitle(UIViewController* screen, const QString& title);
    static void navBackButtonWithTitleForState(UIViewController* screen, const QString& title, int state);
    static QWidget* genTriangleButton(UIViewController* screen);
    static void pop(UIViewController* screen);
    // Null below two screens; else the title of the second from the top, or "返回".
    static QString obtainPreviousControllerTitle(UIViewController* screen);

    static void navRightButtonTitle(UIViewController* screen, const QString& title);
    static void navRightButtonTitleForState(UIViewController* screen, const QString& title, int state);
    static void navRightButtonTitleAction(UIViewController* screen, const QString& title, Action action);
    static void navRightButton(UIViewController* screen, QWidget* view, Action action);
    static QWidget* genSquareButton(UIViewController* screen);
    static QWidget* obtainBackButton(UIViewController* screen);
    static QWidget* obtainNavRightButton(UIViewController* screen);
    static void changeNavBackButtonTarget(
        UIViewController* screen, QObject* target, UIControl::Action action, UIControl::Events events);
    static void changeNavRightButtonTarget(
        UIViewController* screen, QObject* target, UIControl::Action action, UIControl::Events events);
    static void changeButton(QWidget* button, QObject* target, UIControl::Action action, UIControl::Events events);

    // One "好" button, no delegate, tag 0.
    static UIAlertView* alertTitle(UIViewController* screen, const QString& title, const QString& message);
    // The first title is the cancel button and the others follow; no first title, no buttons.
    // The screen is the delegate only for a tag other than 0 (it must be a UIAlertViewDelegate).
    static UIAlertView* alertTitleMessageTagButtons(
        UIViewController* screen, const QString& title, const QString& message, int tag, const QStringList& buttons);

    // The screen's overlay, made with "正在载入..." on first use; it lives as long as the screen.
    static IndicatorView* indicatorView(UIViewController* screen);
    // Takes ownership of the new overlay; the old one is stopped and released.
    static void setIndicatorView(UIViewController* screen, IndicatorView* view);
    // The overlay only when one was made; never makes one.
    static IndicatorView* existingIndicatorView(const UIViewController* screen);
    static void showIndicator(UIViewController* screen);
    static void showIndicatorFullScreen(UIViewController* screen);
    static void showIndicator(UIViewController* screen, const QString& text);
    static void showIndicatorFullScreen(UIViewController* screen, const QString& text);
    static void hideIndicator(UIViewController* screen);

    static void postAlertWithMessage(UIViewController* screen, const QString& message);
    static void postAlertWithMessageImage(UIViewController* screen, const QString& message, const QPixmap& image);
};
