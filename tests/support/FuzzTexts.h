#pragma once

#include <QByteArray>
#include <QList>

// Bodies a reply parser must survive: every step-th truncation of each good reply, then
// random byte strings from a fixed seed, so a failure repeats.
class FuzzTexts
{
public:
    static QList<QByteArray> mangled(const QList<QByteArray>& goodReplies, int step, int randomCount, quint32 seed);
};
