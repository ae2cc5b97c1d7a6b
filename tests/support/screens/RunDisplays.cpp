#include "RunDisplays.h"

#include "TestPaths.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <signal.h>

namespace
{
const char* const kRunDisplaysNames[] = {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "MOVANTA_PAYAPP_PLATFORM", "DISPLAY"};
} // namespace

RunDisplays::RunDisplays(Server server, quint16 appPort, quint16 payAppPort)
{
    for (const char* name : kRunDisplaysNames)
        m_before.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A machine with no display of its own, as the walk had.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
             "MOVANTA_PAYAPP_PLATFORM", "MOVANTA_PAYAPP_VNC_PORT"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("MOVANTA_VNC_SERVER"), server == Server::QtVnc ? "qt" : "xvnc");
    environment.insert(QStringLiteral("MOVANTA_VNC_PORT"), QString::number(appPort));
    environment.insert(QStringLiteral("MOVANTA_PAYAPP_VNC_PORT"), QString::number(payAppPort));
    QProcess script;
    script.setProcessEnvironment(environment);
    script.setWorkingDirectory(QStringLiteral(MOVANTA_SOURCE_DIR));
    script.start(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("set -euo pipefail; source tools/display.sh >/dev/null; "
                           "printf '%s\\n' \"$QT_QPA_PLATFORM\" \"$QT_SCALE_FACTOR\" \"${MOVANTA_PAYAPP_PLATFORM:-}\" "
                           "\"${DISPLAY:-}\" \"${MOVANTA_XVNC_PID:-0}\"")});
    if (!script.waitForFinished(10000) || script.exitCode() != 0)
        return;
    const QList<QByteArray> values = script.readAllStandardOutput().split('\n');
    if (values.size() < 5)
        return;
    m_xServer = values.at(4).toLongLong();
    const bool xvnc = server == Server::Xvnc;
    if (values.at(0) != (xvnc ? QByteArray("xcb") : QByteArray("vnc:size=640x1136:port=") + QByteArray::number(appPort))
        || values.at(2).isEmpty() || (xvnc && (values.at(3).isEmpty() || m_xServer <= 0)))
        return;
    for (int i = 0; i < 4; ++i) {
        if (values.at(i).isEmpty())
            qunsetenv(kRunDisplaysNames[i]);
        else
            qputenv(kRunDisplaysNames[i], values.at(i));
    }
    m_set = true;
}

RunDisplays::~RunDisplays()
{
    if (m_xServer > 0)
        ::kill(pid_t(m_xServer), SIGTERM);
    for (const auto& [name, value] : m_before) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}
