/*
 * Finds and reads sample replies among the compiled-in resources, by file name or by a path and
 * one query pair.
 */
#include "SampleReply.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace
{
QString resourcePath(const QString& name)
{
    return QStringLiteral(":/replies/") + name;
}
} // namespace

QString SampleReply::keyedName(const QString& path, const QString& key, const QString& value)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z_-]+$"));
    if (!plain.match(value).hasMatch())
        return QString();
    // One leading slash is dropped, so "/a/b" with the key id and the value 7 gives
    // "a/b/id=7.json".
    const QString name = path.mid(path.startsWith(QLatin1Char('/')) ? 1 : 0) + QLatin1Char('/') + key + QLatin1Char('=')
        + value + QStringLiteral(".json");
    return QFile::exists(resourcePath(name)) ? name : QString();
}

QByteArray SampleReply::bytes(const QString& name, const QString& baseUrl)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = file.readAll();
    if (!baseUrl.isEmpty())
        text.replace("$BASE", baseUrl.toUtf8());
    return text;
}

QJsonObject SampleReply::object(const QString& name, const QString& baseUrl)
{
    // Missing or malformed text parses to a null document, whose object() is empty, as is that of
    // a JSON array.
    return QJsonDocument::fromJson(bytes(name, baseUrl)).object();
}
