#include "core/ui/NavigationBarExt.h"

#include "core/app/MVTAppDelegate.h"
#include "platform/ui/UINavigationBar.h"

namespace
{
const char* const kImageKey = "navigationBarBackgroundImage";
}

void NavigationBarExt::setBackgroundImage(const QPixmap& image)
{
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
