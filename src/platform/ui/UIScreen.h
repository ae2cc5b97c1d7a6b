#pragma once

#include <QRectF>
#include <QSizeF>

// The phone's main screen: 320 x 480 or 320 x 568 points and its scale. Points are Qt's
// logical pixels; a sharper look comes from Qt's own scale factor.
class UIScreen
{
public:
    static UIScreen* mainScreen();

    QSizeF size() const;
    QRectF bounds() const;
    double scale() const;
    // The tall 640 x 1136 screen.
    bool isTallScreen() const;
    // The platform's interface idiom; this build only ever runs as a phone.
    bool isPad() const { return false; }
};
