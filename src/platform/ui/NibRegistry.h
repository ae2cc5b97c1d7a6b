#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Interface files, built in code: a builder registered under a name makes the file's
// top-level objects (the caller owns them) and may fill outlets of the owner. On the tall
// screen a "-568h" builder is preferred when one is registered.
class NibRegistry
{
public:
    using Builder = std::function<QList<QObject*>(QObject* owner)>;

    static void registerNib(const QString& name, Builder builder);
    static void unregisterNib(const QString& name);
    static bool hasNib(const QString& name);

    // The builder's objects, or nothing for an unknown name.
    static QList<QObject*> loadNibNamed(const QString& name, QObject* owner = nullptr);
    // The tall-screen form of loadNibNamed, whatever the screen.
    static QList<QObject*> loadNib568HNamed(const QString& name, QObject* owner = nullptr);
    // The name loadNibNamed builds from after the tall-screen rule.
    static QString resolvedNibName(const QString& name);
    // The name with "-568h" when such a builder exists, else the name itself.
    static QString h568NibName(const QString& name);

    // The first top-level object of the named file that is a T; the others are deleted.
    template <class T> static T* firstObjectOfType(const QString& name, QObject* owner = nullptr)
    {
        T* found = nullptr;
        for (QObject* object : loadNibNamed(name, owner)) {
            if (!found && (found = dynamic_cast<T*>(object)))
                continue;
            delete object;
        }
        return found;
    }

    // The first top-level object of the named file, whatever it is; the others are deleted.
    static QObject* firstObject(const QString& name, QObject* owner = nullptr);
};
