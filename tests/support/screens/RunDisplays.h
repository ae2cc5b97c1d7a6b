#pragma once

#include "StartedPrograms.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

// The displays tools/run.sh gives the two programs on a machine without one (its
// tools/display.sh, run as run.sh runs it), set in this process's environment so that the
// programs the test starts get them as they would from run.sh; the environment is as it was
// afterwards, and whatever the script and those programs started is stopped, on every way out.
class RunDisplays
{
public:
    enum class Server {
        // TigerVNC's X server: both programs on the app's port.
        Xvnc,
        // Qt's VNC platform: the payment app on a port of its own.
        QtVnc,
    };

    RunDisplays(Server server, quint16 appPort, quint16 payAppPort);
    ~RunDisplays();
    RunDisplays(const RunDisplays&) = delete;
    RunDisplays& operator=(const RunDisplays&) = delete;

    // Whether the script ran and named the displays.
    bool isSet() const { return m_set; }

    // For a test process run with MOVANTA_TEST_DISPLAY (xvnc or qt), before its application:
    // the process shows on that display, whose VNC port MOVANTA_TEST_VNC_PORT names. Null, with
    // the process's exit status, when it cannot: without Xvnc the tests pass, except under CI.
    static std::unique_ptr<RunDisplays> showThisProcess(int* exitStatus);

private:
    // First made, last gone: it stops what the script started after the environment is back.
    StartedPrograms m_started;
    bool m_set = false;
    QList<QPair<QByteArray, QByteArray>> m_before;
};
