#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// Reads one JSON value straight from its bytes, front to back, without building a
// document: for replies of thousands of records, where looking every key up in a
// QJsonObject costs more than the parse itself. The bytes are meant to have passed
// ReplyEnvelope first (which decides what counts as JSON); the scanner never reads
// outside them whatever they hold, and a value of the wrong kind reads as absent.
class JsonScanner
{
public:
    enum class Kind { End, Object, Array, String, Number, True, False, Null, Invalid };

    // The bytes are one JSON document as QJsonDocument::fromJson takes it: an object or an
    // array, white space around it and a byte-order mark before it allowed, texts in valid
    // UTF-8, numbers that read as finite values, at most 1024 levels of nesting.
    static bool isDocument(QByteArrayView bytes);

    // A byte-order mark at the start is passed over.
    explicit JsonScanner(QByteArrayView bytes);

    // The kind of the value at the read position.
    Kind peek();
    // The bytes of the value at the read position, which is then passed; empty at the end.
    QByteArrayView skipValue();

    // Objects: enterObject passes "{" (or, at any other value, passes that value and answers
    // false); nextKey then gives each key in turn (as UTF-8, valid until the next call),
    // leaving the position at its value, which the caller reads or skips; false once "}"
    // is passed.
    bool enterObject();
    bool nextKey(QByteArrayView* key);
    // Arrays: enterArray passes "[" (or the other value, answering false); nextElement tells
    // whether a further element follows, leaving the position at it; false once "]" is passed.
    bool enterArray();
    bool nextElement();

    // A string value, decoded; a null text for any other value, which is passed.
    QString readString();
    // A text, number, boolean or null as the JSON reader gives them (texts as QString,
    // whole numbers as qint64, others as double, null as std::nullptr_t); an invalid
    // QVariant for an object or an array, which is passed.
    QVariant readScalar();
    // A number's value, which is then passed; nothing (and nothing passed) at any other value.
    std::optional<double> readNumber();
    // The whole value, built as QJsonDocument::toVariant builds it: objects as QVariantMap (a
    // repeated key keeps its last value), arrays as QVariantList, the rest as readScalar.
    QVariant readValue();

    // The bytes of a member's value in the object the bytes hold (of its last occurrence, as
    // the JSON reader keeps it); empty when there is none or the bytes hold no object.
    static QByteArrayView member(QByteArrayView object, QByteArrayView key);

private:
    void skipSpace();
    bool take(char expected);
    QByteArrayView stringBytes();
    static QString decodeString(QByteArrayView quoted);
    static QByteArray decodeUtf8(QByteArrayView quoted);
    static QVariant numberFrom(QByteArrayView text);
    // The key as a text: records repeat their keys, and one decoded text, shared, serves
    // them all rather than a new one for every record.
    QString keyName(QByteArrayView key);

    static constexpr qsizetype kKeptNames = 16;

    const char* m_at;
    const char* m_end;
    QByteArray m_key;
    QList<std::pair<QByteArray, QString>> m_names;
};
