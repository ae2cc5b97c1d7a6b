/*
 * Answers the account routes from in-memory maps of accounts, codes and sessions, all keyed by
 * text. Registration stores an inactive account and sends a code; activation uses that code up and
 * opens a session, as login does for an active account. The password, driver and profile routes
 * for signed-in users find the account through sessionMobile(), which reads the session cookie. A
 * reset or changed password ends the sessions of that number. Accounts, sessions and the driver
 * book can be saved and restored as JSON, while codes and their send times live only as long as
 * the object.
 */
#include "AccountService.h"

#include "OrderBook.h"
#include "StandinConfig.h"
#include "StandinServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace
{

const QString kAccountServiceText = QStringLiteral("text");
// Only this cookie is read back to find a session; the user cookie is set but never consulted
// here.
const QString kSessionCookie = QStringLiteral("MVTSID");
const QString kUserCookie = QStringLiteral("mvt_user");

StandinReply refused(const QString& text)
{
    return StandinReply::refusal(kAccountServiceText, text);
}

StandinReply accepted(const QJsonObject& data = QJsonObject())
{
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

// The count must be a multiple of 4, because the buffer is filled in 32-bit words and a remainder
// would stay uninitialized. 16 bytes give 4 words and 32 hex digits.
QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return raw.toHex();
}

// These names appear in the printed SMS line and in waitingCode(), and registerAccount() compares
// against "activation", so they have to change together.
QString purposeName(bool reset)
{
    return reset ? QStringLiteral("reset") : QStringLiteral("activation");
}

} // namespace

AccountService::AccountService(const StandinConfig& config)
    : m_config(config)
{
    // Both built-in accounts start active and so can sign in without a code. Their salts are drawn
    // anew for each object, so their hashes differ from run to run until restore() puts saved ones
    // in place.
    m_accounts.insert(kDemoMobile, accountWith(kDemoPassword, true));
    m_accounts.insert(OrderBook::kBulkMobile, accountWith(kBulkPassword, true));
}

void AccountService::registerRoutes(StandinServer& server)
{
    const QList<std::pair<const char*, StandinReply (AccountService::*)(const StandinRequest&)>> routes = {
        {"/api/login.php", &AccountService::login},
        {"/api/register.php", &AccountService::registerAccount},
        {"/api/active.php", &AccountService::activate},
        {"/api/retry.php", &AccountService::retry},
        {"/api/forget_password.php", &AccountService::forgetPassword},
        {"/api/reset_password.php", &AccountService::resetPassword},
        {"/api/logout.php", &AccountService::logout},
        {"/api/edit_password.php", &AccountService::editPassword},
        {"/api/user_driver_list.php", &AccountService::driverList},
        {"/api/user_driver_save.php", &AccountService::driverSave},
        {"/api/user_get_profile.php", &AccountService::getProfile},
        {"/api/user_edit_profile.php", &AccountService::editProfile},
    };
    for (const auto& [path, handler] : routes) {
        // The route captures this, so the service must outlive the server's use of it. The handler
        // is copied by an init-capture because C++17 does not let a lambda capture a structured
        // binding by name.
        server.route(QString::fromLatin1(path), kAccountServiceText,
            [this, handler = handler](const StandinRequest& request) { return (this->*handler)(request); });
    }
}

QJsonObject AccountService::waitingCode(const QString& mobile) const
{
    const auto found = m_codes.constFind(mobile);
    // A code is dead when it is older than ten minutes or has had five wrong tries; at exactly ten
    // minutes it still counts. The entry is only hidden here, not removed, because retry() needs
    // its purpose.
    if (found == m_codes.constEnd() || nowMs() - found->sentAtMs > kCodeLifetimeMs || found->wrongTries >= kCodeTries)
        return {};
    return {{QStringLiteral("success"), true}, {QStringLiteral("m"), mobile}, {QStringLiteral("code"), found->digits},
        {QStringLiteral("purpose"), purposeName(found->purpose == Purpose::Reset)}};
}

bool AccountService::isActive(const QString& mobile) const
{
    // An unknown number yields a default account, which is not active, so callers need no separate
    // check for existence.
    return m_accounts.value(mobile).active;
}

StandinReply AccountService::login(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("un"));
    // An unknown number and a wrong password get the same text. The hint about activation is given
    // only after the password has matched.
    if (!passwordMatches(mobile, request.queryValue(QStringLiteral("pw"))))
        return refused(QStringLiteral("用户名或密码错误"));
    if (!isActive(mobile))
        return refused(QStringLiteral("账号尚未激活，请先激活"));
    return openSession(mobile, {{QStringLiteral("un"), mobile}});
}

StandinReply AccountService::registerAccount(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("un"));
    const QString password = request.queryValue(QStringLiteral("pw"));
    if (!isMobile(mobile))
        return refused(QStringLiteral("请使用11位手机号码注册"));
    const QString problem = passwordProblem(password, request.queryValue(QStringLiteral("pw2")));
    if (!problem.isEmpty())
        return refused(problem);
    if (isActive(mobile))
        return refused(QStringLiteral("该手机号已注册"));
    // A number still waiting for its activation may register again: the new password holds,
    // and a code sent within the interval stays the one to type.
    const bool recent
        = m_lastCodeAtMs.contains(mobile) && nowMs() - m_lastCodeAtMs.value(mobile) < m_config.codeIntervalMs();
    const bool waiting = waitingCode(mobile).value(QStringLiteral("purpose")) == QLatin1String("activation");
    // When the last code is recent but already dead, for instance after five wrong tries,
    // sendCode() is still called and refuses with the seconds left to wait.
    if (!(recent && waiting)) {
        if (const auto refusal = sendCode(mobile, Purpose::Activation))
            return *refusal;
    }
    // Stored only after the code step has passed, so a refusal keeps the earlier password. For a
    // number registering again this replaces the waiting account, salt included.
    m_accounts.insert(mobile, accountWith(password, false));
    return accepted({{QStringLiteral("code"), QStringLiteral("0")}});
}

StandinReply AccountService::activate(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("m"));
    if (!m_accounts.contains(mobile))
        return refused(QStringLiteral("该手机号尚未注册"));
    if (isActive(mobile))
        return refused(QStringLiteral("该账号已激活，请直接登录"));
    if (const auto refusal = takeCode(mobile, request.queryValue(QStringLiteral("c")), Purpose::Activation))
        return *refusal;
    // The account is known to exist from the check above, so the subscript cannot create an empty
    // one.
    m_accounts[mobile].active = true;
    return openSession(mobile, {{QStringLiteral("un"), mobile}});
}

// Works for a number whose code has expired or run out of tries, since such entries stay in
// m_codes. Once a code has been used its entry is gone and there is nothing to resend.
StandinReply AccountService::retry(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("un"));
    const auto found = m_codes.constFind(mobile);
    if (found == m_codes.constEnd())
        return refused(QStringLiteral("该手机号没有等待验证的请求"));
    // The purpose is passed by value, so it survives sendCode() replacing the entry that found
    // points to.
    if (const auto refusal = sendCode(mobile, found->purpose))
        return *refusal;
    return accepted({{QStringLiteral("code"), QStringLiteral("0")}});
}

StandinReply AccountService::forgetPassword(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("un"));
    if (!isActive(mobile))
        return refused(QStringLiteral("该手机号尚未注册"));
    // Replaces whatever code the number had. The old password stays valid until resetPassword()
    // succeeds.
    if (const auto refusal = sendCode(mobile, Purpose::Reset))
        return *refusal;
    return accepted({{QStringLiteral("code"), QStringLiteral("0")}});
}

StandinReply AccountService::resetPassword(const StandinRequest& request)
{
    const QString mobile = request.queryValue(QStringLiteral("m"));
    const QString password = request.queryValue(QStringLiteral("npw"));
    if (!isActive(mobile))
        return refused(QStringLiteral("该手机号尚未注册"));
    const QString problem = passwordProblem(password, request.queryValue(QStringLiteral("spw")));
    if (!problem.isEmpty())
        return refused(problem);
    // Comes after the password rules so that a password that is too short or mistyped does not use
    // up the code or count as a wrong try.
    if (const auto refusal = takeCode(mobile, request.queryValue(QStringLiteral("co")), Purpose::Reset))
        return *refusal;
    m_accounts.insert(mobile, accountWith(password, true));
    // Whoever held the old password is signed out.
    endSessionsOf(mobile);
    return accepted();
}

StandinReply AccountService::logout(const StandinRequest& request)
{
    QString session;
    if (sessionMobile(request, &session).isNull())
        return refused(QStringLiteral("系统参数错误！"));
    // Ends just the session named by the cookie; other sessions of the same number stay open.
    m_sessions.remove(session);
    return accepted();
}

// The request needs both a live session and the current password. On success the calling session
// is ended with the others and no new one is opened, so the client has to sign in again.
StandinReply AccountService::editPassword(const StandinRequest& request)
{
    const QString mobile = sessionMobile(request);
    if (mobile.isNull())
        return refused(QStringLiteral("系统参数错误！"));
    if (!passwordMatches(mobile, request.queryValue(QStringLiteral("pw"))))
        return refused(QStringLiteral("原密码错误"));
    const QString password = request.queryValue(QStringLiteral("npw"));
    const QString problem = passwordProblem(password, request.queryValue(QStringLiteral("spw")));
    if (!problem.isEmpty())
        return refused(problem);
    m_accounts.insert(mobile, accountWith(password, true));
    endSessionsOf(mobile);
    return accepted();
}

StandinReply AccountService::driverList(const StandinRequest& request)
{
    const QString mobile = sessionMobile(request);
    if (mobile.isNull())
        return refused(QStringLiteral("请先登录"));
    // A copy of the book's records: the configured kind below changes what the reply shows and not
    // what is stored.
    QJsonArray drivers = m_book.drivers(mobile);
    if (!m_config.driverKind().isNull()) {
        for (QJsonValueRef entry : drivers) {
            QJsonObject driver = entry.toObject();
            driver.insert(QStringLiteral("pt"), m_config.driverKind());
            // toObject() returned a copy, so the changed driver has to be written back into the
            // array.
            entry = driver;
        }
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), drivers}});
}

StandinReply AccountService::driverSave(const StandinRequest& request)
{
    const QString mobile = sessionMobile(request);
    if (mobile.isNull())
        return refused(QStringLiteral("请先登录"));
    QString id;
    const QString problem = m_book.save(mobile, request.query, &id);
    // The book signals success with a null string, and the id it filled in is the new, changed or
    // deleted driver's.
    if (!problem.isNull())
        return refused(problem);
    return accepted({{QStringLiteral("id"), id}});
}

StandinReply AccountService::getProfile(const StandinRequest& request)
{
    const QString mobile = sessionMobile(request);
    if (mobile.isNull())
        return refused(QStringLiteral("请先登录"));
    return accepted(m_book.profile(mobile));
}

StandinReply AccountService::editProfile(const StandinRequest& request)
{
    const QString mobile = sessionMobile(request);
    if (mobile.isNull())
        return refused(QStringLiteral("请先登录"));
    const QString problem = m_book.saveProfile(mobile, request.query);
    if (!problem.isNull())
        return refused(problem);
    // Replies with the profile as now stored, so the client gets the region's name for the ids it
    // sent.
    return accepted(m_book.profile(mobile));
}

QString AccountService::passwordProblem(const QString& password, const QString& repeated)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // Lengths 6 and 20 are both accepted. The pattern covers tabs and line breaks as well as
    // spaces.
    if (password.size() < 6 || password.size() > 20 || password.contains(blank))
        return QStringLiteral("密码须为6-20位字符，不能含空格");
    if (password != repeated)
        return QStringLiteral("两次输入的密码不一致");
    return QString();
}

bool AccountService::isMobile(const QString& text)
{
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    return mobile.match(text).hasMatch();
}

// The iteration count, digest and length are not saved with an account, so changing any of them
// would make every saved hash stop matching.
QByteArray AccountService::hashOf(const QByteArray& salt, const QString& password)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, 1000, 32);
}

AccountService::Account AccountService::accountWith(const QString& password, bool active)
{
    Account account;
    account.salt = randomHex(16);
    // The salt must be set first, as it goes into the hash. Each call draws a new one, so the same
    // password gives a different hash every time.
    account.hash = hashOf(account.salt, password);
    account.active = active;
    return account;
}

bool AccountService::passwordMatches(const QString& mobile, const QString& password) const
{
    const auto found = m_accounts.constFind(mobile);
    return found != m_accounts.constEnd() && hashOf(found->salt, password) == found->hash;
}

// The interval applies per number and across purposes: a reset code sent just now also holds back
// an activation code.
std::optional<StandinReply> AccountService::sendCode(const QString& mobile, Purpose purpose)
{
    const qint64 now = nowMs();
    const auto last = m_lastCodeAtMs.constFind(mobile);
    if (last != m_lastCodeAtMs.constEnd() && now - *last < m_config.codeIntervalMs()) {
        // Rounds up to whole seconds so that the text never says 0. With an interval of 60000 ms
        // and 58500 ms gone, 1500 + 999 = 2499 gives 2 seconds.
        const qint64 waitSeconds = (m_config.codeIntervalMs() - (now - *last) + 999) / 1000;
        return refused(QStringLiteral("验证码已发送，请%1秒后再试").arg(waitSeconds));
    }
    Code code;
    // Draws 0 to 999999 and pads to six digits, so 42 becomes "000042". The code is kept as text
    // because the leading zeros count in the comparison.
    code.digits = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    code.purpose = purpose;
    code.sentAtMs = now;
    // A number has one code at a time: the new one replaces the old whatever its purpose, and its
    // wrong tries start again at 0.
    m_codes.insert(mobile, code);
    // Kept apart from the code, so the interval goes on running after takeCode() has removed a
    // used one.
    m_lastCodeAtMs.insert(mobile, now);
    if (m_printer)
        m_printer(QStringLiteral("sms %1 %2 %3").arg(mobile, purposeName(purpose == Purpose::Reset), code.digits));
    return std::nullopt;
}

std::optional<StandinReply> AccountService::takeCode(const QString& mobile, const QString& typed, Purpose purpose)
{
    // A dead code stays known, so that a resend knows what the number waits for.
    if (waitingCode(mobile).isEmpty() || m_codes.value(mobile).purpose != purpose)
        return refused(QStringLiteral("验证码已失效，请重新获取"));
    Code& code = m_codes[mobile];
    // The first four wrong tries report a wrong code. The fifth brings the count to kCodeTries, so
    // the text already asks for a new code, and from then on even the right digits are refused.
    if (typed != code.digits) {
        ++code.wrongTries;
        return refused(
            code.wrongTries >= kCodeTries ? QStringLiteral("验证码已失效，请重新获取") : QStringLiteral("验证码错误"));
    }
    // Removing the entry makes a code work only once.
    m_codes.remove(mobile);
    return std::nullopt;
}

// Sessions add up: signing in again does not close the earlier ones of the number.
StandinReply AccountService::openSession(const QString& mobile, const QJsonObject& data)
{
    const QString session = QString::fromLatin1(randomHex(16));
    m_sessions.insert(session, mobile);
    StandinReply reply = accepted(data);
    // Each cookie needs a Set-Cookie header of its own. HttpOnly hides the session id from page
    // scripts, while the user cookie stays readable to them.
    reply.headers.append(
        {"Set-Cookie", (kSessionCookie + QLatin1Char('=') + session).toUtf8() + "; Path=/; Secure; HttpOnly"});
    reply.headers.append({"Set-Cookie", (kUserCookie + QLatin1Char('=') + mobile).toUtf8() + "; Path=/; Secure"});
    return reply;
}

QString AccountService::sessionMobile(const StandinRequest& request, QString* sessionId) const
{
    const QString cookies = QString::fromUtf8(request.header("cookie"));
    for (const QString& pair : cookies.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pair.trimmed();
        // The "=" belongs to the comparison, so a cookie whose name merely begins with the session
        // cookie's name is passed over.
        if (!trimmed.startsWith(kSessionCookie + QLatin1Char('=')))
            continue;
        const QString session = trimmed.mid(kSessionCookie.size() + 1);
        const auto found = m_sessions.constFind(session);
        // An unknown session id does not end the search, because the header may hold a second
        // cookie of the same name that is live.
        if (found == m_sessions.constEnd())
            continue;
        // Written only when a live session is found; otherwise the caller's text stays as it was
        // and the result is null.
        if (sessionId)
            *sessionId = session;
        return *found;
    }
    return QString();
}

void AccountService::endSessionsOf(const QString& mobile)
{
    m_sessions.removeIf([&mobile](const auto& session) { return session.value() == mobile; });
}

qint64 AccountService::nowMs() const
{
    // This is the system's wall clock, so setting the clock changes the age of codes and the time
    // left in the interval.
    return QDateTime::currentMSecsSinceEpoch();
}

QJsonObject AccountService::saved() const
{
    QJsonObject accounts;
    for (auto it = m_accounts.constBegin(); it != m_accounts.constEnd(); ++it) {
        // Salt and hash are raw bytes, which JSON cannot hold, so they are written as hex and
        // restore() decodes them.
        accounts.insert(it.key(),
            QJsonObject{{QStringLiteral("salt"), QString::fromLatin1(it->salt.toHex())},
                {QStringLiteral("hash"), QString::fromLatin1(it->hash.toHex())},
                {QStringLiteral("active"), it->active}});
    }
    QJsonObject sessions;
    for (auto it = m_sessions.constBegin(); it != m_sessions.constEnd(); ++it)
        sessions.insert(it.key(), it.value());
    return {{QStringLiteral("accounts"), accounts}, {QStringLiteral("sessions"), sessions},
        {QStringLiteral("drivers"), m_book.saved()}};
}

// Accounts and sessions are merged in: a saved entry replaces a built-in one with the same number,
// so a changed demo password survives, and built-in accounts missing from the state remain. With
// send times not saved, the first code on a fresh object goes out without a wait.
void AccountService::restore(const QJsonObject& state)
{
    const QJsonObject accounts = state.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
        const QJsonObject account = it.value().toObject();
        m_accounts.insert(it.key(),
            Account{QByteArray::fromHex(account.value(QStringLiteral("salt")).toString().toLatin1()),
                QByteArray::fromHex(account.value(QStringLiteral("hash")).toString().toLatin1()),
                account.value(QStringLiteral("active")).toBool()});
    }
    const QJsonObject sessions = state.value(QStringLiteral("sessions")).toObject();
    for (auto it = sessions.constBegin(); it != sessions.constEnd(); ++it)
        m_sessions.insert(it.key(), it.value().toString());
    // Without a "drivers" part this passes an empty object, and the book keeps its demo data.
    m_book.restore(state.value(QStringLiteral("drivers")).toObject());
}
