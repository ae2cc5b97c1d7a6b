#pragma once

#include "orders/models/KeptSubmissions.h"

// The app's kept submissions: PendingSubmissions' file, read at every use.
class KeptSubmissionsOnDisk : public KeptSubmissions
{
public:
    std::optional<SubmissionIntent> unknownLike(const SubmissionIntent& intent) const override;
    void keepUnknown(const SubmissionIntent& intent) override;
    void settle(const SubmissionIntent& intent) override;
    QStringList knownOrders() const override;
    void noteOrder(const QString& orderNo) override;
};
