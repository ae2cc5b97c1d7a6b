/*
 * Writes the bar background both to the application delegate's container and to UINavigationBar,
 * and reads it from the container whenever there is a delegate. The transparency switch builds on
 * this, choosing its way by the system version.
 */
#include "core/ui/NavigationBarExt.h"

#include "core/app/MVTAppDelegate.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"

namespace
{
const char* const kImageKey = "navigationBarBackgroundImage";
}

void NavigationBarExt::setBackgroundImage(const QPixmap& image)
{
    // A null image is stored as an empty QVariant, which backgroundImage reads back as a null
    // pixmap.
    if (MVTAppDelegate* delegate = MVTAppDelegate::delegateFromApplication())
        delegate->setObjectForKey(image.isNull() ? QVariant() : QVariant(image), QString::fromLatin1(kImageKey));
    UINavigationBar::setBackgroundImage(image);
}

QPixmap NavigationBarExt::backgroundImage()
{
    if (MVTAppDelegate* delegate = MVTAppDelegate::delegateFromApplication())
        return delegate->objectForKey(QString::fromLatin1(kImageKey)).value<QPixmap>();
    return UINavigationBar::backgroundImage();
}

void NavigationBarExt::setNavigationBarTransparent(UINavigationController* navigation, bool transparent, bool animated)
{
    (void)animated;
    if (!navigation)
        return;
    navigation->navigationBar()->setTranslucent(transparent);
    if (DeviceInfo::systemVersion().toDouble() >= 7.0) {
        // A hidden bar needs no clear image, so the background is only set when the bar comes
        // back.
        navigation->setNavigationBarHidden(transparent);
        if (!transparent)
            setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-TopFor7.png")));
        return;
    }
    // The background is shared and not kept per navigation, so turning opaque has to set the
    // normal picture again.
    setBackgroundImage(transparent ? ImageLibrary::imageWithColor(Qt::transparent)
                                   : ImageLibrary::imageNamed(QStringLiteral("Common-Top.png")));
}
