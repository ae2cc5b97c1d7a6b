/*
 * Keeps one map from names to builder functions for the whole process and runs the matching
 * builder on every load. loadNibNamed() first passes the name through the tall-screen rule, while
 * loadNib568HNamed() applies the suffix without asking the screen.
 */
#include "platform/ui/NibRegistry.h"

#include "platform/ui/UIScreen.h"

#include <QHash>

namespace
{
const QLatin1String kTallSuffix("-568h");

QHash<QString, NibRegistry::Builder>& builders()
{
    // Created on first use, so registering from another file's static initialiser works too.
    static QHash<QString, NibRegistry::Builder> registry;
    return registry;
}
} // namespace

void NibRegistry::registerNib(const QString& name, Builder builder)
{
    if (name.isEmpty() || !builder)
        return;
    // A second registration under the same name replaces the first.
    builders().insert(name, std::move(builder));
}

void NibRegistry::unregisterNib(const QString& name)
{
    builders().remove(name);
}

bool NibRegistry::hasNib(const QString& name)
{
    return builders().contains(name);
}

QList<QObject*> NibRegistry::loadNibNamed(const QString& name, QObject* owner)
{
    const auto found = builders().constFind(resolvedNibName(name));
    if (found == builders().constEnd())
        return {};
    // A copy, so a builder may register further files while it runs.
    const Builder builder = found.value();
    return builder(owner);
}

QList<QObject*> NibRegistry::loadNib568HNamed(const QString& name, QObject* owner)
{
    const auto found = builders().constFind(h568NibName(name));
    if (found == builders().constEnd())
        return {};
    const Builder builder = found.value();
    return builder(owner);
}

QString NibRegistry::resolvedNibName(const QString& name)
{
    return UIScreen::mainScreen()->isTallScreen() ? h568NibName(name) : name;
}

QString NibRegistry::h568NibName(const QString& name)
{
    // A name that already carries the suffix is kept, so it is not appended twice. "Menu" becomes
    // "Menu-568h" only if that name is registered.
    if (name.isEmpty() || name.contains(kTallSuffix))
        return name;
    const QString tall = name + kTallSuffix;
    return hasNib(tall) ? tall : name;
}

QObject* NibRegistry::firstObject(const QString& name, QObject* owner)
{
    return firstObjectOfType<QObject>(name, owner);
}
