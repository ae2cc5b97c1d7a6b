#include "platform/system/KeychainItem.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/DamagedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace
{

const QString kClassKey = QStringLiteral("class");
const QString kGenericKey = QStringLiteral("gena");
const QString kAccountKey = QStringLiteral("acct");

constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const KeptFile kKeychainStoreFile{AppPaths::privatePath, QStringLiteral("keychain.plist")};

// A live lock names its owner an instant after it is made. One that still names none a second
// later was left by a kill in between, and Qt would hold every write back for half a minute
// before it called it stale.
constexpr qint64 kOwnerlessLockAgeMs = 1000;
// How long a write waits for another writer, and how often it looks again meanwhile.
constexpr qint64 kKeychainLockWaitMs = 5000;
constexpr unsigned long kKeychainLockPollMs = 50;

void removeOwnerlessLock(QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host;
    QString application;
    const QFileInfo info(lockPath);
    if (!info.exists() || lock.getLockInfo(&pid, &host, &application))
        return;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (qAbs(age) > kOwnerlessLockAgeMs)
        lock.removeStaleLockFile();
}

// Each look asks again what lies at the lock's path and how old an ownerless lock is, so that
// one that turns a second old while the write waits is taken then.
bool takeLock(QLockFile& lock, const QString& lockPath)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // No writer locks through anything but a regular file, and reading who owns a pipe would
        // wait for some writer of it: whatever else is there goes aside at once.
        if (!DamagedFile::setAsideUnlessRegular(lockPath))
            return false;
        removeOwnerlessLock(lock, lockPath);
        if (lock.tryLock(0))
            return true;
        if (waited.elapsed() >= kKeychainLockWaitMs)
            return false;
        QThread::msleep(kKeychainLockPollMs);
    }
}

} // namespace

KeychainItem::KeychainItem(const QString& genericAttribute)
    : m_generic(genericAttribute)
{
}

QString KeychainItem::storePath()
{
    return kKeychainStoreFile.path();
}

QString KeychainItem::account(bool* ok) const
{
    const QString path = storePath();
    // Anything in the store's place, a link that leads nowhere too, is read, and so found damaged.
    if (BoundedFile::kindAt(path) == BoundedFile::Kind::Missing) {
        if (ok)
            *ok = true;
        return QString();
    }
    bool readable = false;
    const QVariantMap store = PlistCodec::dictionaryFromFile(path, &readable);
    if (ok)
        *ok = readable;
    if (!readable)
        return QString();
    const QVariantMap item = store.value(m_generic).toMap();
    const QVariant account = item.value(kAccountKey);
    if (account.typeId() != QMetaType::QString)
        return QString();
    return account.toString();
}

bool KeychainItem::setAccount(const QString& account)
{
    return update([this, &account](QVariantMap& store) {
        QVariantMap item;
        item.insert(kClassKey, QStringLiteral("genp"));
        item.insert(kGenericKey, m_generic);
        item.insert(kAccountKey, account.isNull() ? QStringLiteral("") : account);
        store.insert(m_generic, item);
    });
}

bool KeychainItem::reset()
{
    return update([this](QVariantMap& store) { store.remove(m_generic); });
}

bool KeychainItem::update(const std::function<void(QVariantMap&)>& change)
{
    if (m_generic.isEmpty())
        return false;
    const QString path = storePath();
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    if (!takeLock(lock, lockPath))
        return false;
    // An unreadable store holds nothing that could be kept: it is replaced.
    QVariantMap store = PlistCodec::dictionaryFromFile(path);
    change(store);
    // A write takes the place of anything else there, but a folder would fail every one.
    if (BoundedFile::kindAt(path) == BoundedFile::Kind::Folder && !DamagedFile::setAside(path))
        return false;
    if (!AtomicFile::write(path, PlistCodec::toXml(store)))
        return false;
    QFile::setPermissions(path, kOwnerReadWrite);
    return true;
}
