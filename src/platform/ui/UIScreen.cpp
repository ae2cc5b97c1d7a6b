/*
 * Answers size and scale questions through one shared screen object by asking DeviceInfo afresh on
 * each call, keeping no copy here.
 */
#include "platform/ui/UIScreen.h"

#include "platform/system/DeviceInfo.h"

UIScreen* UIScreen::mainScreen()
{
    static UIScreen screen;
    return &screen;
}

QSizeF UIScreen::size() const
{
    return DeviceInfo::screenSize();
}

QRectF UIScreen::bounds() const
{
    return QRectF(QPointF(0, 0), size());
}

double UIScreen::scale() const
{
    return DeviceInfo::screenScale();
}

bool UIScreen::isTallScreen() const
{
    return DeviceInfo::isTallScreen();
}
