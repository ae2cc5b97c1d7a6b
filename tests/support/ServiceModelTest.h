#pragma once

#include "LoopbackServer.h"
#include "SampleReplies.h"
#include "SettingsTest.h"
#include "TestSupport.h"

#include <QStringList>

#include <utility>

// The test of a service model, or of a screen over one: a loopback server of its own for
// each test, the named host settings pointed at it, and every settings override gone
// afterwards. Base is the fixture it builds on (a screen stack, ...).
template <class Base = ::testing::Test> class ServiceModelTest : public SettingsTest<Base>
{
protected:
    enum class Scheme { Http, Https };

    explicit ServiceModelTest(QStringList hosts = {}, Scheme scheme = Scheme::Http)
        : m_hosts(std::move(hosts))
        , m_scheme(scheme)
    {
    }

    void SetUp() override
    {
        SettingsTest<Base>::SetUp();
        if (m_scheme == Scheme::Https) {
            LoopbackServer::trustTestCertificate();
            // The web engine trusts only what the setting names.
            AppConfig::setOverride(
                QStringLiteral("net.trustedCertificates"), TestSupport::certDir() + QStringLiteral("/test-cert.pem"));
        }
        ASSERT_TRUE(server.start(m_scheme == Scheme::Https));
        this->pointHosts(m_hosts, server.baseUrl());
    }
    void TearDown() override
    {
        if (m_scheme == Scheme::Https)
            LoopbackServer::forgetTestCertificate();
        SettingsTest<Base>::TearDown();
    }

    // Answers the path with one of its sample replies, named as under tests/fixtures/replies:
    // serveSample("/orders/v121128/OrderDetails.php", "sn=131105100001.json").
    void serveSample(const QString& path, const QString& sample)
    {
        server.route(path, LoopbackResponse::json(SampleReplies::read(path.mid(1) + QLatin1Char('/') + sample)));
    }

    LoopbackServer server;

private:
    QStringList m_hosts;
    Scheme m_scheme;
};
