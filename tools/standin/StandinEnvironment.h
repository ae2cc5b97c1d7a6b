#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

// The environment that points the app at a stand-in: one variable per "host.*" setting, and
// the trust of the certificate of its TLS port.
class StandinEnvironment
{
public:
    // The hosts whose requests carry the sign-in record or the user's details (the statistics
    // host: the device identifier, its position and push token; the Google geocoding and
    // directions hosts: the user's position): the app reaches them only over TLS, as its
    // settings say.
    static QStringList secureHosts();
    // Name and value of each variable, sorted by setting name, then the trust setting.
    static QList<QPair<QString, QString>> variables(const QString& baseUrl, const QString& tlsBaseUrl);
    // "export MOVANTA_HOST_...=..." lines, in the same order.
    static QStringList exportLines(const QString& baseUrl, const QString& tlsBaseUrl);
};
