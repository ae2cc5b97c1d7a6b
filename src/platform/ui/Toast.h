#pragma once

#include <QPixmap>
#include <QString>

class ToastView;

// The toast service: one short message at a time near the bottom of the key window,
// hiding itself after the display time. A new message replaces the one on screen.
class Toast
{
public:
    static void show(const QString& text);
    static void show(const QString& text, const QPixmap& image);
    // The toast on screen, or null.
    static ToastView* currentToast();
    static int displayTimeMs();
    static void setDisplayTimeMs(int ms);
};
