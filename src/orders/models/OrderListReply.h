#pragma once

#include "core/model/JsonScanner.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// How the order lists read their replies: each reply replaces the rows; only a "success"
// gives rows, one per object of the "data" list, whatever else that list holds.
class OrderListReply
{
public:
    // A row's text, or its number written as text ("otp" 3 reads "3"); absent for nulls,
    // lists and objects.
    static QString text(const QVariantMap& row, const char* key);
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
            if (scanner.peek() == JsonScanner::Kind::Object)
                rows.append(Item::fromReply(scanner.readValue().toMap()));
            else
                scanner.skipValue();
        }
        return MVTResult::Success;
    }
};
