#pragma once

#include "ScreenStackTest.h"
#include "models/QuoteFixtures.h"
#include "platform/base/AppConfig.h"

// A screen stack whose store maps reach no map server and no position source.
class OfflineMapScreenTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        QuoteFixtures::keepMapsOffline();
    }
    void TearDown() override
    {
        AppConfig::clearOverrides();
        ScreenStackTest::TearDown();
    }
};
