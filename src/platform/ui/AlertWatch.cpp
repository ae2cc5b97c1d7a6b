/*
 * Forwards the title and message of a shown alert to one process-wide observer, and does nothing
 * while it is empty.
 */
#include "platform/ui/AlertWatch.h"

namespace
{
AlertWatch::Observer& alertWatchObserver()
{
    static AlertWatch::Observer observer;
    return observer;
}
} // namespace

void AlertWatch::setObserver(Observer observer)
{
    alertWatchObserver() = std::move(observer);
}

void AlertWatch::shown(const QString& title, const QString& message)
{
    if (alertWatchObserver())
        alertWatchObserver()(title, message);
}
