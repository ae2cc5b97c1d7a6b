#pragma once

#include <QByteArray>
#include <QColor>

// Draws one studio photo of a car, 640 x 480 pixels: the outside from the front, the side
// or the back, or the dashboard or the seats inside, in the body colour given.
class CarPhotoPainter
{
public:
    enum View { FrontQuarter, Side, Rear, Dashboard, Seats };
    static constexpr int kViewCount = 5;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    static QByteArray paintPng(View view, const QColor& body);
};
