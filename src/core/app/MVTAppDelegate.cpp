/*
 * Starts the application and holds its window and root controller. The root controller is no
 * member of its own but an entry in the keyed container, which the navigation and tab bar getters
 * and the launch code all read through rootViewController. Launch clears the temporary directory,
 * gives the window its root and then starts analytics if the app type has a channel. The window
 * and the default root are made on first use.
 */
#include "core/app/MVTAppDelegate.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BundleInfo.h"
#include "platform/base/KeptFile.h"
#include "platform/system/AnalyticsKit.h"
#include "platform/ui/NextFrame.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace
{
const char* const kRootKey = "rootViewController";
}

MVTAppDelegate::MVTAppDelegate(QObject* parent)
    : QObject(parent)
{
    UIApplication::sharedApplication()->setDelegate(this);
}

MVTAppDelegate::~MVTAppDelegate()
{
    // The window is created without a parent, so nothing else in the object tree deletes it.
    delete m_window;
}

void MVTAppDelegate::setObjectForKey(const QVariant& object, const QString& key)
{
    m_container.setObjectForKey(object, key);
}

QVariant MVTAppDelegate::objectForKey(const QString& key) const
{
    return m_container.objectForKey(key);
}

unsigned MVTAppDelegate::applicationSupportedInterfaceOrientationsForWindow(
    UIApplication* application, UIWindow* window)
{
    (void)application;
    (void)window;
    const QVariant orientations = objectForKey(QStringLiteral("Orientations"));
    bool ok = false;
    // A missing or non-numeric entry clears ok and gives portrait, while a stored 0 counts as a
    // number and is returned.
    const unsigned mask = orientations.toUInt(&ok);
    return ok ? mask : UIApplication::kInterfaceOrientationMaskPortrait;
}

UIWindow* MVTAppDelegate::window()
{
    if (!m_window) {
        m_window = new UIWindow;
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_window->setPalette(palette);
        m_window->makeKeyAndVisible();
    }
    return m_window;
}

UIViewController* MVTAppDelegate::storedRootViewController() const
{
    // An absent entry or an object of another class comes out as null.
    return qobject_cast<UIViewController*>(objectForKey(QString::fromLatin1(kRootKey)).value<QObject*>());
}

void MVTAppDelegate::setStoredRootViewController(UIViewController* controller)
{
    // A controller without a parent is adopted and then lives no longer than the delegate; one
    // that has a parent keeps it. The container holds a bare pointer that does not notice
    // deletion, so a controller must not be destroyed while it is stored.
    if (controller && !controller->parent())
        controller->setParent(this);
    // Stored as QObject* because storedRootViewController reads that type back. Null stores an
    // empty variant, after which rootViewController makes a new default.
    setObjectForKey(controller ? QVariant::fromValue<QObject*>(controller) : QVariant(), QString::fromLatin1(kRootKey));
}

UIViewController* MVTAppDelegate::rootViewController()
{
    if (UIViewController* stored = storedRootViewController())
        return stored;
    auto* navigation = new UINavigationController(nullptr, this);
    setStoredRootViewController(navigation);
    return navigation;
}

// Null when the stored root is of another kind, such as a tab bar controller.
UINavigationController* MVTAppDelegate::navigationController()
{
    return qobject_cast<UINavigationController*>(rootViewController());
}

// Null unless a tab bar controller was stored beforehand: with nothing stored, this call itself
// makes a navigation controller the root.
UITabBarController* MVTAppDelegate::tabBarController()
{
    return qobject_cast<UITabBarController*>(rootViewController());
}

QString MVTAppDelegate::analyticsChannelForAppType(const QString& appType)
{
    if (appType == QLatin1String("303"))
        return QStringLiteral("App Store");
    if (appType == QLatin1String("301") || appType == QLatin1String("302") || appType == QLatin1String("304"))
        return QStringLiteral("新浪应用");
    // An empty channel for other types tells the launch code to leave analytics off.
    return QString();
}

bool MVTAppDelegate::applicationDidFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    (void)launchOptions;
    FileHelpers::clearDirectoryAtPath(AppPaths::tmpPath());
    // A run killed while it wrote a file left its copy beside it, which may hold a telephone or
    // the sign-in cookie. Nothing opens a copy, and each write runs whole on this thread, so the
    // copies wait for the first frame: then every one there is a killed run's.
    NextFrame::perform(this, [] { KeptFile::removeStaleCopies(); });
    // A root stored before launch is used here; otherwise the default navigation controller is
    // made now.
    window()->setRootViewController(rootViewController());

    const QString appType = BundleInfo::stringForKey(QStringLiteral("MVTBundleAppType"));
    // Type "303" has a channel, so its key is read from the setting "analytics.key.303".
    const QString channel = analyticsChannelForAppType(appType);
    // The keys are secrets and live in the settings, never in the code.
    if (!channel.isEmpty())
        AnalyticsKit::startWithAppkey(AppConfig::value(QStringLiteral("analytics.key.") + appType), channel);
    return true;
}
