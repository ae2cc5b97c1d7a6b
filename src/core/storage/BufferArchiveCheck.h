#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>

// Whether an object cache entry's archived object may be handed to QDataStream, judged from its
// own bytes before anything is made for it. Qt's list readers make room for the count a list
// claims before they read one item: 43 bytes claiming 4G items had the reader ask for 128 GiB. A
// count is believed only as far as the bytes left could hold its items, nesting stays within
// what a stack can walk, and only a type this check can follow to its end is read at all.
class BufferArchiveCheck
{
public:
    // Deeper than any object the app keeps; Qt's reader recurses into every level.
    static constexpr int kMaxDepth = 512;

    // How the check takes one of the app's own types, which it cannot walk by itself.
    enum class OwnType {
        // Its reader reads texts and numbers and makes nothing else: read here as data,
        // anywhere in an entry, and the walk goes on after it.
        Data,
        // Its reader makes what it stands for (a form's view): believed only as the entry
        // itself, as the cache stores it, whose reader takes the rest; refused inside a list
        // or a map, where a reading here would make it twice.
        WholeEntry,
    };
    // Declared once per type, before an entry that names it is read; any other of the app's
    // types is refused.
    static void declareOwnType(QMetaType type, OwnType kind);

    // True when the bytes hold one QVariant, written at the given stream version, whose every
    // list, map and text claims no more than the bytes after its count could hold.
    static bool isReadable(const QByteArray& payload, QDataStream::Version version);
};
