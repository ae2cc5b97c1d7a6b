// The command line of a start (arguments separated by NUL bytes): a URL opened into the app
// and "--push" with a payload file, whose content follows "--push" in place of its name.
// The launched application handles the launch options they make, as at the end of a launch.
// fuzz-keys: aps alert mvt code data sn
// fuzz-tokens: --push --active movantaalipay:// SafePay safepay ?resultStatus=9000 http:// %00 \x00
// fuzz-seed: text movanta\x00movantaalipay://SafePay?result=%7B%22memo%22%3A%22%22%7D
// fuzz-seed: text movanta\x00--push\x00{"aps":{"alert":"订单"},"mvt":{"code":101,"data":{"sn":"131105100001"}}}
// fuzz-seed: text movanta\x00--active\x00--push\x00{"aps":{"alert":"订单"},"mvt":{"code":200,"data":{"sn":"131106600002"}}}
// fuzz-seed: text movanta\x00-platform\x00offscreen\x00http://m.movanta.cn/a?b=c
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "app/AppDelegate.h"
#include "app/LaunchMessage.h"
#include "platform/base/AppPaths.h"

#include <QStringList>

namespace
{
const FuzzTarget launchArgumentsTarget(__FILE__, [](const QByteArray& input) {
    const QString payloadFile = AppPaths::tmpPath() + QStringLiteral("/fuzz-push.json");
    QStringList arguments;
    const QList<QByteArray> parts = input.split('\0');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        arguments << QString::fromLocal8Bit(parts.at(i));
        if (parts.at(i) == "--push" && i + 1 < parts.size()) {
            FuzzEnvironment::writeFile(payloadFile, parts.at(++i));
            arguments << payloadFile;
        }
    }
    const QVariantMap options = LaunchMessage::launchOptions(LaunchMessage::fromArguments(arguments));
    FuzzEnvironment::application().handleLaunchOptions(options);
    FuzzEnvironment::settle();
    FuzzEnvironment::resetApplication();
});
} // namespace
