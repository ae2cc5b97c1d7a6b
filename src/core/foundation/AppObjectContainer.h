#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The process-wide object container of the application delegate, through which parts that
// know nothing of each other hand objects over. The delegate owns it; models, which may not
// know the delegate, reach it through `current`, which is nothing while no delegate exists.
class AppObjectContainer
{
public:
    AppObjectContainer();
    ~AppObjectContainer();
    AppObjectContainer(const AppObjectContainer&) = delete;
    AppObjectContainer& operator=(const AppObjectContainer&) = delete;

    // The container of the living application delegate, or nothing.
    static AppObjectContainer* current();

    // Storing an invalid or null value removes the key.
    void setObjectForKey(const QVariant& object, const QString& key);
    QVariant objectForKey(const QString& key) const;
    QVariantMap& container() { return m_objects; }

private:
    QVariantMap m_objects;
};
