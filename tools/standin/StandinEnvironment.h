#pragma once

#include <QStringList>

// The environment that points the app at a stand-in: one variable per "host.*" setting.
class StandinEnvironment
{
public:
    // "export MOVANTA_HOST_...=..." lines, sorted by setting name.
    static QStringList exportLines(const QString& baseUrl);
};
