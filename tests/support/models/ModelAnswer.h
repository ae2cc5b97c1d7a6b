#pragma once

#include "RecordingModelDelegate.h"
#include "TestSupport.h"

#include "core/model/MVTModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace ModelAnswer
{
// Hands the recorder to the model, runs start and waits for the first answer's result code;
// 99 when none came in time.
inline int firstResultOf(
    RecordingModelDelegate& delegate, MVTModel& model, const std::function<void()>& start, int timeoutMs = 20000)
{
    delegate.answers.clear();
    model.setDelegate(&delegate);
    start();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, timeoutMs));
    return delegate.answers.empty() ? 99 : delegate.answers.front().resultCode;
}
} // namespace ModelAnswer
