#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The envelope the service's JSON replies come in: an object whose "success" decides the
// outcome, with the payload under "data" and the server's text under "text" (or the key the
// endpoint uses). Every model reads its reply through it, so bad replies (not JSON, HTML, a
// list, null values) are turned down the same way everywhere.
class ReplyEnvelope
{
public:
    // What the service's "success" says. One reading for every endpoint: 1, true, "1" and
    // "true" succeed; 0, false, "0" and "false" refuse; anything else (missing, null, 2, "yes",
    // a list) says neither, and a submission answered so may have been booked.
    enum class Flag { Succeeded, Refused, Unknown };
    static Flag readFlag(const QVariant& value);

    ReplyEnvelope() = default;
    explicit ReplyEnvelope(const QVariantMap& object);

    // The body read as a JSON object; anything else gives an envelope that is no object and
    // has not succeeded.
    static ReplyEnvelope decode(const QByteArray& body);
    // The same after the line breaks inside its strings are written as "[LEK]" and carriage
    // returns dropped, for endpoints that send raw line breaks inside texts.
    static ReplyEnvelope decodeLenient(const QByteArray& body);
    // Raw line feeds inside JSON strings become "[LEK]"; those between tokens stay.
    static QByteArray escapeLineBreaksInStrings(const QByteArray& body);
    // For large replies: the body counts as JSON exactly where decode takes it, but it is
    // checked without building a document, and only the object's texts, numbers, booleans
    // and nulls become the envelope (so "success" and the texts read as above); its lists
    // and dictionaries are left to the caller (JsonScanner), as a document of thousands of
    // records costs more to build and look through than the records themselves.
    static ReplyEnvelope decodeShallow(const QByteArray& body);
    // After decodeShallow: the bytes of a top-level member's value, of its last occurrence, as
    // JsonScanner::member finds them without reading the body once more; empty when there is
    // none. They point into the body, which must outlive them.
    QByteArrayView memberBytes(const QString& key) const { return m_memberBytes.value(key); }

    // The body was a JSON object.
    bool isObject() const { return m_isObject; }
    // "success" says succeeded or refused; false when it says neither (see Flag).
    bool hasSuccess() const { return m_flag != Flag::Unknown; }
    bool succeeded() const { return m_flag == Flag::Succeeded; }
    bool refused() const { return m_flag == Flag::Refused; }
    Flag flag() const { return m_flag; }

    const QVariantMap& object() const { return m_object; }
    // The value under the key; absent for null and for an empty list.
    QVariant value(const QString& key) const;
    // "data" as the value(), and as a dictionary or a list (empty when it is something else).
    QVariant data() const { return value(QStringLiteral("data")); }
    QVariantMap dataMap() const;
    QVariantList dataList() const;
    bool dataIsMap() const;
    bool dataIsList() const;
    // The entries of the "data" list that are objects, in order; the others name nothing.
    QList<QVariantMap> dataObjects() const;
    // The text under the key ("text" unless the endpoint names another): a text as it is, a
    // number as its decimal text, anything else absent.
    QString text(const QString& key = QStringLiteral("text")) const;
    // What a refusal or an unreadable reply is told with: the text under the key, or
    // fallbackText() where the reply gives none a user can read (not JSON, cut, no text).
    QString refusalText(const QString& key = QStringLiteral("text")) const;

    // The words of an alert about a reply that gave none of its own.
    static QString fallbackText();
    // The words as they are when a user can read them; fallbackText() for nothing, blanks or
    // control characters, so that no alert is shown without words.
    static QString alertText(const QString& words);

private:
    QVariantMap m_object;
    QHash<QString, QByteArrayView> m_memberBytes;
    bool m_isObject = false;
    Flag m_flag = Flag::Unknown;
};
