#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// Whether a binary plist may be handed to libplist, judged from the file's own bytes before
// libplist reads it. libplist follows every reference afresh and recursively: a file nested
// thousands deep overflows the stack (its reader's and ours), and a few hundred bytes whose
// objects share references expand without end. Debian's libplist 2.2 also aborts on, or reads
// past, a UTF-16 key holding a NUL. Anything this cannot follow counts as unreadable: libplist
// would refuse such a file, or it is no plain writer's.
class BinaryPlistCheck
{
public:
    // A plain writer's file holds a reference of at least one byte for every value but its top
    // one, so it never expands to more values than it has bytes; nor does any store of ours come
    // near this much text and data once shared values are copied out.
    static constexpr quint64 kMaxExpandedBytes = 8 * 1024 * 1024;

    // True when no value lies more than maxDepth containers below the top one, the top one
    // expands to no more values than the file has bytes and to at most kMaxExpandedBytes, and
    // every key libplist would read can be given. What the check holds stays within a small
    // multiple of the file's size, whatever count of objects the file claims.
    static bool isReadable(const QByteArray& data, int maxDepth);

private:
    // What one object costs once libplist has read it, and the references it follows.
    struct Object {
        quint64 refsAt = 0;
        // A dictionary's keys, then its values.
        quint64 refs = 0;
        bool isDictionary = false;
        // The text or data copied out, as far as it lies in the file.
        quint64 bytes = 0;
    };
    // What an object and everything below it expand to; one is kept for every object, so each
    // count is as narrow as its bound allows (the file's size, kMaxExpandedBytes, the depth).
    struct Measure {
        quint32 values = 0;
        quint32 bytes = 0;
        // Containers below it on its deepest path.
        quint32 height = 0;
    };
    enum class State : quint8 { Unseen, Open, Measured };
    struct Frame {
        quint64 index = 0;
        Object object;
        quint64 next = 0;
        Measure sum;
    };

    BinaryPlistCheck(
        const QByteArray& data, quint64 table, quint64 offsetSize, quint64 refSize, quint64 objects, quint64 maxDepth);
    bool fits(quint64 top);
    bool enter(quint64 index, quint64 level);
    bool add(Measure& sum, const Measure& child) const;
    std::optional<quint64> reference(const Object& object, quint64 which) const;
    std::optional<Object> describe(quint64 index) const;
    bool keyIsSafe(quint64 index);
    quint64 offset(quint64 index) const;

    const QByteArray& m_data;
    const quint64 m_table;
    const quint64 m_offsetSize;
    const quint64 m_refSize;
    const quint64 m_maxDepth;
    const quint64 m_objects;
    const quint64 m_maxValues;
    quint64 m_refsLeft;
    std::vector<State> m_state;
    std::vector<Measure> m_measures;
    std::vector<bool> m_keySeen;
    std::vector<Frame> m_stack;
};
