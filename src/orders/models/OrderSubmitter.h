#pragma once

#include <QString>

class MVTModel;

// What a model that books an order tells once it has answered: how the answer reads, the booked
// order's number and the service's words on a refusal. The submission's decision reads nothing
// else, so every road books through one rule.
class OrderSubmitter
{
public:
    virtual ~OrderSubmitter() = default;

    // The model that sent it: it tells an answer that was lost (isOutcomeUnknown) and a request
    // that never left for want of TLS.
    virtual const MVTModel* submittingModel() const = 0;
    // MVTResult's Success, Refused or Failed; the model's last result unless the road reads its
    // refusals apart.
    virtual int submissionResult() const;
    // The booked order's number, set on success.
    virtual QString submittedOrderNo() const = 0;
    // The service's words when it refused.
    virtual QString refusalText() const = 0;

protected:
    OrderSubmitter() = default;
    OrderSubmitter(const OrderSubmitter&) = default;
    OrderSubmitter& operator=(const OrderSubmitter&) = default;
};
