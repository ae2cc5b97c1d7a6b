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
    // An object with "r", "g", "b" on a 0-255 scale, opaque; nothing for anything else.
    static std::optional<QColor> color(const QVariant& value);

    // The result (0, or 1 for a refusal or a body that is no reply); success as read.
    template <class Item> static int read(const QByteArray& body, QList<Item>& rows, bool& success)
    {
        // Lists of a thousand orders: the envelope is checked without a document, the rows
        // are read one by one from the bytes.
        const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
        rows.clear();
        success = reply.succeeded();
        if (!success)
            return MVTResult::Refused;
        JsonScanner scanner(JsonScanner::member(body, "data"));
        if (!scanner.enterArray())
            return MVTResult::Success;
        while (scanner.nextElement()) {
            if (scanner.peek() != JsonScanner::Kind::Object) {
                scanner.skipValue();
                continue;
            }
            // Each member goes to the row as it is read: no dictionary per row, which would
            // cost more than the rows themselves.
            Item item;
            scanner.enterObject();
            QByteArrayView key;
            while (scanner.nextKey(&key)) {
                // The key's bytes may be reused by a nested object's keys; row keys are short.
                std::array<char, 8> copy{};
                const qsizetype size = key.size() <= qsizetype(copy.size()) ? key.size() : 0;
                std::copy_n(key.data(), size, copy.data());
                const JsonScanner::Kind kind = scanner.peek();
                const bool nested = kind == JsonScanner::Kind::Object || kind == JsonScanner::Kind::Array;
                const QVariant value = nested ? scanner.readValue() : scanner.readScalar();
                if (size > 0)
                    item.take(QByteArrayView(copy.data(), size), value);
            }
            rows.append(std::move(item));
        }
        return MVTResult::Success;
    }
    // The row of a reply object read as the list reads it.
    template <class Item> static Item fromMap(const QVariantMap& row)
    {
        Item item;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            item.take(it.key().toUtf8(), it.value());
        return item;
    }
};
