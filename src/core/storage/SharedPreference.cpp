/*
 * Keeps key-value stores in memory, one for each file name, and saves them as property lists in
 * the documents folder. A request for a store goes through a process-wide registry, which makes it
 * on first use and fills it from its saved file or, when there is none, from a bundled resource of
 * the same name. The typed put methods share one setter and the obtain methods one getter, and
 * both lock the store. Values put without a later commit are lost when the process ends.
 */
#include "core/storage/SharedPreference.h"

#include "core/foundation/ValueReading.h"
#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/DamagedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"

#include <QFile>
#include <QHash>
#include <QMutexLocker>
#include <QtDebug>

#include <vector>

namespace
{

// The mutex guards both containers. Nothing here deletes a store, so callers may hold a pointer
// without any counting.
struct Registry {
    QMutex mutex;
    QHash<QString, SharedPreference*> stores;
    // Stores dropped by a test reset; kept so that pointers handed out never dangle.
    std::vector<SharedPreference*> retired;
};

// Made on first use and never freed, so stores can still be reached from code that runs while
// static objects are being destroyed.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

// The name is joined to the documents folder, so a slash would let "../x.plist" name a file
// elsewhere. "." and ".." hold no slash and need tests of their own.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// The app's own stores.
const KeptFile kMainPreferenceFile{AppPaths::documentsPath, QStringLiteral("pref_movanta.plist")};
// A name is both the registry key and the name on disk: changing one makes that store start
// without the values saved under the old name.
const KeptFile kIsSearPreferenceFile{AppPaths::documentsPath, QStringLiteral("isSear_movanta.plist")};
const KeptFile kAirPreferenceFile{AppPaths::documentsPath, QStringLiteral("airpref_movanta.plist")};
const KeptFile kUnairPreferenceFile{AppPaths::documentsPath, QStringLiteral("unairpref_movanta.plist")};
const KeptFile kDailyPreferenceFile{AppPaths::documentsPath, QStringLiteral("dailypref_movanta.plist")};
const KeptFile kWeddingPreferenceFile{AppPaths::documentsPath, QStringLiteral("weddingpref_movanta.plist")};
const KeptFile kLoginPreferenceFile{AppPaths::documentsPath, QStringLiteral("loginpref_movanta.plist")};
const KeptFile kTrackCodePreferenceFile{AppPaths::documentsPath, QStringLiteral("kNewTrackCode.plist")};

} // namespace

// This accessor and the seven below ask the registry on each call instead of keeping a pointer, so
// after a test reset they give the new store, not the retired one.
SharedPreference* SharedPreference::mainSharedPreference()
{
    return sharedPreferenceWithFileName(kMainPreferenceFile.name());
}

SharedPreference* SharedPreference::isSelectedSearSharedPreference()
{
    return sharedPreferenceWithFileName(kIsSearPreferenceFile.name());
}

SharedPreference* SharedPreference::airMainSharedPreference()
{
    return sharedPreferenceWithFileName(kAirPreferenceFile.name());
}

SharedPreference* SharedPreference::unairMainSharedPreference()
{
    return sharedPreferenceWithFileName(kUnairPreferenceFile.name());
}

SharedPreference* SharedPreference::dailyMainSharedPreference()
{
    return sharedPreferenceWithFileName(kDailyPreferenceFile.name());
}

SharedPreference* SharedPreference::weddingMainSharedPreference()
{
    return sharedPreferenceWithFileName(kWeddingPreferenceFile.name());
}

SharedPreference* SharedPreference::loginMainSharedPreference()
{
    return sharedPreferenceWithFileName(kLoginPreferenceFile.name());
}

SharedPreference* SharedPreference::kNewTrackCodeSharedPreference()
{
    return sharedPreferenceWithFileName(kTrackCodePreferenceFile.name());
}

SharedPreference* SharedPreference::sharedPreferenceWithFileName(const QString& fileName)
{
    if (!isPlainFileName(fileName))
        return nullptr;
    Registry& reg = registry();
    QMutexLocker locker(&reg.mutex);
    // The lookup inserts a null pointer for a new name, and the reference lets the new store fill
    // that same slot. The lock is held while the constructor reads the file, so two threads cannot
    // make two stores of one name. The mutex is not recursive: nothing the constructor calls may
    // ask for a store.
    SharedPreference*& store = reg.stores[fileName];
    if (!store)
        store = new SharedPreference(fileName);
    return store;
}

// A pointer handed out earlier and a new store of the same name then hold separate contents but
// commit to the same file, where the last commit wins.
void SharedPreference::resetRegistryForTesting()
{
    Registry& reg = registry();
    QMutexLocker locker(&reg.mutex);
    for (SharedPreference* store : std::as_const(reg.stores))
        reg.retired.push_back(store);
    reg.stores.clear();
}

// The reading uses m_fileName, so that member must stay declared before m_dictionary. The store's
// own mutex is declared last and does not exist yet at this point, so readInitialContent must not
// lock it.
SharedPreference::SharedPreference(const QString& fileName)
    : m_fileName(fileName)
    , m_dictionary(readInitialContent())
{
}

QVariantMap SharedPreference::readInitialContent() const
{
    // A commit cut short by the end of the process left a full copy of the store (of the sign-in
    // store: the session cookie). The start removes those of the app's own stores; a store named
    // at run time has its own removed here, before any commit of it.
    KeptFile::removeCopiesOf(AppPaths::documentsPath(), m_fileName);
    const QString path = AppPaths::documentsFile(m_fileName);
    // An unreadable file would otherwise be overwritten by the next commit: it is kept for a look.
    // A folder in its place is unreadable too, and would block every commit.
    if (FileHelpers::isDirectoryAtPath(path)) {
        DamagedFile::setAside(path);
        return QVariantMap();
    }
    if (FileHelpers::isFileAtPath(path)) {
        // An empty result alone would not tell a damaged file from a store that was saved empty;
        // the flag does.
        bool readable = false;
        const QVariantMap content = PlistCodec::dictionaryFromFile(path, &readable);
        if (!readable)
            DamagedFile::setAside(path);
        return content;
    }
    // Reached only when no file was saved. The resource is not merged into a saved file, so a key
    // added to the resource later does not show up where a commit has already written one.
    if (AppPaths::resourceExists(m_fileName))
        return PlistCodec::dictionaryFromFile(AppPaths::resourcePath(m_fileName));
    return QVariantMap();
}

// Reads before taking the lock, so other threads wait only for the swap. Uncommitted changes are
// dropped.
void SharedPreference::reloadForTesting()
{
    QVariantMap content = readInitialContent();
    QMutexLocker locker(&m_mutex);
    m_dictionary = std::move(content);
}

// The caller gets a snapshot: later puts do not change it, and changing it does not change the
// store.
QVariantMap SharedPreference::dictionary() const
{
    QMutexLocker locker(&m_mutex);
    return m_dictionary;
}

// A missing key gives an invalid value, which the obtain methods turn into the caller's default.
QVariant SharedPreference::valueForKey(const QString& key) const
{
    QMutexLocker locker(&m_mutex);
    return m_dictionary.value(key);
}

void SharedPreference::setValue(const QVariant& value, const QString& key)
{
    // An absent text counts as nothing, like an absent value.
    const bool nothing = !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull());
    // Only null is refused, not empty: QString("") is stored, while QString() leaves the old value
    // in place. Putting nothing therefore does not delete a key; remove does.
    if (key.isNull() || nothing)
        return;
    QMutexLocker locker(&m_mutex);
    m_dictionary.insert(key, value);
}

void SharedPreference::putBOOL(bool value, const QString& key)
{
    setValue(QVariant(value), key);
}

void SharedPreference::putInt(int value, const QString& key)
{
    setValue(QVariant(value), key);
}

void SharedPreference::putLong(qint64 value, const QString& key)
{
    setValue(QVariant(value), key);
}

// Widening to double is exact, so 0.1f is kept as about 0.10000000149, and casting that back gives
// the same float.
void SharedPreference::putFloat(float value, const QString& key)
{
    // Stored as the file gives it back, so a value reads the same before and after a restart.
    setValue(QVariant(double(value)), key);
}

void SharedPreference::putString(const QString& value, const QString& key)
{
    setValue(QVariant(value), key);
}

void SharedPreference::putObject(const QVariant& value, const QString& key)
{
    setValue(value, key);
}

bool SharedPreference::obtainBOOL(const QString& key, bool defaultValue) const
{
    return ValueReading::boolValue(valueForKey(key)).value_or(defaultValue);
}

int SharedPreference::obtainInt(const QString& key, int defaultValue) const
{
    return ValueReading::intValue(valueForKey(key)).value_or(defaultValue);
}

qint64 SharedPreference::obtainLong(const QString& key, qint64 defaultValue) const
{
    return ValueReading::longValue(valueForKey(key)).value_or(defaultValue);
}

float SharedPreference::obtainFloat(const QString& key, float defaultValue) const
{
    return ValueReading::floatValue(valueForKey(key)).value_or(defaultValue);
}

QString SharedPreference::obtainString(const QString& key, const QString& defaultValue) const
{
    // QVariant's own text for a boolean is "true" or "false", so booleans are handled before the
    // general conversion, which turns the integer 12 into "12".
    const QVariant value = valueForKey(key);
    // Booleans are numbers on the platform and read as "1" or "0" there.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.isValid() && value.canConvert<QString>() ? value.toString() : defaultValue;
}

// Only absence gives the default; a stored false, 0 or empty text is returned as it is.
QVariant SharedPreference::obtainObject(const QString& key, const QVariant& defaultValue) const
{
    const QVariant value = valueForKey(key);
    return value.isValid() ? value : defaultValue;
}

int SharedPreference::count() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_dictionary.size());
}

void SharedPreference::remove(const QString& key)
{
    QMutexLocker locker(&m_mutex);
    m_dictionary.remove(key);
}

// A commit after this saves an empty store, and the next start reads that file instead of going
// back to the resource.
void SharedPreference::clear()
{
    QMutexLocker locker(&m_mutex);
    m_dictionary.clear();
}

// The lock is held through the write, so two commits of one store cannot overlap and leave older
// content on disk. Puts and reads on other threads wait until the write ends.
bool SharedPreference::commit()
{
    QMutexLocker locker(&m_mutex);
    return FileHelpers::writeAtomically(AppPaths::documentsFile(m_fileName), PlistCodec::toXml(m_dictionary));
}
