/*
 * Targets add themselves to one shared list as their static objects are constructed, and the
 * fuzzer or replay test then fetches them from it.
 */
#include "FuzzTarget.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// Filled while static objects are made, so it must exist before the first of them.
QList<const FuzzTarget*>& registry()
{
    static QList<const FuzzTarget*> targets;
    return targets;
}
} // namespace

// The name is the file name without folder or last suffix: "fuzz/targets/BridgeLink.cpp" gives
// "BridgeLink".
FuzzTarget::FuzzTarget(const char* sourceFile, Run run)
    : m_name(QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName())
    , m_run(run)
{
    registry().append(this);
}

void FuzzTarget::run(const QByteArray& input) const
{
    m_run(input);
}

QList<const FuzzTarget*> FuzzTarget::all()
{
    QList<const FuzzTarget*> targets = registry();
    // Static objects of different files have no fixed construction order, so sorting makes the
    // result repeatable.
    std::sort(targets.begin(), targets.end(),
        [](const FuzzTarget* left, const FuzzTarget* right) { return left->name() < right->name(); });
    return targets;
}

const FuzzTarget* FuzzTarget::find(const QString& name)
{
    for (const FuzzTarget* target : registry()) {
        // Should two targets share a name, the one registered first is returned.
        if (target->name() == name)
            return target;
    }
    return nullptr;
}

void FuzzTarget::require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz target property broken: %s\n", what);
    std::abort();
}
