#include "platform/system/BeijingTime.h"

QTimeZone BeijingTime::zone()
{
    // Looked up once: the zone's rules never change while the app runs.
    static const QTimeZone beijing(QByteArrayLiteral("Asia/Shanghai"));
    return beijing;
}

QDateTime BeijingTime::at(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, zone());
}

QDateTime BeijingTime::read(const QString& text, const QString& format)
{
    // Read as UTC fields: read as the machine's local time, a reading in its spring-forward
    // gap ("02:30" on a New York March Sunday) would be lost.
    const QDateTime fields = QDateTime::fromString(text + QStringLiteral(" UTC"), format + QStringLiteral(" t"));
    return fields.isValid() ? at(fields.date(), fields.time()) : QDateTime();
}

QString BeijingTime::text(const QDateTime& instant, const QString& format)
{
    return instant.isValid() ? instant.toTimeZone(zone()).toString(format) : QString();
}
