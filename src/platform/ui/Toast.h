#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class ToastView;

// The toast service: one short message at a time near the bottom of the key window,
// hiding itself after the display time. A new message replaces the one on screen.
class Toast
{
public:
    static void show(const QString& text);
    // The owner is the screen the message speaks for: dismissOwnedBy() takes it away with it.
    static void show(const QString& text, const QPixmap& image, const QObject* owner = nullptr);
    // Hides at once the toast on screen when the owner showed it.
    static void dismissOwnedBy(const QObject* owner);
    // The toast on screen, or null.
    static ToastView* currentToast();
    static int displayTimeMs();
    static void setDisplayTimeMs(int ms);
};
