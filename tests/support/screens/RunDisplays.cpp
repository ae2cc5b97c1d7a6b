/*
 * Runs tools/display.sh in a bash child and copies the display variables it prints into this
 * process's environment, keeping the earlier values to put back on destruction. The constructor
 * reports trouble only through isSet(), so a caller must ask before counting on a display.
 * showThisProcess picks the server and the ports and turns a failure into an exit status. All this
 * has to happen before the QApplication is made, which reads its platform from the environment.
 */
#include "RunDisplays.h"

#include "TestPaths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cstdio>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The order is that of the first four values the script prints: the constructor pairs them by
// index.
const char* const kRunDisplaysNames[] = {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "MOVANTA_PAYAPP_PLATFORM", "DISPLAY"};

// A port of loopback that nothing listens on now.
quint16 freeLoopbackPort()
{
    // Binding to port 0 makes the kernel pick a free port, which getsockname reads back. The
    // result stays 0 if either call fails.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}
} // namespace

RunDisplays::RunDisplays(Server server, quint16 appPort, quint16 payAppPort)
{
    // A null value marks a name that was not set, which the destructor unsets again. This is
    // filled before any early return, so the destructor can rely on it.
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
    environment.insert(QStringLiteral("MOVANTA_KEYMAP_PROGRAM"), QStringLiteral(MOVANTA_KEYMAP_BINARY));
    QProcess script;
    script.setProcessEnvironment(environment);
    script.setWorkingDirectory(QStringLiteral(MOVANTA_SOURCE_DIR));
    // The sourced script's own output is dropped, leaving just the five printed lines to parse.
    // The ":-" defaults keep "set -u" from ending the shell on a variable that one of the servers
    // leaves unset.
    script.start(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("set -euo pipefail; source tools/display.sh >/dev/null; "
                           "printf '%s\\n' \"$QT_QPA_PLATFORM\" \"$QT_SCALE_FACTOR\" \"${MOVANTA_PAYAPP_PLATFORM:-}\" "
                           "\"${DISPLAY:-}\" \"${MOVANTA_XVNC_PID:-0}\"")});
    if (!script.waitForFinished(30000) || script.exitCode() != 0)
        return;
    const QList<QByteArray> values = script.readAllStandardOutput().split('\n');
    if (values.size() < 5)
        return;
    const bool xvnc = server == Server::Xvnc;
    // Nothing has been changed in this process yet, so an answer that does not fit the server
    // leaves the environment alone. Xvnc must also name a display and a positive process id.
    if (values.at(0) != (xvnc ? QByteArray("xcb") : QByteArray("vnc:size=640x1136:port=") + QByteArray::number(appPort))
        || values.at(2).isEmpty() || (xvnc && (values.at(3).isEmpty() || values.at(4).toLongLong() <= 0)))
        return;
    for (int i = 0; i < 4; ++i) {
        // An empty line means the script left the variable unset, and it is unset here too instead
        // of being set to nothing.
        if (values.at(i).isEmpty())
            qunsetenv(kRunDisplaysNames[i]);
        else
            qputenv(kRunDisplaysNames[i], values.at(i));
    }
    m_set = true;
}

RunDisplays::~RunDisplays()
{
    for (const auto& [name, value] : m_before) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
}

std::unique_ptr<RunDisplays> RunDisplays::showThisProcess(int* exitStatus)
{
    const bool xvnc = qgetenv("MOVANTA_TEST_DISPLAY") != "qt";
    if (xvnc && QStandardPaths::findExecutable(QStringLiteral("Xvnc")).isEmpty()) {
        // CI installs it (tools/install-deps.sh): there a missing server is a failure.
        std::fprintf(stderr, "TigerVNC's X server (Xvnc) is not installed\n");
        *exitStatus = qgetenv("CI") == "true" ? 1 : 0;
        return nullptr;
    }
    const quint16 port = freeLoopbackPort();
    auto displays = std::make_unique<RunDisplays>(xvnc ? Server::Xvnc : Server::QtVnc, port, freeLoopbackPort());
    if (!displays->isSet()) {
        std::fprintf(stderr, "tools/display.sh named no display\n");
        *exitStatus = 1;
        return nullptr;
    }
    // Set only once the display is there: TextOnScreen takes its presence as the sign to connect a
    // viewer.
    qputenv("MOVANTA_TEST_VNC_PORT", QByteArray::number(port));
    return displays;
}
