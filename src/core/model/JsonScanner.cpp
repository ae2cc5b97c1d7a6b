#include "core/model/JsonScanner.h"

#include <QVariantList>
#include <QVariantMap>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool ends(char c)
{
    return c == ',' || c == ']' || c == '}' || c == ':' || isSpace(c);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits at the bytes as one UTF-16 unit, or -1.
int hex4(const char* from, const char* end)
{
    if (end - from < 4)
        return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(from[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Raw UTF-8 between escapes; a byte-order mark is a character here, not a header to drop.
void appendUtf8Run(QString& out, QByteArrayView run)
{
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    while (run.startsWith(QByteArrayView(kMark, 3))) {
        out.append(QChar(QChar::ByteOrderMark));
        run = run.sliced(3);
    }
    out.append(QString::fromUtf8(run));
}

constexpr int kMaxDepth = 1024;

// Length of the UTF-8 sequence at the bytes, or 0 when it is not a valid one (overlong
// forms, surrogates and code points beyond U+10FFFF are not).
int utf8Length(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = at[0];
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (end - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The grammar check behind isDocument, in the reading QJsonDocument::fromJson has.
class Validator
{
public:
    Validator(const char* at, const char* end)
        : m_at(reinterpret_cast<const unsigned char*>(at))
        , m_end(reinterpret_cast<const unsigned char*>(end))
    {
    }

    bool document()
    {
        if (m_end - m_at >= 3 && m_at[0] == 0xEF && m_at[1] == 0xBB && m_at[2] == 0xBF)
            m_at += 3;
        space();
        if (m_at >= m_end || (*m_at != '{' && *m_at != '['))
            return false;
        if (!value(0))
            return false;
        space();
        return m_at == m_end;
    }

private:
    void space()
    {
        while (m_at < m_end && isSpace(char(*m_at)))
            ++m_at;
    }

    bool value(int depth)
    {
        space();
        if (m_at >= m_end)
            return false;
        switch (*m_at) {
        case '{':
            return container(depth + 1, '}', true);
        case '[':
            return container(depth + 1, ']', false);
        case '"':
            return string();
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

    bool container(int depth, unsigned char close, bool keyed)
    {
        if (depth > kMaxDepth)
            return false;
        ++m_at;
        space();
        if (m_at < m_end && *m_at == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            if (keyed) {
                space();
                if (m_at >= m_end || *m_at != '"' || !string())
                    return false;
                space();
                if (m_at >= m_end || *m_at != ':')
                    return false;
                ++m_at;
            }
            if (!value(depth))
                return false;
            space();
            if (m_at >= m_end)
                return false;
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at != close)
                return false;
            ++m_at;
            return true;
        }
    }

    bool string()
    {
        ++m_at;
        while (m_at < m_end) {
            const unsigned char c = *m_at;
            // Texts are mostly plain characters or three-byte sequences (Chinese): both are
            // checked here, the rarer forms by utf8Length.
            if (c >= 0x80) {
                if (!sequence())
                    return false;
                continue;
            }
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (++m_at >= m_end)
                    return false;
                if (*m_at == 'u') {
                    if (m_end - m_at < 5)
                        return false;
                    for (int i = 1; i <= 4; ++i) {
                        if (hexDigit(char(m_at[i])) < 0)
                            return false;
                    }
                    m_at += 5;
                    continue;
                }
                // Any other escaped byte stands for itself, as Qt reads it.
                ++m_at;
                continue;
            }
            ++m_at;
        }
        return false;
    }

    // The UTF-8 sequence at the position, passed; false when it is not a valid one.
    bool sequence()
    {
        const unsigned char lead = *m_at;
        if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && m_end - m_at >= 3 && (m_at[1] & 0xC0) == 0x80
            && (m_at[2] & 0xC0) == 0x80) {
            // Neither an overlong form (0xE0) nor a surrogate (0xED) starts with these leads.
            m_at += 3;
            return true;
        }
        const int length = utf8Length(m_at, m_end);
        m_at += length;
        return length != 0;
    }

    bool literal(const char* word)
    {
        const size_t length = std::strlen(word);
        if (size_t(m_end - m_at) < length || std::memcmp(m_at, word, length) != 0)
            return false;
        m_at += length;
        return true;
    }

    bool number()
    {
        const unsigned char* start = m_at;
        const auto digits = [this] {
            while (m_at < m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
        };
        if (m_at < m_end && *m_at == '-')
            ++m_at;
        if (m_at < m_end && *m_at == '0')
            ++m_at;
        else
            digits();
        if (m_at < m_end && *m_at == '.') {
            ++m_at;
            digits();
        }
        if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at < m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            digits();
        }
        // The span must read as a finite number: "-", "1e" and "1e-400" do not.
        const auto* first = reinterpret_cast<const char*>(start);
        const auto* last = reinterpret_cast<const char*>(m_at);
        double number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        return first != last && error == std::errc() && end == last && std::isfinite(number);
    }

    const unsigned char* m_at;
    const unsigned char* m_end;
};

} // namespace

bool JsonScanner::isDocument(QByteArrayView bytes)
{
    return Validator(bytes.data(), bytes.data() + bytes.size()).document();
}

QVariant JsonScanner::numberFrom(QByteArrayView text)
{
    // A whole number within 64 bits is read exactly: through a double, an identifier past 2^53
    // would come back as a neighbour.
    qint64 whole = 0;
    const auto [wholeEnd, wholeError] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (wholeError == std::errc() && wholeEnd == text.data() + text.size())
        return QVariant(whole);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return QVariant();
    // Whole values within 64 bits are integers, as QJsonDocument keeps them.
    if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return QVariant(qint64(value));
    return QVariant(value);
}

JsonScanner::JsonScanner(QByteArrayView bytes)
    : m_at(bytes.data())
    , m_end(bytes.data() + bytes.size())
{
    if (!m_at)
        m_end = m_at;
    // A byte-order mark before the value, as QJsonDocument allows.
    if (m_end - m_at >= 3 && QByteArrayView(m_at, 3) == "\xEF\xBB\xBF")
        m_at += 3;
}

void JsonScanner::skipSpace()
{
    while (m_at < m_end && isSpace(*m_at))
        ++m_at;
}

bool JsonScanner::take(char expected)
{
    skipSpace();
    if (m_at < m_end && *m_at == expected) {
        ++m_at;
        return true;
    }
    return false;
}

JsonScanner::Kind JsonScanner::peek()
{
    skipSpace();
    if (m_at >= m_end)
        return Kind::End;
    switch (*m_at) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
        return Kind::True;
    case 'f':
        return Kind::False;
    case 'n':
        return Kind::Null;
    default:
        // The JSON reader also takes a number that starts at its point (".5", "-.5").
        return (*m_at == '-' || *m_at == '.' || (*m_at >= '0' && *m_at <= '9')) ? Kind::Number : Kind::Invalid;
    }
}

QByteArrayView JsonScanner::stringBytes()
{
    const char* start = m_at;
    ++m_at;
    // The closing quote is the first one not escaped: after an even run of backslashes.
    while (m_at < m_end) {
        const auto* quote = static_cast<const char*>(std::memchr(m_at, '"', size_t(m_end - m_at)));
        if (!quote) {
            m_at = m_end;
            break;
        }
        const char* back = quote;
        while (back > start + 1 && back[-1] == '\\')
            --back;
        m_at = quote + 1;
        if ((quote - back) % 2 == 0)
            break;
    }
    return QByteArrayView(start, m_at - start);
}

QByteArrayView JsonScanner::skipValue()
{
    skipSpace();
    const char* start = m_at;
    if (m_at >= m_end)
        return QByteArrayView();
    if (*m_at == '"')
        return stringBytes();
    if (*m_at == '{' || *m_at == '[') {
        // Counted rather than recursed, so no nesting depth can exhaust the stack.
        qsizetype depth = 0;
        while (m_at < m_end) {
            const char c = *m_at;
            if (c == '"') {
                stringBytes();
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                break;
        }
        return QByteArrayView(start, m_at - start);
    }
    while (m_at < m_end && !ends(*m_at))
        ++m_at;
    // Always move on, so that a stray separator cannot hold a reader in place.
    if (m_at == start)
        ++m_at;
    return QByteArrayView(start, m_at - start);
}

bool JsonScanner::enterObject()
{
    if (peek() != Kind::Object) {
        skipValue();
        return false;
    }
    ++m_at;
    return true;
}

bool JsonScanner::nextKey(QByteArrayView* key)
{
    take(',');
    skipSpace();
    if (m_at >= m_end)
        return false;
    if (*m_at != '"') {
        // "}" ends the object; anything else is not a key, and ends the reading too.
        if (*m_at == '}')
            ++m_at;
        else
            m_at = m_end;
        return false;
    }
    const QByteArrayView quoted = stringBytes();
    if (quoted.contains('\\')) {
        m_key = decodeUtf8(quoted);
        *key = m_key;
    } else {
        *key = quoted.size() >= 2 ? quoted.sliced(1, quoted.size() - 2) : QByteArrayView();
    }
    take(':');
    return true;
}

bool JsonScanner::enterArray()
{
    if (peek() != Kind::Array) {
        skipValue();
        return false;
    }
    ++m_at;
    return true;
}

bool JsonScanner::nextElement()
{
    take(',');
    skipSpace();
    if (m_at >= m_end)
        return false;
    if (*m_at == ']' || *m_at == '}') {
        ++m_at;
        return false;
    }
    return true;
}

QString JsonScanner::readString()
{
    if (peek() != Kind::String) {
        skipValue();
        return QString();
    }
    return decodeString(stringBytes());
}

QVariant JsonScanner::readScalar()
{
    switch (peek()) {
    case Kind::String:
        return decodeString(stringBytes());
    case Kind::Number:
        return numberFrom(skipValue());
    case Kind::True:
        return skipValue() == "true" ? QVariant(true) : QVariant();
    case Kind::False:
        return skipValue() == "false" ? QVariant(false) : QVariant();
    case Kind::Null:
        return skipValue() == "null" ? QVariant::fromValue(nullptr) : QVariant();
    default:
        skipValue();
        return QVariant();
    }
}

QVariant JsonScanner::readValue()
{
    switch (peek()) {
    case Kind::Object: {
        QVariantMap object;
        enterObject();
        QByteArrayView key;
        const char* before = m_at;
        while (nextKey(&key)) {
            QString name;
            if (!key.isEmpty() && key.data() == m_key.constData()) {
                // An escaped key is read again from its text: the UTF-8 bytes nextKey hands
                // out cannot carry the lone surrogate of an escape, which Qt's reader keeps.
                JsonScanner text(QByteArrayView(before, m_end - before));
                text.take(',');
                text.skipSpace();
                name = decodeString(text.stringBytes());
            } else {
                name = keyName(key);
            }
            object.insert(name, readValue());
            before = m_at;
        }
        return object;
    }
    case Kind::Array: {
        QVariantList array;
        enterArray();
        while (nextElement())
            array.append(readValue());
        return array;
    }
    default:
        return readScalar();
    }
}

QString JsonScanner::keyName(QByteArrayView key)
{
    for (const auto& [bytes, name] : m_names) {
        if (bytes == key)
            return name;
    }
    QString name = QString::fromUtf8(key);
    if (m_names.size() < kKeptNames)
        m_names.append({QByteArray(key.data(), key.size()), name});
    return name;
}

QByteArrayView JsonScanner::member(QByteArrayView object, QByteArrayView key)
{
    JsonScanner scanner(object);
    QByteArrayView found;
    QByteArrayView name;
    if (scanner.enterObject()) {
        while (scanner.nextKey(&name)) {
            // The key is only valid until the next call, which skipping the value is not.
            const bool wanted = name == key;
            const QByteArrayView value = scanner.skipValue();
            if (wanted)
                found = value;
        }
    }
    return found;
}

std::optional<double> JsonScanner::readNumber()
{
    if (peek() != Kind::Number)
        return std::nullopt;
    const QByteArrayView text = skipValue();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

QString JsonScanner::decodeString(QByteArrayView quoted)
{
    if (!quoted.contains('\\'))
        return QString::fromUtf8(quoted.size() >= 2 ? quoted.sliced(1, quoted.size() - 2) : QByteArrayView());
    // With escapes, Qt's JSON reader keeps every character as written, a byte-order mark at the
    // text's start and the lone surrogate of an escape included; the envelope read from these
    // bytes must read what a document reads.
    QString out;
    out.reserve(quoted.size());
    const char* at = quoted.data() + 1;
    const char* end = quoted.data() + quoted.size() - (quoted.size() >= 2 && quoted.back() == '"' ? 1 : 0);
    while (at < end) {
        if (*at != '\\') {
            const char* run = at;
            while (at < end && *at != '\\')
                ++at;
            appendUtf8Run(out, QByteArrayView(run, at - run));
            continue;
        }
        if (++at >= end)
            break;
        const char escaped = *at++;
        switch (escaped) {
        case 'b':
            out.append(QLatin1Char('\b'));
            break;
        case 'f':
            out.append(QLatin1Char('\f'));
            break;
        case 'n':
            out.append(QLatin1Char('\n'));
            break;
        case 'r':
            out.append(QLatin1Char('\r'));
            break;
        case 't':
            out.append(QLatin1Char('\t'));
            break;
        case 'u': {
            const int unit = hex4(at, end);
            if (unit < 0) {
                out.append(QChar(QChar::ReplacementCharacter));
                break;
            }
            at += 4;
            out.append(QChar(char16_t(unit)));
            break;
        }
        default:
            // Any other escaped byte is the character of that value, as Qt reads it.
            out.append(QChar(char16_t(quint8(escaped))));
            break;
        }
    }
    return out;
}

QByteArray JsonScanner::decodeUtf8(QByteArrayView quoted)
{
    return decodeString(quoted).toUtf8();
}
