#include "StandinReply.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

StandinReply StandinReply::json(const QJsonObject& object)
{
    return jsonText(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The text is sent unparsed, so a caller can also answer with broken JSON.
StandinReply StandinReply::jsonText(const QByteArray& text)
{
    return {200, "application/json; charset=utf-8", text, false};
}

StandinReply StandinReply::png(const QByteArray& bytes)
{
    return {200, "image/png", bytes, false};
}

StandinReply StandinReply::jpeg(const QByteArray& bytes)
{
    return {200, "image/jpeg", bytes, false};
}

QByteArray StandinReply::pngBytes(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open before the image is saved to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

StandinReply StandinReply::html(const QByteArray& text)
{
    return {200, "text/html; charset=utf-8", text, false};
}

StandinReply StandinReply::notFound()
{
    return {404, "text/plain; charset=utf-8", "not found", false};
}

StandinReply StandinReply::dropped()
{
    // Status 0 is no HTTP status: the flag marks a reply without an answer.
    return {0, QByteArray(), QByteArray(), true};
}

// A refusal still travels with status 200; the caller picks the key its message goes under.
StandinReply StandinReply::refusal(const QString& messageKey, const QString& message)
{
    return json(QJsonObject{{QStringLiteral("success"), false}, {messageKey, message}});
}
