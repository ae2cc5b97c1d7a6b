#include "places/models/Region.h"

#include "core/storage/BufferArchiveCheck.h"

namespace
{

// Registered by name so an archived QVariant holding a Region reads back in a new run. Its reader
// reads texts and numbers alone, so the cache's check reads it as data and goes on after it.
const int kRegionMetaType = [] {
    const int id = qRegisterMetaType<Region>();
    BufferArchiveCheck::declareOwnType(QMetaType(id), BufferArchiveCheck::OwnType::Data);
    return id;
}();

} // namespace

Region::Region(const QString& regionId, const QString& name)
    : m_regionId(regionId)
    , m_name(name)
    , m_nameEn(name)
{
}

QString Region::description() const
{
    // Absent texts read "(null)", as in every other record's text form.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("(null)") : value; };
    return QStringLiteral("id=%1, name=%2, index=%3, en=%4")
        .arg(text(m_regionId), text(m_name), text(m_index), text(m_nameEn));
}

QDataStream& operator<<(QDataStream& out, const Region& region)
{
    return out << region.regionId() << region.name() << region.fLetter() << region.index() << region.nameEn()
               << qint32(region.hot()) << region.isSelected();
}

QDataStream& operator>>(QDataStream& in, Region& region)
{
    QString regionId, name, fLetter, index, nameEn;
    qint32 hot = 0;
    bool selected = false;
    in >> regionId >> name >> fLetter >> index >> nameEn >> hot >> selected;
    if (in.status() != QDataStream::Ok)
        return in;
    region = Region();
    region.setRegionId(regionId);
    region.setName(name);
    region.setFLetter(fLetter);
    region.setIndex(index);
    region.setNameEn(nameEn);
    region.setHot(hot);
    region.setSelected(selected);
    return in;
}
