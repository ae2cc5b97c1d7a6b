#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/UIViewController.h"

// The phone window: one top-level widget of the main screen's size. The root screen's
// view fills it; alerts, toasts and overlays are laid over it as child widgets.
class UIWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UIWindow(QWidget* parent = nullptr);
    ~UIWindow() override;

    // The window most recently made key, or the last one made while none was.
    static UIWindow* keyWindow();

    UIViewController* rootViewController() const { return m_rootViewController; }
    // The window takes ownership of the root screen.
    void setRootViewController(UIViewController* controller);
    void makeKeyAndVisible();
    void makeKeyWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutRoot();

    QPointer<UIViewController> m_rootViewController;
    bool m_rootAppeared = false;
};
