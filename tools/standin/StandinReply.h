#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

class QImage;

// What the stand-in answers to one request; a dropped reply closes the connection
// without a word, as a broken network would.
struct StandinReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    bool drop = false;
    // Further headers (a session cookie), and a wait of the endpoint's own on top of the
    // configured one (a slow search).
    QList<QPair<QByteArray, QByteArray>> headers = {};
    int delayMs = 0;

    static StandinReply json(const QJsonObject& object);
    static StandinReply jsonText(const QByteArray& text);
    static StandinReply png(const QByteArray& bytes);
    static StandinReply jpeg(const QByteArray& bytes);
    // The image as PNG file bytes, for the pictures the stand-in draws.
    static QByteArray pngBytes(const QImage& image);
    static StandinReply html(const QByteArray& text);
    static StandinReply notFound();
    static StandinReply dropped();
    // "success" false with a Chinese message under the key the endpoint's clients read.
    static StandinReply refusal(const QString& messageKey, const QString& message);
};
