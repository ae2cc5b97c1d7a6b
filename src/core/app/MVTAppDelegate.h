#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Base of the application delegate: the process-wide object container through which
// parts that know nothing of each other hand objects over.
class MVTAppDelegate : public QObject
{
    Q_OBJECT
public:
    explicit MVTAppDelegate(QObject* parent = nullptr);
    ~MVTAppDelegate() override;

    // The application's delegate when it is of this class (or a subclass), else nothing.
    static MVTAppDelegate* delegateFromApplication();

    // Storing an invalid value removes the key.
    void setObjectForKey(const QVariant& object, const QString& key);
    QVariant objectForKey(const QString& key) const;
    QVariantMap& container() { return m_container; }

private:
    QVariantMap m_container;
};
