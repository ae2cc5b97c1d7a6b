#pragma once

#include "core/model/JsonScanner.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <optional>

// How the order lists read their replies: each reply replaces the rows; only a "success"
// gives rows, one per object of the "data" list, whatever else that list holds.
class OrderListReply
{
public:
    // A value's text, or its number written as text ("otp" 3 reads "3"); absent for nulls,
    // lists and objects.
    static QString text(const QVariant& value);
    // An object with "r", "g", "b" on a 0-255 scale, opaque (or the colour readMember made of
    // it); nothing for anything else.
    static std::optional<QColor> color(const QVariant& value);

    // The result (0, or 1 for a refusal or a body that is no reply); success as read. With
    // unreadable given, it tells whether the reply left the list unknown: no envelope with a
    // "success" (an HTML error page, cut JSON), or a success without its "data" list. With
    // refusal given, it takes the words a user is told of a reply without success: the
    // service's "text", or the fallback; nothing after a success.
    template <class Item>
    static int read(const QByteArray& body, QList<Item>& rows, bool& success, bool* unreadable = nullptr,
        QString* refusal = nullptr)
    {
        // Lists of a thousand orders: the envelope is checked without a document, the rows
        // are read one by one from the bytes.
        const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
        rows.clear();
        success = reply.succeeded();
        if (unreadable)
            *unreadable = !reply.hasSuccess() || success; // a success is read once its list is found
        if (refusal)
            *refusal = success ? QString() : reply.refusalText();
        if (!success)
            return MVTResult::Refused;
        // The last "data" holds, as in a document; the body is walked once.
        JsonScanner scanner(body);
        scanner.enterObject();
        QByteArrayView key;
        while (scanner.nextKey(&key)) {
            if (key != "data") {
                scanner.skipValue();
                continue;
            }
            rows.clear();
            if (!scanner.enterArray()) {
                if (unreadable)
                    *unreadable = true;
                continue;
            }
            if (unreadable)
                *unreadable = false;
            while (scanner.nextElement())
                readRow(scanner, rows);
        }
        return MVTResult::Success;
    }
    // The element at the position as one more row when it is an object; passed otherwise.
    template <class Item> static void readRow(JsonScanner& scanner, QList<Item>& rows)
    {
        if (!scanner.enterObject())
            return;
        // Each member goes to the row as it is read: no dictionary per row, which would
        // cost more than the rows themselves.
        Item& item = rows.emplace_back();
        QByteArrayView key;
        while (scanner.nextKey(&key)) {
            // The key's bytes may be reused by a nested object's keys; row keys are short.
            std::array<char, 8> copy{};
            const qsizetype size = key.size() <= qsizetype(copy.size()) ? key.size() : 0;
            std::copy_n(key.data(), size, copy.data());
            const QVariant value = readMember(scanner);
            if (size > 0)
                item.take(QByteArrayView(copy.data(), size), value);
        }
    }
    // A member's value as a row takes it: a scalar as read, an object as its colour (the only
    // object a row holds), a list as nothing.
    static QVariant readMember(JsonScanner& scanner);

    // The row of a reply object read as the list reads it.
    template <class Item> static Item fromMap(const QVariantMap& row)
    {
        Item item;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            item.take(it.key().toUtf8(), it.value());
        return item;
    }
};
