/*
 * Gives the submitting model's last result code, or Failed without a model.
 */
#include "orders/models/OrderSubmitter.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"

int OrderSubmitter::submissionResult() const
{
    const MVTModel* model = submittingModel();
    return model ? model->resultCode() : MVTResult::Failed;
}
