#include "core/storage/BufferArchiveCheck.h"

#include "core/foundation/ValueText.h"

#include <QBuffer>
#include <QMetaType>
#include <QVariant>

namespace
{

// The least one item takes in the stream: a variant its type and its null flag, a text or a byte
// array its length, a map's entry a text and a variant.
constexpr qint64 kLeastVariantBytes = 5;
constexpr qint64 kLeastLengthBytes = 4;

class ArchiveWalk
{
public:
    explicit ArchiveWalk(QDataStream& in)
        : m_in(in)
    {
    }

    bool variant(int depth)
    {
        if (depth > BufferArchiveCheck::kMaxDepth)
            return false;
        quint32 typeId = 0;
        qint8 isNull = 0;
        m_in >> typeId >> isNull;
        if (!ok())
            return false;
        // An invalid variant is its type and flag alone.
        if (typeId == QMetaType::UnknownType)
            return true;
        QMetaType type(static_cast<int>(typeId));
        if (typeId == QMetaType::User) {
            QByteArray name;
            m_in >> name;
            type = QMetaType::fromName(name);
        }
        return ok() && type.isValid() && value(type, depth);
    }

    // The walk stopped at one of the app's own objects, whose reader takes the rest.
    bool restIsOwn() const { return m_restIsOwn; }

private:
    bool ok() const { return m_in.status() == QDataStream::Ok; }
    qint64 left() const { return m_in.device()->bytesAvailable(); }

    // The count of a container, when the bytes after it could hold that many items.
    bool count(qint64 leastItemBytes, quint32* items)
    {
        m_in >> *items;
        return ok() && qint64(*items) <= left() / leastItemBytes;
    }

    // A list read whole by Qt once its count is found to fit: its items are of one kind.
    bool listOf(QMetaType type, qint64 leastItemBytes)
    {
        const qint64 start = m_in.device()->pos();
        quint32 items = 0;
        if (!count(leastItemBytes, &items) || !m_in.device()->seek(start))
            return false;
        return load(type);
    }

    bool load(QMetaType type)
    {
        QVariant holder(type);
        return type.load(m_in, holder.data()) && ok();
    }

    bool value(QMetaType type, int depth)
    {
        switch (type.id()) {
        case QMetaType::QVariantList: {
            quint32 items = 0;
            if (!count(kLeastVariantBytes, &items))
                return false;
            for (quint32 i = 0; i < items && !m_restIsOwn; ++i) {
                if (!variant(depth + 1))
                    return false;
            }
            return true;
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            quint32 entries = 0;
            if (!count(kLeastLengthBytes + kLeastVariantBytes, &entries))
                return false;
            for (quint32 i = 0; i < entries && !m_restIsOwn; ++i) {
                if (!load(QMetaType::fromType<QString>()) || !variant(depth + 1))
                    return false;
            }
            return true;
        }
        case QMetaType::QStringList:
        case QMetaType::QByteArrayList:
            return listOf(type, kLeastLengthBytes);
        // Texts and byte arrays are read in steps as far as the bytes go; the rest have a size.
        case QMetaType::QChar:
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
        case QMetaType::QUrl:
        case QMetaType::QUuid:
            return load(type);
        default:
            break;
        }
        if (type.id() < QMetaType::User)
            return ValueText::isNumber(QVariant(type)) && load(type);
        // A list of one of the app's own types is believed as far as a byte an item; any other of
        // them is its own reader's, which reads texts and numbers.
        const QByteArrayView name(type.name());
        if (name.startsWith("QList<") || name.startsWith("QSet<") || name.startsWith("QMap<")
            || name.startsWith("QHash<"))
            return listOf(type, 1);
        // Reading it here would make what it makes (a form's view) twice.
        m_restIsOwn = true;
        return true;
    }

    QDataStream& m_in;
    bool m_restIsOwn = false;
};

} // namespace

bool BufferArchiveCheck::isReadable(const QByteArray& payload, QDataStream::Version version)
{
    QBuffer device;
    device.setData(payload);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&device);
    in.setVersion(version);
    ArchiveWalk walk(in);
    return walk.variant(0) && (walk.restIsOwn() || in.atEnd());
}
