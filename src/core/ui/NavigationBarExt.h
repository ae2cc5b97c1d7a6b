#pragma once

#include <QPixmap>

class UINavigationController;

// The navigation-bar background as the system keeps it: the image lives in the application
// delegate's container under "navigationBarBackgroundImage", and every bar draws it.
class NavigationBarExt
{
public:
    static void setBackgroundImage(const QPixmap& image);
    static QPixmap backgroundImage();
    // The root navigation's see-through bar: from system 7 a see-through bar is hidden,
    // an opaque one shown with its image.
    static void setNavigationBarTransparent(UINavigationController* navigation, bool transparent, bool animated);
};
