/*
 * Checks how a command line becomes a launch message with an optional address, push payload and
 * active flag, and how that message becomes launch options. Each case runs through both steps, so
 * a value has to survive the second one unchanged.
 */
#include "app/LaunchMessage.h"

#include "platform/system/AppInstance.h"
#include "platform/ui/UIApplication.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{
// The file is closed when it goes out of scope, so the bytes are on disk before the caller uses
// the path.
QString writePayload(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
} // namespace

TEST(LaunchMessageTest, KeepsTheUrlAndThePayloadOfACommandLine)
{
    QTemporaryDir dir;
    const QString good = writePayload(dir, "good.json", R"({"mvt":{"code":101,"data":{"sn":"S1"}}})");
    // Valid JSON, but a list and not an object, so it must give no push.
    const QString list = writePayload(dir, "list.json", "[1,2]");
    const QVariantMap push{{"mvt", QVariantMap{{"code", 101}, {"data", QVariantMap{{"sn", "S1"}}}}}};
    // An empty QVariant stands for a key that is not in the message. The expected address has
    // safepay in small letters because QUrl lowers the host.
    const struct {
        QStringList arguments;
        QVariant url;
        QVariant push;
        QVariant active;
    } cases[] = {
        {{"movanta"}, {}, {}, {}},
        {{"movanta", "movantaalipay://SafePay?resultStatus=9000"}, "movantaalipay://safepay?resultStatus=9000", {}, {}},
        // Qt's own options, relative names and text that is no URL open nothing.
        {{"movanta", "-platform", "offscreen", "notes.txt", "http://exa mple.com"}, {}, {}, {}},
        {{"movanta", "--push", good}, {}, push, {}},
        {{"movanta", "--active", "--push", good}, {}, push, true},
        {{"movanta", "--push", list, "--push", dir.filePath("missing.json")}, {}, {}, {}},
        {{"movanta", "--push"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QVariantMap message = LaunchMessage::fromArguments(c.arguments);
        EXPECT_EQ(message.value(AppInstance::kURLKey), c.url);
        EXPECT_EQ(message.value(AppInstance::kPushKey), c.push);
        EXPECT_EQ(message.value(AppInstance::kActiveKey), c.active);
        const QVariantMap options = LaunchMessage::launchOptions(message);
        // Without an address both sides become an empty QUrl, so the same comparison serves every
        // case.
        EXPECT_EQ(options.value(UIApplication::kLaunchOptionsURLKey).toUrl(), QUrl(c.url.toString()));
        EXPECT_EQ(options.value(UIApplication::kLaunchOptionsRemoteNotificationKey), c.push);
    }
}
