#include "selfdrive_booking/VelmoraOrder_InputEntry.h"

#include "core/storage/BufferArchiveCheck.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"

#include <QPointer>

namespace
{
using Share = QPointer<VelmoraOrder_Input>;
} // namespace

void VelmoraOrder_InputEntry::registerType()
{
    // Its reader makes a view: the cache's check believes it only as a whole entry.
    BufferArchiveCheck::declareOwnType(
        QMetaType(qRegisterMetaType<VelmoraOrder_InputEntry>()), BufferArchiveCheck::OwnType::WholeEntry);
}

VelmoraOrder_InputEntry::VelmoraOrder_InputEntry(VelmoraOrder_Input* view)
{
    if (!view)
        return;
    registerType();
    // A view that its parent deleted first leaves a null pointer behind, never a dangling one.
    m_share = std::shared_ptr<Share>(new Share(view), [](Share* share) {
        delete share->data();
        delete share;
    });
}

VelmoraOrder_Input* VelmoraOrder_InputEntry::view() const
{
    return m_share ? static_cast<Share*>(m_share.get())->data() : nullptr;
}

QDataStream& operator<<(QDataStream& out, const VelmoraOrder_InputEntry& entry)
{
    if (VelmoraOrder_Input* view = entry.view())
        view->encodeWithCoder(out);
    else
        out.setStatus(QDataStream::WriteFailed);
    return out;
}

QDataStream& operator>>(QDataStream& in, VelmoraOrder_InputEntry& entry)
{
    entry = VelmoraOrder_InputEntry(VelmoraOrder_Input::initWithCoder(in));
    return in;
}
