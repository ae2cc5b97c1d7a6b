/*
 * Holds the defaults in a map that is loaded from the property list when the singleton is first
 * built. The setters change only that map, so a change is lost at exit unless synchronize runs,
 * which writes the whole map back.
 */
#include "platform/system/UserDefaults.h"

#include "platform/base/AppPaths.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"

namespace
{
const KeptFile kUserDefaultsFile{AppPaths::privatePath, QStringLiteral("UserDefaults.plist")};
} // namespace

UserDefaults::UserDefaults()
{
    reloadForTesting();
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

QString UserDefaults::storePath()
{
    return kUserDefaultsFile.path();
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return m_values.value(key);
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = m_values.value(key);
    // The exact type is checked, since toMap would also convert a QVariantHash.
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

void UserDefaults::setObjectForKey(const QVariant& value, const QString& key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    m_values.insert(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    m_values.remove(key);
}

bool UserDefaults::synchronize()
{
    return AtomicFile::write(storePath(), PlistCodec::toXml(m_values));
}

void UserDefaults::reloadForTesting()
{
    // Replaces the whole map, so changes not yet synchronized are dropped.
    m_values = PlistCodec::dictionaryFromFile(storePath());
}
