#pragma once

#include "platform/base/AppConfig.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A test whose settings overrides all go when it ends, however it ends, so that no test
// leaves a host pointing at a server that is gone. Base is the fixture it builds on
// (a screen stack, ...).
template <class Base = ::testing::Test> class SettingsTest : public Base
{
protected:
    void TearDown() override
    {
        Base::TearDown();
        AppConfig::clearOverrides();
    }

    // Points each named host setting ("host.interface", ...) at the address.
    static void pointHosts(const QStringList& hosts, const QString& baseUrl)
    {
        for (const QString& host : hosts)
            AppConfig::setOverride(host, baseUrl);
    }
};
