// The platform form's customer view as the object cache archived it: read back into a new view
// when a memory warning had written the cache to its files, then archived again.
// fuzz-tokens: \x01\x01 \x01\x00 \x02\x00\x00\x00\x00 \x02\xff\xff\xff\xff \x04\x00\x00\x07\xdd \x03\x00\x00\x00\x01
// fuzz-seed: text \x01\x01\x02\x00\x00\x00\x02\x00a\x00\x00\x01\x00\x02\x00\x00\x00\x04N\x0e\x82\xb3\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x04\x00\x00\x07\xe2\x00\x00\x00\x02\x00\x00\x00\x01\x04\x00\x00\x07\xdd\x00\x00\x00\x06\x00\x00\x00\x0f\x03\x00\x00\x00\x01\x03\xff\xff\xff\xff
// fuzz-seed: text \x01\x00\x00\x00\x00\x01\x01\x02\xff\xff\xff\xff\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x00\x02\x00\x00\x00\x02\x00\n\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\xff\xff\xff\xff\x00\x00\x00\x0d\x00\x00\x00\x20\x03\x7f\xff\xff\xff\x03\x00\x00\x00\x00

#include "FuzzTarget.h"

#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"

#include <QDataStream>
#include <QIODevice>

namespace
{
QByteArray archived(const VelmoraOrder_InputEntry& entry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << entry;
    return bytes;
}

VelmoraOrder_InputEntry read(const QByteArray& bytes, bool* wholly)
{
    QDataStream in(bytes);
    VelmoraOrder_InputEntry entry;
    in >> entry;
    *wholly = in.status() == QDataStream::Ok && in.atEnd();
    FuzzTarget::require(
        (entry.view() != nullptr) == (in.status() == QDataStream::Ok), "an archive gives a view exactly when it reads");
    return entry;
}

const FuzzTarget customerViewArchiveTarget(__FILE__, [](const QByteArray& input) {
    bool wholly = false;
    const VelmoraOrder_InputEntry entry = read(input, &wholly);
    if (!entry.view())
        return;
    // The view archives what it shows, and that reads back to the same view.
    const QByteArray again = archived(entry);
    const VelmoraOrder_InputEntry copy = read(again, &wholly);
    FuzzTarget::require(copy.view() && wholly, "a view's archive reads back whole");
    FuzzTarget::require(archived(copy) == again, "a view read from an archive archives the same again");
});
} // namespace
