/*
 * Records each request as one JSON object, adding it to a list in memory and, if a file is open,
 * to that file as a line. The query and the body go through the masking before the entry is built,
 * so both copies hold the same masked text. Time is given twice, as UTC wall clock and as
 * milliseconds since the log was created.
 */
#include "RequestLog.h"

#include "StandinRequest.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

RequestLog::RequestLog()
{
    m_clock.start();
}

bool RequestLog::openFile(const QString& path)
{
    // QFile::setFileName must not be called on an open file, so an earlier one is closed first.
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void RequestLog::append(const StandinRequest& request, const QString& outcome, int delayMs)
{
    const QJsonObject entry{
        {QStringLiteral("seq"), ++m_sequence},
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("elapsedMs"), static_cast<double>(m_clock.elapsed())},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("path"), request.path},
        {QStringLiteral("query"), masked(request.rawQuery)},
        {QStringLiteral("body"), masked(QString::fromUtf8(request.body))},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("delayMs"), delayMs},
        // Whether the sign-in record came, and how: never its text.
        {QStringLiteral("tls"), request.baseUrl.startsWith(QLatin1String("https:"))},
        {QStringLiteral("cookies"), request.cookieHeaders},
    };
    m_entries.append(entry);
    if (m_file.isOpen()) {
        m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        // Without the flush the line could wait in the buffer, and a reader of the file would see
        // it late.
        m_file.flush();
    }
}

QString RequestLog::masked(const QString& pairs)
{
    static const QSet<QString> secrets{QStringLiteral("pw"), QStringLiteral("pw2"), QStringLiteral("npw"),
        QStringLiteral("spw"), QStringLiteral("card_no"), QStringLiteral("cvc")};
    QStringList parts = pairs.split(QLatin1Char('&'));
    for (QString& part : parts) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // The name is decoded only for the comparison, so "%70w=x" is recognised as pw and logged
        // as "%70w=***". A pair without "=" has no value to hide and stays as it is.
        const QString name = QUrl::fromPercentEncoding(part.left(equals < 0 ? part.size() : equals).toUtf8());
        if (equals >= 0 && secrets.contains(name))
            part = part.left(equals + 1) + QStringLiteral("***");
    }
    return parts.join(QLatin1Char('&'));
}

QJsonArray RequestLog::toJson() const
{
    QJsonArray array;
    for (const QJsonObject& entry : m_entries)
        array.append(entry);
    return array;
}
