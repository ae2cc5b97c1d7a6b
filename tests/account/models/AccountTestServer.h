#pragma once

#include "LoopbackServer.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"

#include <QJsonDocument>
#include <QJsonObject>

// The account host on a loopback server over TLS, its certificate trusted through the
// setting, with the sign-in record and the cookie store empty before and after.
struct AccountTestServer {
    AccountTestServer() { forget(); }
    ~AccountTestServer()
    {
        AppConfig::clearOverrides();
        forget();
    }

    bool start()
    {
        if (!server.start(true))
            return false;
        AppConfig::setOverride(QStringLiteral("host.account"), server.baseUrl());
        trust(true);
        return true;
    }
    static void trust(bool trusted)
    {
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"),
            trusted ? TestSupport::certDir() + QStringLiteral("/test-cert.pem") : QString());
    }
    static void forget()
    {
        SignInRecord::clear();
        NetworkAccess::cookieStore()->deleteAllCookies();
    }

    // "success" true with the data, and the cookies as Set-Cookie headers.
    static LoopbackResponse accepted(const QJsonObject& data = {}, const QList<QByteArray>& cookies = {})
    {
        LoopbackResponse reply = LoopbackResponse::json(
            QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact));
        for (const QByteArray& cookie : cookies)
            reply.headers.append({"Set-Cookie", cookie});
        return reply;
    }
    static LoopbackResponse refused(const QString& text)
    {
        return LoopbackResponse::json(
            QJsonDocument(QJsonObject{{"success", false}, {"text", text}}).toJson(QJsonDocument::Compact));
    }

    LoopbackServer server;
};
