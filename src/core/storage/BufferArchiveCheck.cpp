#include "core/storage/BufferArchiveCheck.h"

#include "core/foundation/ValueText.h"

#include <QBuffer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace
{

// The least one item takes in the stream: a variant its type and its null flag, a text or a byte
// array its length, a map's entry a text and a variant.
constexpr qint64 kLeastVariantBytes = 5;
constexpr qint64 kLeastLengthBytes = 4;

// The app's own types as their files declared them, by type id; types are declared as their
// files load, before or while the cache is read.
struct OwnTypes {
    QMutex mutex;
    QHash<int, BufferArchiveCheck::OwnType> kinds;
};

OwnTypes& ownTypes()
{
    static OwnTypes types;
    return types;
}

std::optional<BufferArchiveCheck::OwnType> ownTypeOf(QMetaType type)
{
    OwnTypes& types = ownTypes();
    const QMutexLocker locker(&types.mutex);
    const auto found = types.kinds.constFind(type.id());
    if (found == types.kinds.constEnd())
        return std::nullopt;
    return *found;
}

// The types a container's name holds ("QMap<QString,QList<int>>" holds "QString" and
// "QList<int>"), split at the commas outside their own brackets.
QList<QMetaType> typesWithin(QByteArrayView name)
{
    QList<QMetaType> types;
    const qsizetype open = name.indexOf('<');
    if (open < 0 || !name.endsWith('>'))
        return types;
    const QByteArrayView inside = name.sliced(open + 1, name.size() - open - 2);
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= inside.size(); ++at) {
        const char c = at < inside.size() ? inside.at(at) : ',';
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == ',' && depth == 0) {
            types.append(QMetaType::fromName(inside.sliced(from, at - from).trimmed()));
            from = at + 1;
        }
    }
    return types;
}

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

    // The walk stopped at an entry of the app's own that its reader takes whole.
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

    // A count, then that many groups of the given types each walked as a value.
    bool itemsOf(const QList<QMetaType>& types, int depth)
    {
        if (depth + 1 > BufferArchiveCheck::kMaxDepth)
            return false;
        quint32 items = 0;
        if (!count(1, &items))
            return false;
        for (quint32 i = 0; i < items; ++i) {
            for (const QMetaType& type : types) {
                if (!value(type, depth + 1))
                    return false;
            }
        }
        return true;
    }

    bool value(QMetaType type, int depth)
    {
        switch (type.id()) {
        case QMetaType::QVariantList: {
            quint32 items = 0;
            if (!count(kLeastVariantBytes, &items))
                return false;
            for (quint32 i = 0; i < items; ++i) {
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
            for (quint32 i = 0; i < entries; ++i) {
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
        if (const std::optional<BufferArchiveCheck::OwnType> own = ownTypeOf(type)) {
            if (*own == BufferArchiveCheck::OwnType::Data)
                return load(type);
            // Read here it would be made twice; inside a list its own reader would make it too.
            m_restIsOwn = depth == 0;
            return m_restIsOwn;
        }
        // A list, a set or a map of other types: Qt writes each as a count and its items (a map's
        // as key and value), walked here one by one, so that none is read unchecked.
        const QByteArrayView name(type.name());
        const QList<QMetaType> within = typesWithin(name);
        const bool known = std::all_of(within.cbegin(), within.cend(), [](QMetaType inner) { return inner.isValid(); });
        if (!known)
            return false;
        if ((name.startsWith("QList<") || name.startsWith("QSet<")) && within.size() == 1)
            return itemsOf(within, depth);
        if ((name.startsWith("QMap<") || name.startsWith("QHash<") || name.startsWith("QMultiMap<")
                || name.startsWith("QMultiHash<"))
            && within.size() == 2)
            return itemsOf(within, depth);
        return false;
    }

    QDataStream& m_in;
    bool m_restIsOwn = false;
};

} // namespace

void BufferArchiveCheck::declareOwnType(QMetaType type, OwnType kind)
{
    OwnTypes& types = ownTypes();
    const QMutexLocker locker(&types.mutex);
    types.kinds.insert(type.id(), kind);
}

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
