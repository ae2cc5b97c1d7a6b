#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

// The environment that points the app at a stand-in: one variable per "host.*" setting.
class StandinEnvironment
{
public:
    // Name and value of each variable, sorted by setting name.
    static QList<QPair<QString, QString>> variables(const QString& baseUrl);
    // "export MOVANTA_HOST_...=..." lines, in the same order.
    static QStringList exportLines(const QString& baseUrl);
};
