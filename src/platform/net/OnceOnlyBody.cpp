/*
 * Hands out a byte array front to back: readData() copies the next piece, moves m_read on and
 * announces its first call with taken().
 */
#include "platform/net/OnceOnlyBody.h"

#include <algorithm>
#include <cstring>

OnceOnlyBody::OnceOnlyBody(const QByteArray& data, QObject* parent)
    : QIODevice(parent)
    , m_data(data)
{
    open(QIODevice::ReadOnly);
}

qint64 OnceOnlyBody::bytesAvailable() const
{
    // QIODevice may have buffered bytes that m_read already counts: 10 bytes all buffered and 4
    // handed out leave 0 + 6.
    return (m_data.size() - m_read) + QIODevice::bytesAvailable();
}

qint64 OnceOnlyBody::readData(char* data, qint64 maxSize)
{
    if (!m_taken) {
        m_taken = true;
        emit taken();
    }
    const qint64 left = m_data.size() - m_read;
    // A sequential device says it is spent with -1; 0 would mean "wait for more".
    if (left <= 0)
        return -1;
    const qint64 count = std::min(left, maxSize);
    std::memcpy(data, m_data.constData() + m_read, static_cast<size_t>(count));
    m_read += static_cast<qsizetype>(count);
    return count;
}

qint64 OnceOnlyBody::writeData(const char*, qint64)
{
    return -1;
}
