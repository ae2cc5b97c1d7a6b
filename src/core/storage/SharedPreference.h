#pragma once

#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A named key-value store kept as a property-list file in Documents. There is one store
// per file name for the whole process, and it lives until the process ends. Writes
// change memory only; the file changes on commit.
class SharedPreference
{
public:
    static SharedPreference* mainSharedPreference();
    static SharedPreference* isSelectedSearSharedPreference();
    static SharedPreference* airMainSharedPreference();
    static SharedPreference* unairMainSharedPreference();
    static SharedPreference* dailyMainSharedPreference();
    static SharedPreference* weddingMainSharedPreference();
    static SharedPreference* loginMainSharedPreference();
    static SharedPreference* kNewTrackCodeSharedPreference();
    // The one store of that file name; none for an empty name or one that is not a plain
    // file name, which would reach outside Documents.
    static SharedPreference* sharedPreferenceWithFileName(const QString& fileName);

    // Tests only: forgets every store, so the next request reads its file again as after a
    // restart. Stores handed out before stay valid.
    static void resetRegistryForTesting();
    // Tests only: reads this store's file again in place, as a new store of the name would.
    void reloadForTesting();

    SharedPreference(const SharedPreference&) = delete;
    SharedPreference& operator=(const SharedPreference&) = delete;

    QString fileName() const { return m_fileName; }
    QVariantMap dictionary() const;

    // Storing an absent value or text is ignored: the key keeps its value.
    void putBOOL(bool value, const QString& key);
    void putInt(int value, const QString& key);
    void putLong(qint64 value, const QString& key);
    void putFloat(float value, const QString& key);
    void putString(const QString& value, const QString& key);
    void putObject(const QVariant& value, const QString& key);

    // The stored value in the reading asked for, or the default when the key is absent or
    // its value has no such reading.
    bool obtainBOOL(const QString& key, bool defaultValue = false) const;
    int obtainInt(const QString& key, int defaultValue = 0) const;
    qint64 obtainLong(const QString& key, qint64 defaultValue = 0) const;
    float obtainFloat(const QString& key, float defaultValue = 0.0f) const;
    // The stored value's text form (a boolean as "1" or "0"); values without one (lists,
    // dictionaries) give the default.
    QString obtainString(const QString& key, const QString& defaultValue = QString()) const;
    QVariant obtainObject(const QString& key, const QVariant& defaultValue = QVariant()) const;

    int count() const;
    void remove(const QString& key);
    void clear();
    // Writes the whole content to Documents, atomically; false when the write failed, the
    // content in memory stays either way.
    bool commit();

private:
    explicit SharedPreference(const QString& fileName);
    ~SharedPreference() = default;

    // The content a store of this name starts with: its file, else the resource.
    QVariantMap readInitialContent() const;
    QVariant valueForKey(const QString& key) const;
    void setValue(const QVariant& value, const QString& key);

    const QString m_fileName;
    QVariantMap m_dictionary;
    mutable QMutex m_mutex;
};
