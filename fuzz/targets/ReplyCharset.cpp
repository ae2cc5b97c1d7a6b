// A reply's text in the charset its Content-Type names: the first line of the input is the
// header's value, the rest the body.
// fuzz-tokens: text/plain text/html application/json ; charset= CHARSET= x-charset= " utf-8 UTF-8 utf8 utf-16 utf-16le utf-16be utf-32 utf-32le utf-32be iso-8859-1 latin1 locale gbk
// fuzz-seed: text text/plain; charset=utf-8\n{"success":true,"text":"中文"}
// fuzz-seed: text text/html; charset="ISO-8859-1"; q=1\ncaf\xe9
// fuzz-seed: text text/plain;charset=utf-16be\n\x00h\x00i
// fuzz-seed: text text/plain; x-charset=utf-32\nhi

#include "FuzzTarget.h"

#include "platform/net/HttpRequest.h"

#include <algorithm>

namespace
{
const FuzzTarget replyCharsetTarget(__FILE__, [](const QByteArray& input) {
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const QString text = HttpRequest::decodeText(body, contentType);
    if (!contentType.toLower().contains("charset"))
        FuzzTarget::require(text == QString::fromUtf8(body), "a body with no charset named reads as UTF-8");
    // Every charset Qt knows reads plain ASCII as itself but the wide ones.
    const bool ascii = std::all_of(body.begin(), body.end(), [](char c) { return c > 0; });
    QByteArray named = contentType.toLower();
    named.replace('-', "").replace('_', "");
    if (ascii && !named.contains("utf16") && !named.contains("utf32"))
        FuzzTarget::require(text == QString::fromLatin1(body), "plain ASCII reads as itself");
});
} // namespace
