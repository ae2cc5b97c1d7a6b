#pragma once

#include "core/foundation/AppObjectContainer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationDelegate.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class UIWindow;
class UIViewController;
class UINavigationController;
class UITabBarController;

// Base of the application delegate: owns the window and the root screen, keeps the
// process-wide object container through which parts that know nothing of each other hand
// objects over, and runs the first steps of every launch.
class MVTAppDelegate : public QObject, public UIApplicationDelegate
{
    Q_OBJECT
public:
    // Becomes the application's delegate, as the platform does with the delegate it makes.
    explicit MVTAppDelegate(QObject* parent = nullptr);
    ~MVTAppDelegate() override;

    // The application's delegate when it is a T (or derives from it), else nothing.
    template <class T = MVTAppDelegate> static T* delegateFromApplication()
    {
        return qobject_cast<T*>(UIApplication::sharedApplication()->delegate());
    }

    // Storing an invalid or null value removes the key.
    void setObjectForKey(const QVariant& object, const QString& key);
    QVariant objectForKey(const QString& key) const;
    QVariantMap& container() { return m_container.container(); }

    UIWindow* window();
    // The container's "rootViewController"; a plain navigation stack when there is none.
    virtual UIViewController* rootViewController();
    // The root screen when it is a navigation stack; subclasses with a container answer its stack.
    virtual UINavigationController* navigationController();
    // The root screen when it is a tab-bar screen, else nothing.
    UITabBarController* tabBarController();

    // Empties the temporary folder, shows the window with the root screen and starts the
    // analytics kit; subclasses run this first, then their own steps.
    virtual bool applicationDidFinishLaunchingWithOptions(const QVariantMap& launchOptions);
    // The container's "Orientations", else portrait only.
    unsigned applicationSupportedInterfaceOrientationsForWindow(UIApplication* application, UIWindow* window) override;

    // The analytics key and channel for an app type; an empty key for unknown types.
    static QString analyticsChannelForAppType(const QString& appType);

protected:
    UIViewController* storedRootViewController() const;
    void setStoredRootViewController(UIViewController* controller);

private:
    AppObjectContainer m_container;
    UIWindow* m_window = nullptr;
};
