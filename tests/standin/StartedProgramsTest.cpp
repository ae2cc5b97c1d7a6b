#include "StartedPrograms.h"

#include "TestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{
// Gone, or ended and waiting only to be reaped by whoever adopted it.
bool startedProgramGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

qint64 startDetached()
{
    qint64 pid = 0;
    return QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("600")}, QString(), &pid) ? pid : 0;
}
} // namespace

// A program started detached, as the app starts the payment app, outlives whoever started it:
// the scope it was started in stops it, and a scope within stops only its own.
TEST(StartedProgramsTest, WhatWasStartedDetachedInAScopeIsStoppedWithIt)
{
    qint64 outer = 0;
    qint64 inner = 0;
    {
        StartedPrograms started;
        outer = startDetached();
        ASSERT_NE(outer, 0);
        {
            StartedPrograms within;
            inner = startDetached();
            ASSERT_NE(inner, 0);
            ASSERT_TRUE(TestSupport::waitUntil([&] { return within.running() == QList<qint64>{inner}; }));
        }
        EXPECT_TRUE(startedProgramGone(inner));
        EXPECT_FALSE(startedProgramGone(outer));
        EXPECT_EQ(started.running(), QList<qint64>{outer});
    }
    EXPECT_TRUE(startedProgramGone(outer));
}
