#include "RequestLog.h"

#include "StandinRequest.h"

#include <QDateTime>
#include <QJsonDocument>

RequestLog::RequestLog()
{
    m_clock.start();
}

bool RequestLog::openFile(const QString& path)
{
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
        {QStringLiteral("query"), request.rawQuery},
        {QStringLiteral("body"), QString::fromUtf8(request.body)},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("delayMs"), delayMs},
    };
    m_entries.append(entry);
    if (m_file.isOpen()) {
        m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        m_file.flush();
    }
}

QJsonArray RequestLog::toJson() const
{
    QJsonArray array;
    for (const QJsonObject& entry : m_entries)
        array.append(entry);
    return array;
}
