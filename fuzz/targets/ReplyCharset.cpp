// A reply's text in the charset its Content-Type names: the first line of the input is the
// header's value, the rest the body.
// fuzz-tokens: text/plain text/html application/json ; charset= CHARSET= x-charset= " utf-8 UTF-8 utf8 utf-16 utf-16le utf-16be utf-32 utf-32le utf-32be iso-8859-1 latin1 locale gbk
// fuzz-seed: text text/plain; charset=utf-8\n{"success":true,"text":"中文"}
// fuzz-seed: text text/html; charset="ISO-8859-1"; q=1\ncaf\xe9
// fuzz-seed: text text/plain;charset=utf-16be\n\x00h\x00i
// fuzz-seed: text text/plain; x-charset=utf-32\nhi

#include "FuzzTarget.h"

#include "platform/net/HttpRequest.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace
{
const FuzzTarget replyCharsetTarget(__FILE__, [](const QByteArray& input) {
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const QString text = HttpRequest::decodeText(body, contentType);
    const QByteArray charset = HttpRequest::charsetOf(contentType);
    if (charset.isEmpty() || !QStringDecoder(charset.constData()).isValid())
        FuzzTarget::require(text == QString::fromUtf8(body), "a body with no known charset named reads as UTF-8");
    // Qt's own encodings read plain ASCII as itself but the wide ones. The further charsets Qt
    // decodes through ICU need not: UTF-7 shifts at "+", UCS-2 is wide, EBCDIC moves the letters.
    const bool ascii = std::all_of(body.begin(), body.end(), [](char c) { return c > 0; });
    const std::optional<QStringConverter::Encoding> own = QStringConverter::encodingForName(charset.constData());
    const bool wide
        = own && *own != QStringConverter::Utf8 && *own != QStringConverter::Latin1 && *own != QStringConverter::System;
    if (ascii && (charset.isEmpty() || (own && !wide)))
        FuzzTarget::require(text == QString::fromLatin1(body), "plain ASCII reads as itself");
});
} // namespace
