/*
 * Answers the requests the app makes around its start and keeps nothing of them itself.
 * registerRoutes() ties the paths to the methods, and the server calls them from then on.
 * version() works from the update switch and the bundle's own version, and it hands out the
 * address of the page that notice() serves. statistics() passes feedback on to another service
 * when one is set. Replies are JSON, except for that page; a request that fails its method's check
 * gets a refusal under the message key.
 */
#include "StartupService.h"

#include "FeedbackService.h"
#include "SampleReply.h"
#include "StandinConfig.h"
#include "StandinServer.h"

#include "platform/base/BundleInfo.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <optional>

namespace
{

const QString kMessage = QStringLiteral("message");
// The page the account home shows under its rows, named by the version check.
const QString kNoticePath = QStringLiteral("/Interface/iOS/Notice.html");

// Raises the last dotted number by one as a number, not as a digit: "2.9" becomes "2.10". Where
// the last part is no number, as in "2.3b", ".1" is appended instead, giving "2.3b.1".
QString nextVersionName(const QString& current)
{
    QStringList parts = current.split(QLatin1Char('.'));
    bool ok = false;
    const int last = parts.isEmpty() ? 0 : parts.last().toInt(&ok);
    if (!ok)
        return current + QStringLiteral(".1");
    parts.last() = QString::number(last + 1);
    return parts.join(QLatin1Char('.'));
}

// The message key is left out altogether when there is no text, so a plain success carries one
// key.
StandinReply success(const QString& message = QString())
{
    QJsonObject reply{{QStringLiteral("success"), true}};
    if (!message.isEmpty())
        reply.insert(kMessage, message);
    return StandinReply::json(reply);
}

// The installation message arrives as "param=" and raw JSON, the feedback message
// percent-encoded like any form value; both are accepted. Nothing when it is neither.
std::optional<QJsonObject> jsonParam(const QByteArray& body)
{
    // Only a body that begins with the parameter is read; the value is all that follows the six
    // characters of "param=", including any "&".
    if (!body.startsWith("param="))
        return std::nullopt;
    const QByteArray value = body.mid(6);
    // The raw bytes are tried first, so a '+' or '%' inside raw JSON is kept as it is. In the
    // encoded form '+' must become a space before the percent decoding: afterwards a real plus,
    // sent as %2B, would be lost too.
    for (const QByteArray& json : {value, QUrl::fromPercentEncoding(QByteArray(value).replace('+', ' ')).toUtf8()}) {
        const QJsonDocument document = QJsonDocument::fromJson(json);
        // An array is turned down like broken JSON; an empty object is accepted.
        if (document.isObject())
            return document.object();
    }
    return std::nullopt;
}

} // namespace

// The configuration is held by reference and read at each version check, so it must outlive this
// service.
StartupService::StartupService(const StandinConfig& config)
    : m_config(config)
{
}

// A text that is no number counts as build 0.
int StartupService::bundleVersionNo()
{
    return BundleInfo::stringForKey(QStringLiteral("MVTBundleVersionNo")).toInt();
}

// Both GetVersion paths share one handler, which tells the callers apart by app_type rather than
// by path.
void StartupService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/iOS/CrashLog.php"), kMessage, this, &StartupService::crashLog);
    server.route(QStringLiteral("/stat/v130225/GetVersion.php"), kMessage, this, &StartupService::version);
    server.route(QStringLiteral("/Interface/iOS/GetVersion.php"), kMessage, this, &StartupService::version);
    server.route(kNoticePath, kMessage, this, &StartupService::notice);
    server.route(QStringLiteral("/stat/v130225/Stat.php"), kMessage, this, &StartupService::statistics);
    server.route(QStringLiteral("/Interface/iOS/Installation.php"), kMessage, this, &StartupService::installation);
    server.route(QStringLiteral("/Interface/iOS/Usage.php"), kMessage, this, &StartupService::usage);
    server.route(QStringLiteral("/stat/v120920/Update.php"), kMessage, this, &StartupService::updateChoice);
}

// The log is only checked for being there, blanks not counting; its text goes nowhere.
StandinReply StartupService::crashLog(const StandinRequest& request) const
{
    if (request.method != "POST" || request.formValue(QStringLiteral("log")).trimmed().isEmpty())
        return StandinReply::refusal(kMessage, QStringLiteral("日志内容为空"));
    return success(QStringLiteral("日志已收到"));
}

StandinReply StartupService::version(const StandinRequest& request) const
{
    const int current = bundleVersionNo();
    const QString currentName = BundleInfo::stringForKey(QStringLiteral("CFBundleShortVersionString"));
    const StandinConfig::Update update = m_config.update();
    const bool offered = update != StandinConfig::Update::None;
    // Number and name move together: build 41 named "2.9" is offered 42 named "2.10". Without an
    // offer both repeat what the bundle says, so there is nothing newer to find.
    const int newest = offered ? current + 1 : current;
    const QString name = offered ? nextVersionName(currentName) : currentName;
    const QString description = offered
        ? QStringLiteral("1.新增境外租车门店地图[LEK]2.订单支付更快更稳[LEK]3.修复已知问题")
        : QStringLiteral("当前已是最新版本");
    const bool forced = update == StandinConfig::Update::Forced;

    // The first two current types read the short keys under "data", every other type
    // the long keys under "info".
    const QString appType = request.queryValue(QStringLiteral("app_type"));
    // Built on the address the request carries, so the page is asked for where the version check
    // was.
    const QString notifyUrl = request.baseUrl + kNoticePath;
    if (appType == QLatin1String("301") || appType == QLatin1String("302")) {
        // The two shapes differ in type as well as in names: "fu" is the number 1 or 0,
        // "forceUpdate" a boolean.
        return StandinReply::json({{QStringLiteral("success"), true},
            {QStringLiteral("data"),
                QJsonObject{{QStringLiteral("fu"), forced ? 1 : 0}, {QStringLiteral("vc"), newest},
                    {QStringLiteral("vn"), name}, {QStringLiteral("d"), description},
                    {QStringLiteral("notifyUrl"), notifyUrl}}}});
    }
    return StandinReply::json({{QStringLiteral("success"), true},
        {QStringLiteral("info"),
            QJsonObject{{QStringLiteral("forceUpdate"), forced}, {QStringLiteral("versionCode"), newest},
                {QStringLiteral("versionName"), name}, {QStringLiteral("description"), description},
                {QStringLiteral("notifyUrl"), notifyUrl}}}});
}

StandinReply StartupService::notice(const StandinRequest&) const
{
    // The leading slash is dropped to make a relative sample name; "Notice.html" is a folder
    // there, holding reply.html.
    return StandinReply::html(SampleReply::bytes(kNoticePath.mid(1) + QStringLiteral("/reply.html")));
}

StandinReply StartupService::statistics(const StandinRequest& request) const
{
    const std::optional<QJsonObject> message = jsonParam(request.body);
    if (request.method != "POST" || !message)
        return StandinReply::refusal(kMessage, QStringLiteral("参数错误"));
    // A message without feedback is acknowledged unread. With it, the reply depends on the
    // feedback service: none set, or one that returns false, gives the refusal.
    if (message->contains(QStringLiteral("AddFeedback"))) {
        const QJsonObject feedback = message->value(QStringLiteral("AddFeedback")).toObject();
        if (!m_feedback
            || !m_feedback->addFeedback(message->value(QStringLiteral("IMEI")).toString(),
                feedback.value(QStringLiteral("d")).toString(), feedback.value(QStringLiteral("e")).toString(),
                feedback.value(QStringLiteral("p")).toString()))
            return StandinReply::refusal(kMessage, QStringLiteral("反馈内容为空"));
    }
    return success();
}

StandinReply StartupService::installation(const StandinRequest& request) const
{
    // The hash depends on the imei alone, so the same device gets the same 32 hex digits on every
    // run.
    const QByteArray seed = request.queryValue(QStringLiteral("imei")).toUtf8() + "movanta";
    const QString hashCode = QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex());
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("hashcode"), hashCode}});
}

StandinReply StartupService::usage(const StandinRequest&) const
{
    return success(QStringLiteral("ok"));
}

// Checks the choice and acknowledges it without recording it; later version checks offer the same
// as before.
StandinReply StartupService::updateChoice(const StandinRequest& request) const
{
    const QString choice = request.queryValue(QStringLiteral("choice"));
    if (choice != QLatin1String("1") && choice != QLatin1String("2"))
        return StandinReply::refusal(kMessage, QStringLiteral("参数错误"));
    return success();
}
