#pragma once

#include "SecureModelTest.h"

#include "account/models/SignInRecord.h"
#include "core/model/MVTModel.h"

// A booking-platform model against the loopback server over TLS, as the interface host is
// https.
class VelmoraModelTest : public SecureModelTest
{
protected:
    VelmoraModelTest()
        : SecureModelTest({"host.interface"})
    {
    }
    void TearDown() override
    {
        SignInRecord::clear();
        SecureModelTest::TearDown();
    }

    RecordingModelDelegate::Answer run(MVTModel& model, const QString& path, const LoopbackResponse& reply)
    {
        return runWith(model, path, reply, 7, [&] { model.load(); });
    }
};
