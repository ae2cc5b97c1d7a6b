#pragma once

#include <QByteArray>
#include <QString>

// Draws the picture of a car model as the picture service hands it out: a side view shaped
// by its body style ("2" hatchback, "3" saloon, "SUV", "MPV") in a paint that rises with its
// class (0 entry to 3 luxury), 3:2 and the given width in pixels, as a JPEG.
class CarPicturePainter
{
public:
    static QByteArray paintJpeg(const QString& body, int grade, int width);
};
