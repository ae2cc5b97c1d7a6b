/*
 * Keeps objects in memory under MD5 names and moves them to one file each when flush() runs, which
 * a memory warning triggers. A lookup tries memory first, then the file, and keeps what it read; a
 * store touches memory alone, so the file may be older than the entry until the next flush. One
 * mutex guards the entries and the folder path. Methods holding it call others that lock it again,
 * so it has to be recursive.
 */
#include "core/storage/MVTBuffer.h"

#include "core/foundation/StringExt.h"
#include "core/storage/BufferArchiveCheck.h"
#include "core/storage/BufferWriteException.h"
#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/base/NotificationCenter.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace
{

// Entry files start with a mark, a format number, the length and the SHA-1 of the archived
// object, so a stray, older or damaged file reads as no entry instead of as a wrong value:
// a damaged count inside an archive would otherwise have the reader allocate without bound.
const quint32 kArchiveMark = 0x4D565442; // "MVTB"
const quint16 kArchiveFormat = 2;
// Fixed, so that a later Qt with a newer default format still reads the files; the check and the
// reader must use the same one.
const QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

QByteArray digest(const QByteArray& payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
}

// The object is archived on its own first, because the digest covers exactly those bytes. The
// mark, format and two lengths add 14 bytes and the digest 20, so a 100-byte payload makes a
// 134-byte file. ok is false when either stream failed.
QByteArray archive(const QVariant& object, bool* ok)
{
    QByteArray payload;
    QDataStream objectOut(&payload, QIODevice::WriteOnly);
    objectOut.setVersion(kStreamVersion);
    objectOut << object;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kArchiveMark << kArchiveFormat << payload << digest(payload);
    *ok = objectOut.status() == QDataStream::Ok && out.status() == QDataStream::Ok;
    return bytes;
}

// Each test guards the next step: the header, then the digest, then the payload's structure, and
// only then is the object made. Any failure gives an invalid QVariant, which callers treat as no
// entry.
QVariant unarchive(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 mark = 0;
    quint16 format = 0;
    in >> mark >> format;
    if (in.status() != QDataStream::Ok || mark != kArchiveMark || format != kArchiveFormat)
        return QVariant();
    // Byte arrays are read only as far as the file holds bytes, whatever length they claim.
    QByteArray payload;
    QByteArray sum;
    in >> payload >> sum;
    if (in.status() != QDataStream::Ok || !in.atEnd() || sum != digest(payload))
        return QVariant();
    // A matching digest shows only that the payload is unchanged; its counts are checked before Qt
    // makes room for them.
    if (!BufferArchiveCheck::isReadable(payload, kStreamVersion))
        return QVariant();
    QDataStream objectIn(payload);
    objectIn.setVersion(kStreamVersion);
    QVariant object;
    objectIn >> object;
    // For an entry the check leaves to its type's own reader, this is the test that the payload
    // was used to its end.
    if (objectIn.status() != QDataStream::Ok || !objectIn.atEnd())
        return QVariant();
    return object;
}

// Entry names come from callers; one with a separator would reach outside the folder.
bool isEntryName(const QString& md5)
{
    return !md5.isEmpty() && !md5.contains(QLatin1Char('/')) && md5 != QLatin1String(".") && md5 != QLatin1String("..");
}

QString textForm(const QVariant& value)
{
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.metaType().name()));
}

} // namespace

// Made on first use and never deleted, so its destructor does not run at exit.
MVTBuffer* MVTBuffer::sharedBuffer()
{
    static MVTBuffer* const buffer = new MVTBuffer(defaultBufferPath());
    return buffer;
}

MVTBuffer* MVTBuffer::temporaryBuffer()
{
    static MVTBuffer* const buffer = new MVTBuffer(tmpBufferPath());
    return buffer;
}

QString MVTBuffer::defaultBufferPath()
{
    return AppPaths::cachesPath() + QStringLiteral("/buffer");
}

QString MVTBuffer::tmpBufferPath()
{
    return AppPaths::tmpPath() + QStringLiteral("/buffer");
}

namespace
{
// The shared buffer's entries, kept across launches and named by the MD5 of their keys; the
// temporary buffer's go with the temporary folder.
const KeptFile kSharedBufferFiles{MVTBuffer::defaultBufferPath, KeptFile::isDigestName};
} // namespace

// Takes the given folder, or the default one when that cannot be made. If neither works the path
// stays empty and the entries live in memory only.
MVTBuffer::MVTBuffer(const QString& path, QObject* parent)
    : QObject(parent)
{
    m_buffer.reserve(100);
    if (readyBufferPath(path))
        m_bufferPath = path;
    else if (readyBufferPath(defaultBufferPath()))
        m_bufferPath = defaultBufferPath();
    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(NotificationCenter::kMemoryWarning),
        [this](const QVariant&, const QVariantMap&) { flush(); });
}

// The observer holds a bare this, so it must be gone before the object is. Nothing is flushed
// here: entries not yet written are lost.
MVTBuffer::~MVTBuffer()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// A copy of the entries in memory; those that have moved to files are not in it.
QHash<QString, QVariant> MVTBuffer::buffer() const
{
    QMutexLocker locker(&m_mutex);
    return m_buffer;
}

QString MVTBuffer::bufferPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_bufferPath;
}

QVariant MVTBuffer::objectForKey(const QString& key)
{
    return objectForMD5(StringExt::stringFromMD5(key));
}

QVariant MVTBuffer::objectForMD5(const QString& md5)
{
    if (!isEntryName(md5))
        return QVariant();
    QMutexLocker locker(&m_mutex);
    const auto found = m_buffer.constFind(md5);
    if (found != m_buffer.constEnd())
        return found.value();
    const QVariant object = objectFromFile(md5);
    // A miss is not remembered, so the next lookup tries the file again.
    if (object.isValid())
        m_buffer.insert(md5, object);
    return object;
}

bool MVTBuffer::setObjectForKey(const QVariant& object, const QString& key)
{
    return setObjectForMD5(object, StringExt::stringFromMD5(key));
}

// An invalid object means removal. The type is tested here, at the caller's mistake, rather than
// later in flush(), and before the name, so an object that cannot be archived throws even under a
// refused name.
bool MVTBuffer::setObjectForMD5(const QVariant& object, const QString& md5)
{
    if (!object.isValid()) {
        removeObjectForMD5(md5);
        return true;
    }
    if (!object.metaType().hasRegisteredDataStreamOperators())
        throw BufferWriteException(QString::fromLatin1(object.metaType().name()));
    if (!isEntryName(md5))
        return false;
    QMutexLocker locker(&m_mutex);
    m_buffer.insert(md5, object);
    return true;
}

void MVTBuffer::removeObjectForKey(const QString& key)
{
    removeObjectForMD5(StringExt::stringFromMD5(key));
}

void MVTBuffer::removeObjectForMD5(const QString& md5)
{
    if (!isEntryName(md5))
        return;
    // Entry and file go under one lock; with the file left behind, the next lookup would bring the
    // object back.
    QMutexLocker locker(&m_mutex);
    m_buffer.remove(md5);
    removeObjectFile(md5);
}

void MVTBuffer::removeAllObjects()
{
    QMutexLocker locker(&m_mutex);
    m_buffer.clear();
    if (!m_bufferPath.isEmpty())
        FileHelpers::clearDirectoryAtPath(m_bufferPath);
}

// Unlike removeAllObjects(), this takes the folder too and forgets its path. From then on
// objectPath() is empty, so no file is read or written and flush() keeps its entries in memory.
void MVTBuffer::clear()
{
    QMutexLocker locker(&m_mutex);
    m_buffer.clear();
    if (!m_bufferPath.isEmpty())
        QDir(m_bufferPath).removeRecursively();
    m_bufferPath.clear();
}

void MVTBuffer::flush()
{
    QMutexLocker locker(&m_mutex);
    for (auto it = m_buffer.begin(); it != m_buffer.end();) {
        // An entry leaves memory only once its file is written; one that fails stays for the next
        // flush.
        if (writeObjectToFile(it.value(), it.key()))
            it = m_buffer.erase(it);
        else
            ++it;
    }
}

QVariant MVTBuffer::objectFromFile(const QString& md5)
{
    QMutexLocker locker(&m_mutex);
    const QString path = objectPath(md5);
    // A file over the size limit is not read and counts as no entry.
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : BoundedFile::read(path, kMaxEntryFileBytes);
    return bytes ? unarchive(*bytes) : QVariant();
}

bool MVTBuffer::writeObjectToFile(const QVariant& object, const QString& md5)
{
    QMutexLocker locker(&m_mutex);
    const QString path = objectPath(md5);
    // The folder may have been emptied away under a running cache (the temporary folder).
    if (path.isEmpty() || !readyBufferPath(m_bufferPath))
        return false;
    bool archived = false;
    const QByteArray bytes = archive(object, &archived);
    return archived && FileHelpers::writeAtomically(path, bytes);
}

bool MVTBuffer::removeObjectFile(const QString& md5)
{
    QMutexLocker locker(&m_mutex);
    const QString path = objectPath(md5);
    // False also when there was no file, as for an entry not yet flushed.
    return !path.isEmpty() && QFile::remove(path);
}

bool MVTBuffer::readyBufferPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    return FileHelpers::isDirectoryAtPath(path) || AppPaths::makePrivateDirectory(path);
}

// An empty result means the entry has no place on disk; the file methods test for it before
// touching anything.
QString MVTBuffer::objectPath(const QString& md5) const
{
    QMutexLocker locker(&m_mutex);
    if (m_bufferPath.isEmpty() || !isEntryName(md5))
        return QString();
    return m_bufferPath + QLatin1Char('/') + md5;
}

QString MVTBuffer::description() const
{
    QMutexLocker locker(&m_mutex);
    QStringList keys = m_buffer.keys();
    // A hash has no fixed order; sorting gives equal contents the same text.
    std::sort(keys.begin(), keys.end());
    QStringList entries;
    for (const QString& key : std::as_const(keys))
        entries.append(key + QStringLiteral(" = ") + textForm(m_buffer.value(key)));
    // Both texts go in through one arg() call, so a "%2" inside an entry's text is not taken for a
    // place to fill.
    const QString fields
        = QStringLiteral("buffer={%1},bufferPath=%2")
              .arg(entries.join(QStringLiteral("; ")), m_bufferPath.isNull() ? QStringLiteral("(null)") : m_bufferPath);
    return QStringLiteral("%1: {\n%2\n}").arg(QString::fromLatin1(metaObject()->className()), fields);
}
