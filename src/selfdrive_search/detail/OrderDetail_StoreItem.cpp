/*
 * Shows a store's name, hours and address, and opens a map when the row is tapped. The row is
 * built in code and fetched through the nib registry. It grows with its address and owns the map
 * record it is given. A tap needs both that record and a target screen with a navigation
 * controller.
 */
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"

#include "core/ui/AppPalette.h"
#include "places/maps/StoreMapController.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"

#include <cmath>

namespace
{
const QString kOrderDetailStoreItemNibName = QStringLiteral("OrderDetail_StoreItem");

// The interface file: the name, then the hours and the address in grey, the whole row a
// tap target.
QList<QObject*> buildItemFile(QObject*)
{
    auto* row = new OrderDetail_StoreItem;
    row->resize(OrderDetail_StoreItem::kWidth, 64);
    row->setLblName(SearchInterfaceParts::label(
        row, QRect(10, 0, 280, 20), UIFont::boldSystemFontOfSize(14), AppPalette::darkText()));
    row->setLblOfficeTime(
        SearchInterfaceParts::label(row, QRect(10, 22, 280, 18), UIFont::systemFontOfSize(13), QColor(110, 110, 110)));
    UILabel* address
        = SearchInterfaceParts::label(row, QRect(10, 42, 280, 18), UIFont::systemFontOfSize(13), QColor(110, 110, 110));
    // The address alone may take several lines; it comes last, so its growth pushes no other
    // label.
    address->setNumberOfLines(0);
    address->setLineBreakMode(UILineBreakModeWordWrap);
    row->setLblAddress(address);
    new UITapGestureRecognizer(row, [row](UITapGestureRecognizer*) { row->onClick(); });
    return {row};
}
// The map screen owns the record it is given; each tap hands it a copy, so the row keeps its
// own for the next tap.
StoreMapModel* copyOf(const StoreMapModel& model)
{
    // Made without a parent, so that the row does not delete it along with its own record.
    auto* copy = new StoreMapModel;
    copy->setSuccess(model.success());
    copy->setTitle(model.title());
    copy->setSubtitle(model.subtitle());
    copy->setQuery(model.query());
    copy->setCity(model.city());
    copy->setCoordinate(model.coordinate());
    return copy;
}
} // namespace

OrderDetail_StoreItem::OrderDetail_StoreItem(QWidget* parent)
    : QWidget(parent)
{
}

OrderDetail_StoreItem* OrderDetail_StoreItem::instanceFromNib()
{
    // The builder is registered once, on the first call, and reused after that.
    if (!NibRegistry::hasNib(kOrderDetailStoreItemNibName))
        NibRegistry::registerNib(kOrderDetailStoreItemNibName, buildItemFile);
    return NibRegistry::firstObjectOfType<OrderDetail_StoreItem>(kOrderDetailStoreItemNibName);
}

void OrderDetail_StoreItem::setStoreName(const QString& name)
{
    if (m_lblName)
        m_lblName->setText(name);
}

void OrderDetail_StoreItem::setOfficeTime(const QString& officeTime)
{
    if (m_lblOfficeTime)
        m_lblOfficeTime->setText(officeTime);
}

void OrderDetail_StoreItem::setStoreAddress(const QString& address)
{
    if (!m_lblAddress)
        return;
    m_lblAddress->setText(address);
    // Wrapping sets the label's height, from which the row's height follows: an address 36 high at
    // 42 makes the row 78 high.
    LabelExt::wrapWithOrientation(m_lblAddress, 1);
    const QSizeF fitting = sizeThatFits(size());
    resize(static_cast<int>(fitting.width()), static_cast<int>(std::ceil(fitting.height())));
}

QSizeF OrderDetail_StoreItem::sizeThatFits(const QSizeF& size) const
{
    // Without an address label the offered size is returned unchanged.
    return m_lblAddress ? QSizeF(kWidth, ViewExt::maxY(m_lblAddress)) : size;
}

void OrderDetail_StoreItem::setStoreMapModel(StoreMapModel* model)
{
    // Setting the record already held must stop here, or the delete below would destroy the very
    // object about to be stored.
    if (model == m_storeMapModel)
        return;
    // The row owns its record, so the old one goes when another replaces it; passing null just
    // clears it.
    delete m_storeMapModel.data();
    m_storeMapModel = model;
    if (model)
        model->setParent(this);
}

void OrderDetail_StoreItem::onClick()
{
    // The target may be unset or stand outside a navigation stack; in both cases, as without a
    // record, the tap does nothing.
    UINavigationController* navigation = m_target ? m_target->navigationController() : nullptr;
    if (!m_storeMapModel || !navigation)
        return;
    auto* map = new StoreMapController;
    map->setModel(copyOf(*m_storeMapModel));
    // The map takes its title from the name shown in the row, not from the record's own title.
    map->setTitle(m_lblName ? m_lblName->text() : QString());
    navigation->pushViewController(map, true);
}
