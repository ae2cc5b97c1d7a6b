#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

// Runs the test as on a machine set to another zone (TZ), which the C library and Qt's local
// time follow at once; the machine's own setting is back afterwards.
class MachineZone
{
public:
    explicit MachineZone(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    bool m_had;
    QByteArray m_before;
};
