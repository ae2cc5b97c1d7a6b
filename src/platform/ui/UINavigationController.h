#pragma once

#include "platform/ui/UITransition.h"
#include "platform/ui/UIViewController.h"

#include <QAbstractAnimation>
#include <QList>
#include <QPointer>

#include <optional>
class UINavigationBar;

// The navigation stack: owns the screens pushed on it, shows the top one under the bar and
// tells the screens about appearing and disappearing in the phone's order (the old top's
// "will disappear", the new top's "will appear", then the "did" pair once any animation
// ends). Screens taken off the stack are deleted once the change has finished.
class UINavigationController : public UIViewController
{
    Q_OBJECT
public:
    explicit UINavigationController(UIViewController* rootViewController = nullptr, QObject* parent = nullptr);
    ~UINavigationController() override;

    QList<UIViewController*> viewControllers() const;
    UIViewController* topViewController() const;
    virtual UIViewController* visibleViewController() const;

    virtual void pushViewController(UIViewController* controller, bool animated);
    // The screen taken off, valid until control returns to the event loop; null at the root.
    virtual UIViewController* popViewControllerAnimated(bool animated);
    QList<UIViewController*> popToViewController(UIViewController* controller, bool animated);
    QList<UIViewController*> popToRootViewControllerAnimated(bool animated);
    virtual void setViewControllers(const QList<UIViewController*>& controllers, bool animated);

    // The same changes with a given transition in place of the standard slide.
    void pushViewControllerAnimations(UIViewController* controller, const UITransition& animation);
    UIViewController* popViewControllerAnimations(const UITransition& animation);
    void setViewControllersAnimations(const QList<UIViewController*>& controllers, const UITransition& animation);

    UINavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    bool isTransitioning() const { return m_animation != nullptr; }
    // Ends a running transition at once.
    void finishTransition();

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<UIViewController*> childViewControllersForAppearance() const override;

private:
    enum class Direction { Forward, Backward };
    void changeStack(
        QList<UIViewController*> stack, bool animated, std::optional<UITransition> animation, Direction direction);
    void layoutContent();
    void complete();

    QList<QPointer<UIViewController>> m_stack;
    QWidget* m_content = nullptr;
    UINavigationBar* m_bar = nullptr;
    bool m_barHidden = false;

    // The running change, finished by complete().
    QPointer<QAbstractAnimation> m_animation;
    QWidget* m_snapshot = nullptr;
    QPointer<UIViewController> m_leaving;
    QPointer<UIViewController> m_arriving;
    QList<QPointer<UIViewController>> m_removed;
    bool m_notify = false;
};
