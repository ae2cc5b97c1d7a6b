#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// Stands in for the map kit's manager: the kit is started once with its access key and an
// optional delegate, and remembers both. The key is a secret: it is kept, never shown.
class MapManager : public QObject
{
    Q_OBJECT
public:
    explicit MapManager(QObject* parent = nullptr);

    // False for an empty key; a second start keeps the first key.
    bool start(const QString& key, QObject* generalDelegate = nullptr);
    bool isStarted() const { return m_started; }
    QString key() const { return m_key; }
    QObject* generalDelegate() const { return m_generalDelegate; }

private:
    bool m_started = false;
    QString m_key;
    QPointer<QObject> m_generalDelegate;
};
