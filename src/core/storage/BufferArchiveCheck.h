#pragma once

#include <QByteArray>
#include <QDataStream>

// Whether an object cache entry's archived object may be handed to QDataStream, judged from its
// own bytes before anything is made for it. Qt's list readers make room for the count a list
// claims before they read one item: 43 bytes claiming 4G items had the reader ask for 128 GiB. A
// count is believed only as far as the bytes left could hold its items, nesting stays within
// what a stack can walk, and a type only this check can follow (or one of the app's own, whose
// readers read texts and numbers) is read at all.
class BufferArchiveCheck
{
public:
    // Deeper than any object the app keeps; Qt's reader recurses into every level.
    static constexpr int kMaxDepth = 512;

    // True when the bytes hold one QVariant, written at the given stream version, whose every
    // list, map and text claims no more than the bytes after its count could hold.
    static bool isReadable(const QByteArray& payload, QDataStream::Version version);
};
