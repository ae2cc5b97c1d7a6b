#pragma once

#include "orders/models/SubmissionIntent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The app's record of bookings whose outcome is not known: each is written before its request
// leaves and stays until it is settled (its answer read, found in a list, or sent again after
// the user agreed), so that a process ended in flight, any form that would send the same intent
// and every restart look it up and ask first. It keeps the order numbers the app has been handed
// as well, none of which a later look-up may take for a new submission. Read from its file at
// every use: two forms and a restart see one record.
class PendingSubmissions
{
public:
    static QString fileName() { return QStringLiteral("PendingSubmissions.plist"); }

    // The kept unknown submission of the same intent, if there is one.
    static std::optional<SubmissionIntent> unknownLike(const SubmissionIntent& intent);
    static QList<SubmissionIntent> unknown();
    // Kept in place of one of the same intent.
    static bool keepUnknown(const SubmissionIntent& intent);
    static bool settle(const SubmissionIntent& intent);

    // The order numbers handed to the user so far, the latest last, at most kKnownLimit.
    static QStringList knownOrders();
    static bool noteOrder(const QString& orderNo);
    static constexpr int kKnownLimit = 200;

private:
    struct Record {
        QList<SubmissionIntent> unknown;
        QStringList known;
    };
    static Record read();
    static bool write(const Record& record);
};
