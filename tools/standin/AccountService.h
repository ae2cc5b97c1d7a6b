#pragma once

#include "AccountDriverBook.h"
#include "StandinReply.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The account service: accounts by 11-digit mobile number with a salted password hash,
// activation and reset codes sent by "SMS" (the printer gets each, and the control path
// "/__standin/sms?m=" answers the one a number waits for), and sessions that sign-in and
// activation open with two cookies. Its routes are served on both ports; the app reaches
// it over TLS. Drivers and profiles need a live session.
class AccountService
{
public:
    // Signed in on a fresh stand-in without registering first.
    static inline const QString kDemoMobile = QStringLiteral("13800138000");
    static inline const QString kDemoPassword = QStringLiteral("movanta88");
    // The account with a thousand orders (OrderBook::kBulkMobile).
    static inline const QString kBulkPassword = QStringLiteral("movanta1000");
    static constexpr qint64 kCodeLifetimeMs = 10 * 60 * 1000;
    static constexpr int kCodeTries = 5;

    explicit AccountService(const StandinConfig& config);

    void registerRoutes(StandinServer& server);
    // Gets every code sent, as one line to show ("sms 13912345678 activation 123456").
    void setSmsPrinter(std::function<void(const QString& line)> printer) { m_printer = std::move(printer); }

    // The code the number waits for, with its purpose ("activation" or "reset"); empty when none.
    QJsonObject waitingCode(const QString& mobile) const;
    bool isActive(const QString& mobile) const;
    // The number whose session the request's "cookie" header names; null for none.
    QString sessionMobile(const StandinRequest& request, QString* sessionId = nullptr) const;
    // How many sessions are open.
    int sessionCount() const { return static_cast<int>(m_sessions.size()); }
    // The accounts, their open sessions, drivers and profiles, for a restarted stand-in; the
    // codes waiting are short-lived and start afresh.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    enum class Purpose { Activation, Reset };
    struct Account {
        QByteArray salt;
        QByteArray hash;
        bool active = false;
    };
    struct Code {
        QString digits;
        Purpose purpose = Purpose::Activation;
        qint64 sentAtMs = 0;
        int wrongTries = 0;
    };

    StandinReply login(const StandinRequest& request);
    StandinReply registerAccount(const StandinRequest& request);
    StandinReply activate(const StandinRequest& request);
    StandinReply retry(const StandinRequest& request);
    StandinReply forgetPassword(const StandinRequest& request);
    StandinReply resetPassword(const StandinRequest& request);
    StandinReply logout(const StandinRequest& request);
    StandinReply editPassword(const StandinRequest& request);
    StandinReply driverList(const StandinRequest& request);
    StandinReply driverSave(const StandinRequest& request);
    StandinReply getProfile(const StandinRequest& request);
    StandinReply editProfile(const StandinRequest& request);

    // The refusal text of a password that breaks the rules, or nothing.
    static QString passwordProblem(const QString& password, const QString& repeated);
    static bool isMobile(const QString& text);
    static QByteArray hashOf(const QByteArray& salt, const QString& password);
    static Account accountWith(const QString& password, bool active);
    bool passwordMatches(const QString& mobile, const QString& password) const;
    // Sends a new code of the purpose; refuses while the number's last one is younger than the interval.
    std::optional<StandinReply> sendCode(const QString& mobile, Purpose purpose);
    // Checks a typed code of the purpose and uses it up when it is right; the refusal otherwise.
    std::optional<StandinReply> takeCode(const QString& mobile, const QString& typed, Purpose purpose);
    // A new session for the number: its two cookies as Set-Cookie headers.
    StandinReply openSession(const QString& mobile, const QJsonObject& data);
    void endSessionsOf(const QString& mobile);
    qint64 nowMs() const;

    const StandinConfig& m_config;
    QHash<QString, Account> m_accounts;
    QHash<QString, Code> m_codes;
    QHash<QString, qint64> m_lastCodeAtMs;
    QHash<QString, QString> m_sessions;
    std::function<void(const QString&)> m_printer;
    AccountDriverBook m_book{kDemoMobile};
};
