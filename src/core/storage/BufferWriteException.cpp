/*
 * Builds the exception's text from a type name and holds it twice, as UTF-8 for what() and as a
 * QString.
 */
#include "core/storage/BufferWriteException.h"

namespace
{

QString reasonFor(const QString& typeName)
{
    return QStringLiteral("%1 didn't conforms to NSCoding").arg(typeName);
}

} // namespace

const char* const BufferWriteException::kName = "Buffer write exception";

BufferWriteException::BufferWriteException(const QString& typeName)
    : std::runtime_error(reasonFor(typeName).toStdString())
    , m_reason(reasonFor(typeName))
{
}
