#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// A channel's list reply, read with the line breaks its texts carry: whether it succeeded, its
// text on a refusal and the object entries of its "data" list (others skipped).
struct ChannelListReply {
    bool success = false;
    QString message;
    QList<QVariantMap> records;

    static ChannelListReply read(const QByteArray& body);
    // The text under the key, line breaks restored; "" when absent.
    static QString text(const QVariantMap& record, const QString& key);
};
