#pragma once

#include <QString>

#include <functional>

// Told of every alert and toast as it comes on screen, with its words, so that the tests can
// hold each one to having some. Nothing watches in the app.
class AlertWatch
{
public:
    using Observer = std::function<void(const QString& title, const QString& message)>;

    // The one observer; an empty one stops the watch.
    static void setObserver(Observer observer);
    static void shown(const QString& title, const QString& message);
};
