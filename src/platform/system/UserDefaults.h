#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The app's user defaults: a dictionary of values kept as a property list in the private
// folder ("UserDefaults.plist", 0600 in a 0700 folder), read on first use and written whole
// through the atomic writer on synchronize. An unreadable file reads as empty.
class UserDefaults
{
public:
    static UserDefaults& standardUserDefaults();

    QVariant objectForKey(const QString& key) const;
    // The value when it is a dictionary, else an empty one.
    QVariantMap dictionaryForKey(const QString& key) const;
    // An invalid value removes the key.
    void setObjectForKey(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    // Writes the defaults to their file; false when the write failed (memory keeps them).
    bool synchronize();

    static QString storePath();
    // Tests only: reads the file again, as after a restart.
    void reloadForTesting();

private:
    UserDefaults();

    QVariantMap m_values;
};
