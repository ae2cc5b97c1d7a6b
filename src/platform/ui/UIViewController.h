#pragma once

#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UINavigationItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class UINavigationController;

// A screen: a QObject owning its view, which is made on first use by loadView (the
// interface file named after the screen when one is registered, else a plain view).
// Containers tell their children about appearing and disappearing in the phone's order.
class UIViewController : public QObject
{
    Q_OBJECT
public:
    explicit UIViewController(QObject* parent = nullptr);
    // A screen whose interface file has another name than its class.
    explicit UIViewController(const QString& nibName, QObject* parent = nullptr);
    ~UIViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    QWidget* viewIfLoaded() const { return m_view; }
    // The screen takes ownership of the view.
    void setView(QWidget* view);
    // The interface file's name: the given one, else the class name.
    QString nibName() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    UINavigationItem* navigationItem();

    // The stack this screen is on, or the nearest one above its container.
    UINavigationController* navigationController() const;
    UIViewController* parentViewController() const;
    // The screen whose view holds the widget: the next responder a view's action reaches.
    static UIViewController* viewControllerForView(const QWidget* view);

    bool isAppeared() const { return m_state == Appeared; }
    // Containers (and the window) drive appearance with these; children follow.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // The window tells its root screen before and after it turns; containers pass it on to
    // the screens they show. Screens that follow rotations override these and call the base.
    virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration);
    virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation);

    // Every screen hears the system's memory warning here. Views are not thrown away for it by
    // default: a screen that can rebuild its view drops it with unloadView.
    virtual void didReceiveMemoryWarning() { }
    // The view is shown in a window: its screen is on screen, or on its way there or away.
    bool isViewInWindow() const;

protected:
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // The view has a new size: screens that place their views by hand lay them out again here.
    virtual void viewDidLayoutSubviews() { }
    // Around unloadView: the screen lets go of what points into the view; the next view()
    // loads it again and calls viewDidLoad.
    virtual void viewWillUnload() { }
    virtual void viewDidUnload() { }
    void unloadView();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The children that appear and disappear with this screen.
    virtual QList<UIViewController*> childViewControllersForAppearance() const { return {}; }
    // The plain screen's view: filled white.
    static QWidget* makePlainView();
    // The screens still alive, in order; containers keep guarded lists of their children.
    static QList<UIViewController*> livingControllers(const QList<QPointer<UIViewController>>& controllers);

private:
    friend class UINavigationController;
    enum State { Disappeared, Appearing, Appeared, Disappearing };

    QString m_nibName;
    QString m_title;
    QPointer<QWidget> m_view;
    QPointer<UINavigationItem> m_navigationItem;
    // The stack this screen is on; a plain screen pointer, since the stack is one.
    QPointer<UIViewController> m_navigationController;
    State m_state = Disappeared;
    bool m_pendingAnimated = false;
    bool m_loading = false;
};
