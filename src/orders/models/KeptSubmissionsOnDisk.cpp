/*
 * Passes each call of the submission rule straight to PendingSubmissions' static functions. The
 * object holds no state of its own, so separate instances work on the same record and none needs
 * to outlive its caller.
 */
#include "orders/models/KeptSubmissionsOnDisk.h"

#include "orders/models/PendingSubmissions.h"

std::optional<SubmissionIntent> KeptSubmissionsOnDisk::unknownLike(const SubmissionIntent& intent) const
{
    return PendingSubmissions::unknownLike(intent);
}

void KeptSubmissionsOnDisk::keepUnknown(const SubmissionIntent& intent)
{
    PendingSubmissions::keepUnknown(intent);
}

void KeptSubmissionsOnDisk::settle(const SubmissionIntent& intent)
{
    PendingSubmissions::settle(intent);
}

QStringList KeptSubmissionsOnDisk::knownOrders() const
{
    return PendingSubmissions::knownOrders();
}

void KeptSubmissionsOnDisk::noteOrder(const QString& orderNo)
{
    PendingSubmissions::noteOrder(orderNo);
}
