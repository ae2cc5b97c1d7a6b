/*
 * Turns a command line into a message map, and such a map into launch options for the application
 * delegate. Both steps share the AppInstance keys, and a key is present only if its argument was
 * accepted. When a kind of argument is repeated, the last one wins.
 */
#include "app/LaunchMessage.h"

#include "platform/system/AppInstance.h"
#include "platform/ui/UIApplication.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstdio>

namespace
{
// A payload is a few hundred bytes; a file of any size must not be read whole.
constexpr qint64 kMaxPayloadBytes = 1 << 20;

QString key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

QVariantMap LaunchMessage::fromArguments(const QStringList& arguments)
{
    QVariantMap message;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--active")) {
            message.insert(key(AppInstance::kActiveKey), true);
            continue;
        }
        if (argument == QLatin1String("--push") && i + 1 < arguments.size()) {
            // Moves past the path as well, so that it is not examined as a URL in the next round.
            const QString path = arguments.at(++i);
            QFile file(path);
            // A file that cannot be opened gives an empty document and so the same report as bad
            // JSON. An object cut off at the limit no longer parses and ends there too.
            const QJsonDocument payload = file.open(QIODevice::ReadOnly)
                ? QJsonDocument::fromJson(file.read(kMaxPayloadBytes))
                : QJsonDocument();
            if (payload.isObject())
                message.insert(key(AppInstance::kPushKey), payload.object().toVariantMap());
            else
                std::fprintf(stderr, "movanta: %s is no push payload\n", qPrintable(path));
            continue;
        }
        const QUrl url(argument, QUrl::StrictMode);
        // A bare word such as "notes.txt" has no scheme and is passed over, as are unknown
        // options.
        if (!argument.startsWith(QLatin1Char('-')) && url.isValid() && !url.scheme().isEmpty())
            message.insert(key(AppInstance::kURLKey), url.toString());
    }
    return message;
}

QVariantMap LaunchMessage::launchOptions(const QVariantMap& message)
{
    // The active flag is not carried over; only the URL, turned back from text into a QUrl, and
    // the push payload are.
    QVariantMap options;
    if (message.contains(key(AppInstance::kURLKey)))
        options.insert(
            key(UIApplication::kLaunchOptionsURLKey), QUrl(message.value(key(AppInstance::kURLKey)).toString()));
    if (message.contains(key(AppInstance::kPushKey)))
        options.insert(
            key(UIApplication::kLaunchOptionsRemoteNotificationKey), message.value(key(AppInstance::kPushKey)));
    return options;
}
