/*
 * Registers an AlertWatch observer that adds a non-fatal gtest failure when title and message both
 * trim to nothing.
 */
#include "WordlessAlertCheck.h"

#include "platform/ui/AlertWatch.h"

#include <gtest/gtest.h>

void WordlessAlertCheck::install()
{
    AlertWatch::setObserver([](const QString& title, const QString& message) {
        if (title.trimmed().isEmpty() && message.trimmed().isEmpty())
            ADD_FAILURE() << "an alert was shown with neither title nor message";
    });
}
