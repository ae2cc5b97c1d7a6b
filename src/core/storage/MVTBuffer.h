#pragma once

#include <QHash>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>

// An object cache keyed by the MD5 text of the caller's key. Entries live in memory;
// a memory warning writes each to a file of its own in the cache folder and empties
// memory, and later reads fall back to those files. Without a folder the cache works
// in memory only.
class MVTBuffer : public QObject
{
    Q_OBJECT
public:
    // The most an entry's file is read at: the largest entry kept is a reply at its default cap
    // (32 MiB) kept as text, two bytes to a character. A larger file reads as no entry, as a
    // damaged one does.
    static constexpr qint64 kMaxEntryFileBytes = 80 * 1024 * 1024;

    // Made once, on first use. The files of sharedBuffer are kept across launches; those
    // of temporaryBuffer go with the temporary folder.
    static MVTBuffer* sharedBuffer();
    static MVTBuffer* temporaryBuffer();
    static QString defaultBufferPath();
    static QString tmpBufferPath();

    // The folder when it can be made, else the default folder, else none.
    explicit MVTBuffer(const QString& path = QString(), QObject* parent = nullptr);
    ~MVTBuffer() override;

    QHash<QString, QVariant> buffer() const;
    QString bufferPath() const;

    // Absent when neither memory nor file holds the entry; an entry read from its file is
    // kept in memory again.
    QVariant objectForKey(const QString& key);
    QVariant objectForMD5(const QString& md5);
    // Puts the value into memory only; an absent value removes the entry. Throws
    // BufferWriteException for a value that cannot be archived. False when nothing was
    // stored (no key).
    bool setObjectForKey(const QVariant& object, const QString& key);
    bool setObjectForMD5(const QVariant& object, const QString& md5);
    void removeObjectForKey(const QString& key);
    void removeObjectForMD5(const QString& md5);
    // Empties memory and deletes every entry file in the folder, written out or not.
    void removeAllObjects();
    // Empties memory, deletes the folder and stops using files.
    void clear();
    // Writes each entry in memory to its file and drops it from memory; an entry whose
    // write fails stays in memory, so nothing is lost.
    void flush();

    QVariant objectFromFile(const QString& md5);
    bool writeObjectToFile(const QVariant& object, const QString& md5);
    bool removeObjectFile(const QString& md5);
    bool readyBufferPath(const QString& path);
    // The entry's file, or none without a folder or for a name that is not a plain file name.
    QString objectPath(const QString& md5) const;

    QString description() const;

private:
    mutable QRecursiveMutex m_mutex;
    QHash<QString, QVariant> m_buffer;
    QString m_bufferPath;
};
