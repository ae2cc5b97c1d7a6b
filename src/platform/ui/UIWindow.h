#pragma once

#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QWidget>

// The phone window: one top-level widget of the main screen's size, turned on its side in
// landscape. The root screen's view fills it; alerts, toasts and overlays are laid over it
// as child widgets. Ctrl+R stands for turning the phone: portrait to landscape and back.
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

    static constexpr double kRotationDuration = 0.3;
    UIInterfaceOrientation interfaceOrientation() const { return m_orientation; }
    // Turns the window when the application's delegate allows the orientation: the root
    // screen (and through its containers the top screen) hears of it before and after, and
    // the window takes its turned size in between. Answers whether it turned.
    bool rotateToInterfaceOrientation(UIInterfaceOrientation orientation);
    // Back to portrait when the present orientation is no longer allowed.
    void attemptRotationToSupportedOrientation();
    // What the rotation key does: portrait to landscape, any other orientation to portrait.
    void toggleLandscape();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutRoot();

    QPointer<UIViewController> m_rootViewController;
    bool m_rootAppeared = false;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientationPortrait;
};
