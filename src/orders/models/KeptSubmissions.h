#pragma once

#include "orders/models/SubmissionIntent.h"

#include <QString>
#include <QStringList>

#include <optional>

// The record of submissions whose outcome is not known, as the rule that books once reads and
// writes it: on disk for the app (KeptSubmissionsOnDisk), so that another form and a restart
// see what one form kept; anything that keeps it as told will do for a test of the rule.
class KeptSubmissions
{
public:
    virtual ~KeptSubmissions() = default;

    // The kept unknown submission of the same intent, if there is one.
    virtual std::optional<SubmissionIntent> unknownLike(const SubmissionIntent& intent) const = 0;
    // Kept in place of one of the same intent.
    virtual void keepUnknown(const SubmissionIntent& intent) = 0;
    virtual void settle(const SubmissionIntent& intent) = 0;
    // The order numbers handed to the user so far.
    virtual QStringList knownOrders() const = 0;
    virtual void noteOrder(const QString& orderNo) = 0;

protected:
    KeptSubmissions() = default;
    KeptSubmissions(const KeptSubmissions&) = default;
    KeptSubmissions& operator=(const KeptSubmissions&) = default;
};
