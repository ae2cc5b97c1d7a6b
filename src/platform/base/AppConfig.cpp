/*
 * Looks up a setting by key in layers: an override first, then the key's environment variable,
 * then the merged settings files, and last the caller's fallback. The numeric and host lookups go
 * through the same path and convert the text it yields. Overrides are shared and guarded by one
 * lock, while the merged files are built once and then only read.
 */
#include "platform/base/AppConfig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

namespace
{

QMutex& configLock()
{
    static QMutex lock;
    return lock;
}

void mergeJsonFile(const QString& path, QHash<QString, QString>& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Inserting replaces keys already there, so the file merged last wins.
    into.insert(AppConfig::readSettings(file.readAll()));
}

} // namespace

const QHash<QString, QString>& AppConfig::fileValues()
{
    // Built once, at first use: a later change to MOVANTA_SETTINGS or its file goes unseen, while
    // per-key variables are read again at lookup.
    static const QHash<QString, QString> values = [] {
        QHash<QString, QString> merged;
        mergeJsonFile(QStringLiteral(":/settings.json"), merged);
        const QString extra = qEnvironmentVariable("MOVANTA_SETTINGS");
        if (!extra.isEmpty())
            mergeJsonFile(extra, merged);
        return merged;
    }();
    return values;
}

QHash<QString, QString>& AppConfig::overrides()
{
    static QHash<QString, QString> values;
    return values;
}

QString AppConfig::environmentName(const QString& key)
{
    QString name = QStringLiteral("MOVANTA_") + key.toUpper();
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

QHash<QString, QString> AppConfig::readSettings(const QByteArray& json)
{
    QHash<QString, QString> values;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // Text that is no JSON object leaves nothing to loop over; a number such as 8080 becomes
    // "8080", a nested object or array empty text.
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString());
    return values;
}

QString AppConfig::value(const QString& key, const QString& fallback)
{
    {
        QMutexLocker locker(&configLock());
        const auto found = overrides().constFind(key);
        if (found != overrides().constEnd())
            return *found;
    }
    const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
    // An empty variable counts as unset.
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    return fileValues().value(key, fallback);
}

int AppConfig::intValue(const QString& key, int fallback)
{
    bool ok = false;
    // Looked up without the fallback: a missing key gives empty text, which fails to convert just
    // as "8x" does.
    const int result = value(key).toInt(&ok);
    return ok ? result : fallback;
}

double AppConfig::doubleValue(const QString& key, double fallback)
{
    bool ok = false;
    const double result = value(key).toDouble(&ok);
    return ok ? result : fallback;
}

QString AppConfig::host(const QString& service)
{
    QString base = value(QStringLiteral("host.") + service);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

void AppConfig::setOverride(const QString& key, const QString& value)
{
    QMutexLocker locker(&configLock());
    overrides().insert(key, value);
}

void AppConfig::clearOverrides()
{
    QMutexLocker locker(&configLock());
    overrides().clear();
}
