#pragma once

#include "LoopbackServer.h"

#include <QByteArray>
#include <QList>

// A way a list's request fails that a list model with a kept copy reads alike: the connection
// dropped, or a reply the service sent past the most one reply may hold, cut for its size.
struct FailedListReply {
    const char* what;
    LoopbackResponse response;
    // The setting "net.maxReplyBytes" the failure needs.
    qint64 cap;

    // Sets the cap (an override, gone with the test's others).
    void applyCap() const;

    // Both ways; the cut reply is the body with blanks after it past a cap of four times its size.
    static QList<FailedListReply> both(const QByteArray& body);
};
