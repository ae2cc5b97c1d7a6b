#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The fixed sample replies the stand-in serves, kept as files under tests/fixtures/replies
// (where the tests and fuzz seeds read them too) and compiled in as resources under
// ":/replies/". Names are as the README there gives them.
class SampleReply
{
public:
    // The sample a path serves for one query pair ("<path>/<key>=<value>.json"), empty when
    // there is none. A value that is not a plain word or number names none, so no query
    // reaches a file of another path.
    static QString keyedName(const QString& path, const QString& key, const QString& value);
    // The file's bytes as they are; "$BASE" becomes the stand-in's own address where given.
    static QByteArray bytes(const QString& name, const QString& baseUrl = QString());
    // A JSON sample's object, empty when there is none or it is not one.
    static QJsonObject object(const QString& name, const QString& baseUrl = QString());
};
