#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QImage;
class QPoint;
class QRect;
class QWidget;

// Small helpers every test uses. Those that take widgets (swipe, savePicture) are built with
// the screen support (screens/TestSupportWidgets.cpp), which the model tests do not link.
class TestSupport
{
public:
    // Runs the event loop until the condition holds or the deadline passes; returns the condition.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Runs the event loop for a while, for checking that something does NOT happen.
    static void spin(int ms);
    // The build folder, where pictures of screens are saved.
    static QString buildDir();
    // A finger drawn across the view from one point to another and lifted.
    static void swipe(QWidget* view, const QPoint& from, const QPoint& to);
    // Saves a picture of the widget as <build>/pictures/<name>.png and returns the path.
    static QString savePicture(QWidget* widget, const QString& name);
    static QString certDir();
    // The image as PNG file bytes, for servers that hand out pictures.
    static QByteArray pngData(const QImage& image);
    // How many pixels of the area (in the image's pixels) are plainly red, as a map's pin.
    static int redPixels(const QImage& image, const QRect& area);
};
