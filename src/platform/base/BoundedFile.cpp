#include "platform/base/BoundedFile.h"

#include <QFile>

std::optional<QByteArray> BoundedFile::read(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > maxBytes) {
        qWarning("movanta: %s holds %lld bytes, more than the %lld it may: read as damaged", qPrintable(path),
            static_cast<long long>(size), static_cast<long long>(maxBytes));
        return std::nullopt;
    }
    // Exactly the size it told: Qt makes room for as much as is asked. A byte beyond tells a
    // file that grew meanwhile, or a device that has no size.
    QByteArray bytes = file.read(size);
    if (!file.read(1).isEmpty())
        return std::nullopt;
    return bytes;
}
