#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

// One request as the stand-in saw it, detached from the HTTP server's own object so
// that handlers and the log can keep it past the connection.
struct StandinRequest {
    QByteArray method;
    QString path;
    QString rawQuery; // as sent, still percent-encoded
    QUrlQuery query;
    QByteArray body;
    QString baseUrl; // "http://127.0.0.1:PORT", for links back to the stand-in

    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    // The body read as an HTML form: "+" is a blank, values percent-decoded in UTF-8.
    QString formValue(const QString& key) const;
};
