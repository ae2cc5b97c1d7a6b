#pragma once

#include "core/model/MVTModelDelegate.h"

#include <vector>

// A model delegate that keeps every answer, in order.
class RecordingModelDelegate : public MVTModelDelegate
{
public:
    struct Answer {
        int requestCode;
        int resultCode;
        MVTModel* data;
    };

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override
    {
        answers.push_back({requestCode, resultCode, data});
    }

    std::vector<Answer> answers;
};
