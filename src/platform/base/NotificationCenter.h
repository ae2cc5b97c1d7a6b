#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// Named notifications within the process ("MVTUserCityDidLocated", the memory warning, ...).
// An observer is tied to a QObject and is dropped when that object goes away.
class NotificationCenter
{
public:
    using Handler = std::function<void(const QVariant& object, const QVariantMap& userInfo)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;
    ~NotificationCenter();

    static NotificationCenter& defaultCenter();

    void addObserver(QObject* observer, const QString& name, Handler handler);
    void removeObserver(QObject* observer, const QString& name = QString());
    void postNotificationName(
        const QString& name, const QVariant& object = QVariant(), const QVariantMap& userInfo = QVariantMap());
    int observerCount(const QString& name) const;

    static const char* const kMemoryWarning;

private:
    void dropGoneObservers();

    struct Entry {
        QPointer<QObject> observer;
        QString name;
        Handler handler;
    };
    std::vector<Entry> m_entries;
    // Watches on observers' ends, cut when the centre goes first (the default one at exit).
    struct Watch {
        QPointer<QObject> observer;
        QMetaObject::Connection connection;
    };
    std::vector<Watch> m_watches;
};
