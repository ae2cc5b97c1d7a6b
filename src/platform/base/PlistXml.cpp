#include "platform/base/PlistXml.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace
{

QVariant integerFrom(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (ok) {
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(value));
        return QVariant(value);
    }
    // Written by tools that keep unsigned values apart: beyond the signed range only.
    const qulonglong unsignedValue = text.toULongLong(&ok, 10);
    if (ok)
        return QVariant(unsignedValue);
    // Hexadecimal and octal forms, which some writers use.
    const qlonglong other = text.toLongLong(&ok, 0);
    return ok ? QVariant(other) : QVariant();
}

QVariant realFrom(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("nan"))
        return QVariant(std::numeric_limits<double>::quiet_NaN());
    if (lower == QLatin1String("+infinity") || lower == QLatin1String("infinity") || lower == QLatin1String("inf"))
        return QVariant(std::numeric_limits<double>::infinity());
    if (lower == QLatin1String("-infinity") || lower == QLatin1String("-inf"))
        return QVariant(-std::numeric_limits<double>::infinity());
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

QVariant dateFrom(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)(?:\\.(\\d+))?Z$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QVariant();
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!day.isValid() || !time.isValid())
        return QVariant();
    const QString fraction = match.captured(7);
    const qint64 ms = fraction.isEmpty() ? 0 : std::llround((QStringLiteral("0.") + fraction).toDouble() * 1000.0);
    return QVariant(QDateTime(day, time, QTimeZone::utc()).addMSecs(ms));
}

QString dateText(const QDateTime& value)
{
    const QDateTime utc = value.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // Whole seconds, as the format has them and its common readers expect; the
    // fraction is dropped rather than rounded so a date never moves forward.
    const QString text = QString::asprintf(
        "%04d-%02d-%02dT%02d:%02d:%02d", day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
    return text + QLatin1Char('Z');
}

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An element's text up to its end element, as readElementText gives it, but a reference to an
// entity other than XML's own five (which the reader resolves itself, as it does character
// references) makes the file unreadable instead of vanishing from the text: our writer names
// none, and one declared could expand a small file a thousandfold.
QString readText(QXmlStreamReader& xml)
{
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EntityReference:
            xml.raiseError(QStringLiteral("an entity the format does not define"));
            return QString();
        default:
            if (!xml.hasError())
                xml.raiseError(QStringLiteral("expected the element's text"));
            return QString();
        }
    }
    return QString();
}

// QXmlStreamReader reads a tag whole in one step and checks each of its attributes against every
// earlier one: a tag of many takes time that grows with the square of their number. A plist needs
// one (the plist's version), which is all our writer writes and all the resources hold, so a file
// with more is damaged, told by one pass over its bytes before any reader is made.
constexpr int kMaxAttributes = 1;

qsizetype indexPast(QByteArrayView data, qsizetype from, QByteArrayView end)
{
    const qsizetype at = data.indexOf(end, from);
    return at < 0 ? data.size() : at + end.size();
}

// Whether the byte belongs to a quoted text: its opening quote, what it holds or its closing one.
bool isQuoted(char c, char& quote)
{
    if (quote) {
        if (c == quote)
            quote = 0;
        return true;
    }
    if (c != '"' && c != '\'')
        return false;
    quote = c;
    return true;
}

// Just past a declaration (a DOCTYPE), whose quoted texts and bracketed part may hold '>'.
qsizetype indexPastDeclaration(QByteArrayView data, qsizetype from)
{
    char quote = 0;
    int depth = 0;
    for (qsizetype at = from; at < data.size(); ++at) {
        const char c = data[at];
        if (isQuoted(c, quote))
            continue;
        if (c == '[') {
            ++depth;
        } else if (c == ']' && depth > 0) {
            --depth;
        } else if (c == '<' && depth > 0 && data.sliced(at).startsWith("<!--")) {
            at = indexPast(data, at + 4, "-->") - 1;
        } else if (c == '<' && depth > 0 && data.sliced(at).startsWith("<?")) {
            at = indexPast(data, at + 2, "?>") - 1;
        } else if (c == '>' && depth == 0) {
            return at + 1;
        }
    }
    return data.size();
}

// The attributes of every tag, counted up to one past the most a file may hold: each is a '='
// outside quotes, where a quoted value may hold '>'. Comments, processing instructions (the XML
// declaration's pseudo-attributes), character data and declarations hold none.
bool holdsTooManyAttributes(QByteArrayView data)
{
    int count = 0;
    qsizetype at = 0;
    while ((at = data.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = data.sliced(at);
        if (rest.startsWith("<!--")) {
            at = indexPast(data, at + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = indexPast(data, at + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            at = indexPast(data, at + 2, "?>");
        } else if (rest.startsWith("<!")) {
            at = indexPastDeclaration(data, at + 2);
        } else {
            char quote = 0;
            for (++at; at < data.size(); ++at) {
                const char c = data[at];
                if (isQuoted(c, quote))
                    continue;
                if (c == '=') {
                    if (++count > kMaxAttributes)
                        return true;
                } else if (c == '>') {
                    break;
                }
            }
        }
    }
    return false;
}

// Moves to the first element of the file. A document type that declares an entity makes it
// unreadable: our writer's names only the format.
bool readRootElement(QXmlStreamReader& xml)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(u"<!ENTITY"))
                return false;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndElement:
            return false;
        default:
            break;
        }
    }
    return false;
}

// Reads the value whose start element the reader stands on, up to its end element.
QVariant readValue(QXmlStreamReader& xml, int depth)
{
    if (depth > PlistXml::kMaxDepth) {
        xml.raiseError(QStringLiteral("nested too deeply"));
        return QVariant();
    }
    const QStringView name = xml.name();
    if (name == u"dict") {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"key") {
                xml.raiseError(QStringLiteral("a dictionary entry without its key"));
                return QVariant();
            }
            const QString key = readText(xml);
            if (xml.hasError())
                return QVariant();
            if (!xml.readNextStartElement()) {
                xml.raiseError(QStringLiteral("a key without its value"));
                return QVariant();
            }
            const QVariant value = readValue(xml, depth + 1);
            if (xml.hasError())
                return QVariant();
            map.insert(key, value);
        }
        return xml.hasError() ? QVariant() : QVariant(map);
    }
    if (name == u"array") {
        QVariantList list;
        while (xml.readNextStartElement()) {
            const QVariant value = readValue(xml, depth + 1);
            if (xml.hasError())
                return QVariant();
            list.append(value);
        }
        return xml.hasError() ? QVariant() : QVariant(list);
    }
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        xml.skipCurrentElement();
        return QVariant(value);
    }
    QVariant value;
    const QString elementName = name.toString();
    const QString text = readText(xml);
    if (xml.hasError())
        return QVariant();
    if (elementName == QLatin1String("string"))
        value = QVariant(text);
    else if (elementName == QLatin1String("integer"))
        value = integerFrom(text.trimmed());
    else if (elementName == QLatin1String("real"))
        value = realFrom(text.trimmed());
    else if (elementName == QLatin1String("date"))
        value = dateFrom(text.trimmed());
    else if (elementName == QLatin1String("data"))
        value = QVariant(QByteArray::fromBase64(text.toLatin1()));
    if (!value.isValid() && !xml.hasError())
        xml.raiseError(QStringLiteral("not a property-list value: ") + elementName);
    return value;
}

// A text element that reads back as written: a carriage return goes as a character reference,
// since a reader turns a raw one (and a raw CR LF) into a line feed.
void writeTextElement(QXmlStreamWriter& xml, const QString& name, const QString& text)
{
    xml.writeStartElement(name);
    const QStringList pieces = PlistXml::storedText(text).split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        xml.writeCharacters(pieces.at(i));
    }
    xml.writeEndElement();
}

bool isSigned(int type)
{
    return type == QMetaType::Int || type == QMetaType::Long || type == QMetaType::LongLong || type == QMetaType::Short
        || type == QMetaType::Char || type == QMetaType::SChar;
}

bool isUnsigned(int type)
{
    return type == QMetaType::UInt || type == QMetaType::ULong || type == QMetaType::ULongLong
        || type == QMetaType::UShort || type == QMetaType::UChar;
}

bool isMap(int type)
{
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
}

bool isList(int type)
{
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

// Values with no plist form (invalid, null, an invalid date) are left out when writing.
bool hasPlistForm(const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool || isSigned(type) || isUnsigned(type) || type == QMetaType::Double
        || type == QMetaType::Float || type == QMetaType::QString || type == QMetaType::QByteArray || isMap(type)
        || isList(type))
        return true;
    if (type == QMetaType::QDateTime)
        return value.toDateTime().isValid();
    return value.isValid() && !value.isNull() && value.canConvert<QString>();
}

// A value deeper than a plist may nest has no plist form: written, the file would be unreadable.
bool isWritableAt(const QVariant& value, int depth)
{
    return depth <= PlistXml::kMaxDepth && hasPlistForm(value);
}

void writeValue(QXmlStreamWriter& xml, const QVariant& value, int depth)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool) {
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (isSigned(type)) {
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
    } else if (isUnsigned(type)) {
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toULongLong()));
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        xml.writeTextElement(QStringLiteral("real"), realText(value.toDouble()));
    } else if (type == QMetaType::QByteArray) {
        xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
    } else if (type == QMetaType::QDateTime) {
        xml.writeTextElement(QStringLiteral("date"), dateText(value.toDateTime()));
    } else if (isMap(type)) {
        xml.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!isWritableAt(it.value(), depth + 1))
                continue;
            writeTextElement(xml, QStringLiteral("key"), it.key());
            writeValue(xml, it.value(), depth + 1);
        }
        xml.writeEndElement();
    } else if (isList(type)) {
        xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant& element : value.toList()) {
            if (isWritableAt(element, depth + 1))
                writeValue(xml, element, depth + 1);
        }
        xml.writeEndElement();
    } else {
        writeTextElement(xml, QStringLiteral("string"), value.toString());
    }
}

} // namespace

QVariant PlistXml::read(const QByteArray& data)
{
    if (holdsTooManyAttributes(data))
        return QVariant();
    QXmlStreamReader xml(data);
    if (!readRootElement(xml) || xml.name() != u"plist")
        return QVariant();
    if (!xml.readNextStartElement())
        return QVariant();
    const QVariant value = readValue(xml, 0);
    // Nothing but the end of the plist may follow.
    if (xml.hasError() || xml.readNextStartElement() || xml.hasError())
        return QVariant();
    return value;
}

QByteArray PlistXml::write(const QVariant& value)
{
    if (!hasPlistForm(value))
        return QByteArray();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(xml, value, 0);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// A text as XML can carry it, so that the file reads back at all: it ends at its first NUL, as
// in the binary form, and loses the characters XML 1.0 has no place for (other control
// characters, U+FFFE, U+FFFF, halves of surrogate pairs). A single one of them would make the
// whole file unreadable, and a store that cannot read its file starts empty.
QString PlistXml::storedText(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    const QString cut = nul < 0 ? text : text.left(nul);
    QString out;
    out.reserve(cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut.at(i);
        if (c.isHighSurrogate() && i + 1 < cut.size() && cut.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(cut.at(++i));
            continue;
        }
        const char16_t code = c.unicode();
        const bool allowed = (code >= 0x20 || code == 0x9 || code == 0xA || code == 0xD) && !c.isSurrogate()
            && code != 0xFFFE && code != 0xFFFF;
        if (allowed)
            out.append(c);
    }
    return out;
}
