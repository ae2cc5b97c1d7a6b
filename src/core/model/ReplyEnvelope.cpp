/*
 * Reads a service reply into a map of values and a three-way verdict taken from its "success"
 * member. The decode functions are the ways in: each first decides whether the body is a JSON
 * object, and a body that fails this yields a default envelope with no values and an unknown
 * verdict. The verdict is settled once, in the constructor, while the accessors read the kept map
 * at each call and check types instead of converting, so a payload of the wrong shape comes out
 * empty.
 */
#include "core/model/ReplyEnvelope.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/JsonScanner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

// Any map makes an object here, even an empty one, which then has an unknown verdict. The "not an
// object" state comes only from the default constructor.
ReplyEnvelope::ReplyEnvelope(const QVariantMap& object)
    : m_object(object)
    , m_isObject(true)
    , m_flag(readFlag(object.value(QStringLiteral("success"))))
{
}

ReplyEnvelope::Flag ReplyEnvelope::readFlag(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? Flag::Succeeded : Flag::Refused;
    case QMetaType::QString: {
        // The match is exact: "TRUE" or "1 " with a trailing blank is neither word and ends as
        // Unknown.
        const QString text = value.toString();
        if (text == QLatin1String("1") || text == QLatin1String("true"))
            return Flag::Succeeded;
        if (text == QLatin1String("0") || text == QLatin1String("false"))
            return Flag::Refused;
        return Flag::Unknown;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // Exactly 1 or 0: a reader that rounds or truncates would take 0.5 or 1.9 for a word.
        const double number = value.toDouble();
        if (number == 1.0)
            return Flag::Succeeded;
        if (number == 0.0)
            return Flag::Refused;
        return Flag::Unknown;
    }
    default:
        return Flag::Unknown;
    }
}

ReplyEnvelope ReplyEnvelope::decode(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A valid JSON list parses without error, so the object test is needed as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ReplyEnvelope();
    return ReplyEnvelope(document.object().toVariantMap());
}

ReplyEnvelope ReplyEnvelope::decodeLenient(const QByteArray& body)
{
    return decode(escapeLineBreaksInStrings(body));
}

ReplyEnvelope ReplyEnvelope::decodeShallow(const QByteArray& body)
{
    // The same bytes count as JSON as for decode; the object's nested values are passed over.
    if (!JsonScanner::isDocument(body))
        return ReplyEnvelope();
    // The scan below stops at the last key it can read, so the whole body has to be checked as
    // JSON first; otherwise a cut reply would pass with the members before the cut.
    JsonScanner scanner(body);
    if (!scanner.enterObject())
        return ReplyEnvelope();
    QVariantMap scalars;
    QHash<QString, QByteArrayView> members;
    QByteArrayView key;
    while (scanner.nextKey(&key)) {
        const QString name = QString::fromUtf8(key);
        const JsonScanner::Kind kind = scanner.peek();
        const QByteArrayView value = scanner.skipValue();
        members.insert(name, value);
        // A repeated key reads as its last value, as the full reader takes it: a later list or
        // object takes the place of an earlier scalar.
        if (kind != JsonScanner::Kind::Object && kind != JsonScanner::Kind::Array)
            scalars.insert(name, JsonScanner(value).readScalar());
        else
            scalars.remove(name);
    }
    // Built through the constructor so that "success" is judged as in decode. Since lists and
    // dictionaries are left out of the map, dataMap(), dataList() and dataObjects() are empty on
    // this envelope even when the reply has a payload; it has to be read through
    // memberBytes("data").
    ReplyEnvelope envelope(scalars);
    envelope.m_memberBytes = members;
    return envelope;
}

QByteArray ReplyEnvelope::escapeLineBreaksInStrings(const QByteArray& body)
{
    // Works byte by byte, which suits UTF-8 because the bytes of a multi-byte character never
    // equal a quote, a backslash or a line break. A text sent as x, CR, LF, y inside quotes
    // becomes x[LEK]y, while the same CR and LF between two members leaves just the LF.
    QByteArray result;
    result.reserve(body.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (c == '\r')
            continue;
        if (inString && c == '\n') {
            result.append("[LEK]");
            escaped = false;
            continue;
        }
        result.append(c);
        // An escaped character cannot open or close a string: in \" the quote is text, but in \\"
        // the second backslash uses up the escape and the quote ends the string.
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    return result;
}

QVariant ReplyEnvelope::value(const QString& key) const
{
    return DictionaryExt::objectNull2nilForKey(m_object, key);
}

QVariantMap ReplyEnvelope::dataMap() const
{
    const QVariant payload = data();
    return payload.typeId() == QMetaType::QVariantMap ? payload.toMap() : QVariantMap();
}

QVariantList ReplyEnvelope::dataList() const
{
    const QVariant payload = data();
    return payload.typeId() == QMetaType::QVariantList ? payload.toList() : QVariantList();
}

bool ReplyEnvelope::dataIsMap() const
{
    return data().typeId() == QMetaType::QVariantMap;
}

bool ReplyEnvelope::dataIsList() const
{
    return data().typeId() == QMetaType::QVariantList;
}

QString ReplyEnvelope::text(const QString& key) const
{
    return DictionaryExt::stringForKey(m_object, key);
}

QString ReplyEnvelope::refusalText(const QString& key) const
{
    return alertText(text(key));
}

QString ReplyEnvelope::fallbackText()
{
    return QStringLiteral("抱歉，返回数据异常！");
}

QString ReplyEnvelope::alertText(const QString& words)
{
    // One visible character is enough, and the words are then returned untrimmed: " ok " stays as
    // it is, while a text of blanks and line breaks gives the fallback.
    const bool readable
        = std::any_of(words.cbegin(), words.cend(), [](QChar unit) { return unit.isPrint() && !unit.isSpace(); });
    return readable ? words : fallbackText();
}

QList<QVariantMap> ReplyEnvelope::dataObjects() const
{
    // Skipped entries leave no gap, so positions may differ from those in "data": a list of null,
    // an object and 3 gives one entry, at index 0.
    QList<QVariantMap> objects;
    for (const QVariant& entry : dataList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            objects.append(entry.toMap());
    }
    return objects;
}
