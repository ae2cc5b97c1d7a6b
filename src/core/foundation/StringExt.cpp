#include "core/foundation/StringExt.h"

#include <QCryptographicHash>
#include <QUrl>

QString StringExt::encodeString(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString StringExt::stringFromMD5(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
