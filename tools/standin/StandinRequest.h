#pragma once

#include <QByteArray>
#include <QMap>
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
    QMap<QByteArray, QByteArray> headers; // lower-case names
    int cookieHeaders = 0; // how many "cookie" headers came, which the map folds into one
    QString baseUrl; // "http://127.0.0.1:PORT" (https on the TLS port), for links back to the stand-in

    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    // The body read as an HTML form: "+" is a blank, values percent-decoded in UTF-8.
    QString formValue(const QString& key) const;
};
