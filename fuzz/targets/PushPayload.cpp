// A push payload (a JSON object, as the platform hands it over) received by the launched
// application: outside the foreground it is handled at once, in the foreground it waits on
// the status-bar notice until the notice is tapped.
// fuzz-keys: aps alert badge sound mvt code data sn url dId
// fuzz-tokens: 100 101 199 200 300 900 901 902 http:// https://
// fuzz-seed: text {"aps":{"alert":"订单已确认"},"mvt":{"code":101,"data":{"sn":"131105100001"}}}
// fuzz-seed: text {"aps":{"alert":"用车提醒"},"mvt":{"code":"200","data":{"sn":"131106600002"}}}
// fuzz-seed: text {"aps":{"alert":"新闻"},"mvt":{"code":900,"data":{"url":"http://m.movanta.cn/news/1.html"}}}
// fuzz-seed: text {"aps":{"alert":"反馈"},"mvt":{"code":901,"data":{}}}
// fuzz-seed: text {"aps":{"alert":"活动"},"mvt":{"code":902,"data":{"dId":7}}}
// fuzz-seed: tests

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "app/APSHelper.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIApplication.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const FuzzTarget pushPayloadTarget(__FILE__, [](const QByteArray& input) {
    const QJsonDocument document = QJsonDocument::fromJson(input);
    if (!document.isObject())
        return;
    const QVariantMap payload = document.object().toVariantMap();
    FuzzEnvironment::application();
    UIApplication* application = UIApplication::sharedApplication();

    application->setApplicationState(UIApplication::State::Background);
    APSHelper::applicationDidReceiveRemoteNotification(payload);
    FuzzEnvironment::settle();
    FuzzEnvironment::resetApplication();

    application->setApplicationState(UIApplication::State::Active);
    APSHelper::applicationDidReceiveRemoteNotification(payload);
    StatusBarNotice::sharedOverlay()->tap();
    FuzzEnvironment::settle();
    FuzzEnvironment::resetApplication();
});
} // namespace
