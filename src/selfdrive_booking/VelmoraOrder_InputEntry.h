#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <memory>

class VelmoraOrder_Input;

// The customer view as the shared object cache holds it: the live view itself, shared with the
// form that shows it, so what the renter typed outlives the form's dropped view. The last
// entry to go deletes the view. Written to the cache's file an entry is the view's archive;
// read back, it is a new view made from that archive.
class VelmoraOrder_InputEntry
{
public:
    // The key the platform form keeps its customer view under while the form exists.
    static QString bufferKey() { return QStringLiteral("VelmoraOrder_Input"); }
    // Lets a cache file name the entry's type before this run made any entry.
    static void registerType();

    VelmoraOrder_InputEntry() = default;
    // Takes a share of the view; the view must have been made by the caller for this.
    explicit VelmoraOrder_InputEntry(VelmoraOrder_Input* view);

    // Null for an empty entry, and once the view is gone.
    VelmoraOrder_Input* view() const;

private:
    std::shared_ptr<void> m_share;
};

// A view that is gone writes nothing and fails the stream, so the cache keeps the entry.
QDataStream& operator<<(QDataStream& out, const VelmoraOrder_InputEntry& entry);
QDataStream& operator>>(QDataStream& in, VelmoraOrder_InputEntry& entry);

Q_DECLARE_METATYPE(VelmoraOrder_InputEntry)
