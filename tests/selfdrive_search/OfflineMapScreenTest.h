#pragma once

#include "ScreenStackTest.h"
#include "SettingsTest.h"

#include "models/QuoteFixtures.h"

// A screen stack whose store maps reach no map server and no position source.
class OfflineMapScreenTest : public SettingsTest<ScreenStackTest>
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        QuoteFixtures::keepMapsOffline();
    }
};
