/*
 * Checks what a sign-in leaves behind and how later requests use it. An accepted login copies the
 * cookie store into SignInRecord as one text beside the user's name, and addRequest() turns that
 * text into a request's Cookie header. The record and the cookie store are shared by the whole
 * process, so a test that signs in afresh calls forget() in between. The last test needs a server
 * without TLS and therefore does without the fixture.
 */
#include "account/models/SignInRecord.h"

#include "AccountTestServer.h"
#include "RecordingModelDelegate.h"

#include "account/models/Login.h"
#include "core/model/RequestAssist.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace
{
const QString kLoginPath = QStringLiteral("/api/login.php");
// The owner's, the group's and the others' bits (the "user" ones repeat the owner's for us).
constexpr int kModeBits = 0x7077;

class SignInRecordTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(account.start()); }

    // Signs in as the user with the password and answers the result.
    int signIn(const QString& userName, const QString& password = QStringLiteral("secret1"))
    {
        // Declared before the login so that it is destroyed after it. Each call uses a new pair,
        // so no earlier answer can be mistaken for this one.
        RecordingModelDelegate delegate;
        Login login;
        login.setDelegate(&delegate);
        login.loading(userName, password, 1);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        // -2 means that no answer came, apart from the 0 of an accepted and the 1 of a failed
        // sign-in.
        return delegate.answers.empty() ? -2 : delegate.answers.front().resultCode;
    }
    // The cookie has no domain or path of its own; the URL is what ties it to a host.
    static void setJarCookie(const QByteArray& name, const QByteArray& value, const QString& url)
    {
        NetworkAccess::cookieStore()->setCookiesFromUrl({QNetworkCookie(name, value)}, QUrl(url));
    }

    // GoogleTest builds a new fixture for every test, so this member's constructor and destructor
    // do the emptying before and after.
    AccountTestServer account;
};
} // namespace

TEST_F(SignInRecordTest, AnAcceptedSignInCopiesTheWholeCookieStore)
{
    // An empty store: the record holds the empty text, present but not non-empty.
    account.server.route(kLoginPath, AccountTestServer::accepted());
    EXPECT_EQ(signIn(QStringLiteral("13900000001")), 0);
    EXPECT_TRUE(SignInRecord::isPresent());
    EXPECT_FALSE(SignInRecord::isNonEmpty());
    // A null QString equals "" as well, so it is isPresent() that tells a stored empty text from
    // no record.
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral(""));
    SharedPreference::loginMainSharedPreference()->reloadForTesting();
    EXPECT_TRUE(SignInRecord::isPresent()) << "the empty record survives a restart";

    // Cookies of two services, each "name=value;" with no blank, in the store's order.
    AccountTestServer::forget();
    // Neither host is the account host, yet both cookies must end up in the record: the copy is
    // not filtered by host.
    setJarCookie("a", "1", QStringLiteral("https://one.example"));
    setJarCookie("b", "2", QStringLiteral("https://two.example"));
    EXPECT_EQ(signIn(QStringLiteral("13900000001")), 0);
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("a=1;b=2;"));
    EXPECT_EQ(SignInRecord::name(), QStringLiteral("13900000001"));

    // A second sign-in replaces both keys.
    AccountTestServer::forget();
    // This cookie arrives with the login reply itself, so the store has to take it in before the
    // copy is made. Only name and value are kept, and Path and Secure are dropped.
    account.server.route(kLoginPath, AccountTestServer::accepted({}, {"sid=second; Path=/; Secure"}));
    EXPECT_EQ(signIn(QStringLiteral("13900000002")), 0);
    EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("sid=second;"));
    EXPECT_EQ(SignInRecord::name(), QStringLiteral("13900000002"));
}

TEST_F(SignInRecordTest, RefusedOrUnreadableSignInsLeaveTheRecordAlone)
{
    // An earlier session, which both a readable refusal and a 502 page must leave as it was,
    // cookie and name alike.
    SignInRecord::saveLoginCookie(QStringLiteral("sid=old;"), QStringLiteral("13900000001"));
    const LoopbackResponse replies[] = {AccountTestServer::refused(QStringLiteral("用户名或密码错误")),
        LoopbackResponse::text("<html>502 Bad Gateway</html>", 502)};
    for (const LoopbackResponse& reply : replies) {
        account.server.route(kLoginPath, reply);
        EXPECT_EQ(signIn(QStringLiteral("13900000009")), 1);
        EXPECT_EQ(SignInRecord::loadCookie(), QStringLiteral("sid=old;"));
        EXPECT_EQ(SignInRecord::name(), QStringLiteral("13900000001"));
    }
    SignInRecord::clear();
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_TRUE(SignInRecord::name().isNull());
    // Read again from disk, so the count speaks for the file and not for the values in memory.
    SharedPreference::loginMainSharedPreference()->reloadForTesting();
    EXPECT_EQ(SharedPreference::loginMainSharedPreference()->count(), 0) << "the cleared file holds nothing";
}

TEST_F(SignInRecordTest, TheSessionLivesOnlyInTheUserOnlyStore)
{
    // The password and the cookie value are unusual enough that finding either in a file cannot be
    // chance.
    const QString password = QStringLiteral("pw-NOT-ON-DISK-7731");
    account.server.route(
        kLoginPath, AccountTestServer::accepted({}, {"sid=COOKIE-NOT-ELSEWHERE-5512; Path=/; Secure"}));
    ASSERT_EQ(signIn(QStringLiteral("13900000001"), password), 0);

    const QString store = AppPaths::documentsFile(QStringLiteral("loginpref_movanta.plist"));
    // Qt reports the owner's rights a second time as the current user's: a file of mode 0600 gives
    // 0x6600, and the mask leaves 0x6000, read and write for the owner. A bit for the group or for
    // others would survive the mask and fail the check.
    EXPECT_EQ(int(QFileInfo(store).permissions()) & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(int(QFileInfo(AppPaths::documentsPath()).permissions()) & kModeBits,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Walks everything under the home directory, hidden files included, since settings and caches
    // often sit in dot directories that a plain listing leaves out.
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        EXPECT_FALSE(content.contains(password.toUtf8())) << path.toStdString();
        // The store is the one place where the cookie may appear; the password may not appear even
        // there.
        if (path != store) {
            EXPECT_FALSE(content.contains("COOKIE-NOT-ELSEWHERE-5512")) << path.toStdString();
        }
    }
}

TEST_F(SignInRecordTest, RequestsCarryTheRecordAsTheirOneCookieHeaderByTheirRule)
{
    account.server.route(QStringLiteral("/r"), LoopbackResponse::json(R"({"success":true})"));
    // The jar holds a cookie of the same host, which must not join the header.
    setJarCookie("jar", "9", account.server.baseUrl());
    // Absent and empty are different cases on both sides: no record or an empty one, no header or
    // one with an empty value.
    struct Case {
        const char* name;
        std::optional<QString> record;
        SignInRecord::HeaderRule rule;
        std::optional<QByteArray> header;
    };
    using Rule = SignInRecord::HeaderRule;
    // The two rules part only on the empty record, where WhenStored sends an empty header and
    // WhenNonEmpty sends none.
    const Case cases[] = {
        {"no record, account rule", std::nullopt, Rule::WhenStored, std::nullopt},
        {"no record, order rule", std::nullopt, Rule::WhenNonEmpty, std::nullopt},
        {"empty record, account rule", QStringLiteral(""), Rule::WhenStored, QByteArray("")},
        {"empty record, order rule", QStringLiteral(""), Rule::WhenNonEmpty, std::nullopt},
        {"record, account rule", QStringLiteral("sid=1;u=2;"), Rule::WhenStored, QByteArray("sid=1;u=2;")},
        {"record, order rule", QStringLiteral("sid=1;u=2;"), Rule::WhenNonEmpty, QByteArray("sid=1;u=2;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignInRecord::clear();
        if (c.record)
            SignInRecord::saveLoginCookie(*c.record, QStringLiteral("n"));
        // Sets the count back to 0, so the wait for exactly 1 below means this row's request.
        account.server.clearRequests();
        MVTModel model;
        SignInRecord::addRequest(model, account.server.url(QStringLiteral("/r")), QStringLiteral("x=1"), c.rule);
        model.load();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return account.server.requestCount() == 1; }, 10000));
        const RecordedRequest request = account.server.lastRequest();
        // Presence is compared apart from the value, as an empty header could otherwise pass for a
        // missing one.
        EXPECT_EQ(request.headers.contains("cookie"), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(request.header("cookie"), *c.header);
        }
    }
}

TEST(SignInRecordPlainTest, ARequestWithTheRecordIsNotSentWithoutTls)
{
    LoopbackServer plain;
    // Started without the argument that the account server passes for TLS.
    ASSERT_TRUE(plain.start());
    plain.route(QStringLiteral("/r"), LoopbackResponse::json(R"({"success":true})"));
    SignInRecord::saveLoginCookie(QStringLiteral("sid=1;"), QStringLiteral("n"));
    MVTModel model;
    SignInRecord::addRequest(model, plain.url(QStringLiteral("/r")), QString(), SignInRecord::HeaderRule::WhenStored);
    model.load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model.requestAssist()->refusedWithoutTls(); }, 10000));
    // The zero is read only after the refusal and the barrier; straight after load() it would also
    // hold for a request still on its way.
    ASSERT_TRUE(plain.awaitBarrier());
    EXPECT_EQ(plain.requestCount(), 0);
    // No fixture empties the record here, and it would otherwise stay for whatever runs next.
    SignInRecord::clear();
}
