/*
 * Marks child processes through an environment variable and later finds them by scanning /proc.
 * The constructor puts a unique mark into this process's environment, which programs started
 * afterwards inherit; the destructor puts the earlier value back, then stops whatever still
 * carries the mark.
 */
#include "StartedPrograms.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace
{
const char kStartedProgramsVariable[] = "MOVANTA_RUN_MARK";
} // namespace

StartedPrograms::StartedPrograms()
{
    static int made = 0;
    m_before = qgetenv(kStartedProgramsVariable);
    m_mark = "test." + QByteArray::number(QCoreApplication::applicationPid()) + '.' + QByteArray::number(++made);
    qputenv(kStartedProgramsVariable, m_mark);
}

StartedPrograms::~StartedPrograms()
{
    // Null means the variable was not set before, so it is removed, not left empty.
    if (m_before.isNull())
        qunsetenv(kStartedProgramsVariable);
    else
        qputenv(kStartedProgramsVariable, m_before);
    stopAll();
}

QList<qint64> StartedPrograms::running() const
{
    // Compared as a whole entry, so a mark ending in ".1" does not match one ending in ".12".
    const QByteArray entry = QByteArray(kStartedProgramsVariable) + '=' + m_mark;
    const qint64 self = QCoreApplication::applicationPid();
    QList<qint64> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& name : pids) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number || pid == self)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(name));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(entry))
            found.append(pid);
    }
    return found;
}

void StartedPrograms::stopAll() const
{
    // Three seconds to end in good order (an X server takes its lock files away), then no choice.
    QDeadlineTimer gentle(3000);
    QDeadlineTimer deadline(5000);
    // The list is read anew each round, so SIGTERM repeats for 3 seconds and SIGKILL until 5, when
    // the loop gives up.
    for (QList<qint64> left = running(); !left.isEmpty() && !deadline.hasExpired(); left = running()) {
        for (const qint64 pid : left)
            ::kill(pid_t(pid), gentle.hasExpired() ? SIGKILL : SIGTERM);
        QThread::msleep(50);
    }
}
