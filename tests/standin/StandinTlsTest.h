#pragma once

#include "LoopbackServer.h"
#include "StandinClient.h"
#include "StandinServer.h"

#include <gtest/gtest.h>

#include <memory>

// The stand-in in-process on both ports, its certificate trusted, reached over TLS as the app
// reaches its account, orders and pay hosts.
class StandinTlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoopbackServer::trustTestCertificate();
        ASSERT_NE(server.start(), 0);
        ASSERT_NE(server.startTls(), 0);
        client = std::make_unique<StandinClient>(server.tlsBaseUrl());
    }
    void TearDown() override { LoopbackServer::forgetTestCertificate(); }

    // The pay service's signed order string for the order; empty when it refuses.
    QString signedOrder(const QString& sn)
    {
        return client->get(QStringLiteral("/go.php?order_sn=%1&channel=www&pay_id=6&mode=1").arg(sn))
            .json()
            .value(QStringLiteral("data"))
            .toString();
    }

    StandinServer server;
    std::unique_ptr<StandinClient> client;
};
