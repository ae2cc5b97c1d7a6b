#pragma once

#include <QPixmap>

// The navigation-bar background as the system keeps it: the image lives in the application
// delegate's container under "navigationBarBackgroundImage", and every bar draws it.
class NavigationBarExt
{
public:
    static void setBackgroundImage(const QPixmap& image);
    static QPixmap backgroundImage();
};
