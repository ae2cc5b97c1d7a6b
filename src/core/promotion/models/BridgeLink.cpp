#include "core/promotion/models/BridgeLink.h"

#include <QStringList>

const char* const BridgeLink::kScheme = "movantabridge";

QString BridgeLink::launchCommand()
{
    return QStringLiteral("launchBusinessWithFlag");
}

bool BridgeLink::isBridgeLink(const QUrl& url)
{
    // The scheme, not the text: an address QUrl cannot read (a number it takes for a bad port)
    // has no text but keeps its scheme.
    return url.scheme().compare(QLatin1String(kScheme), Qt::CaseInsensitive) == 0;
}

std::optional<int> BridgeLink::launchFlag(const QUrl& url)
{
    if (!isBridgeLink(url))
        return std::nullopt;
    const QStringList parts = url.toString().split(QStringLiteral("://"));
    if (parts.size() < 2)
        return std::nullopt;
    // Addresses keep hosts in lower case, so the command is matched without regard to case.
    const QStringList command = parts.at(1).split(QLatin1Char(':'));
    if (command.size() < 2 || command.first().compare(launchCommand(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool isNumber = false;
    const int flag = command.at(1).toInt(&isNumber);
    return isNumber ? std::optional<int>(flag) : std::nullopt;
}
