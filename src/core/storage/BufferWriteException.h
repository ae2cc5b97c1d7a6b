#pragma once

#include <QString>

#include <stdexcept>

// Raised when a value that cannot be archived is put into an object cache: a
// programming error, not a runtime condition.
class BufferWriteException : public std::runtime_error
{
public:
    explicit BufferWriteException(const QString& typeName);

    static const char* const kName;

    QString name() const { return QString::fromUtf8(kName); }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};
