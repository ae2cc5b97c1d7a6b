/*
 * Supplies a shared filter screen with six groups of chauffeur filters. The constructor registers
 * the page builder, prepareModel hands the opener's settings to the model, and groupList asks that
 * model for the entries of one group. On a tall screen layoutPage then places the bar, the table
 * and the panel itself, after the base class has done its own layout.
 */
#include "chauffeur/DaijiaFilterViewController.h"

#include "platform/system/DeviceInfo.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterInterfaceFile.h"

namespace
{
const QString kDaijiaFilterViewControllerNibName = QStringLiteral("DaijiaFilterViewController");

QList<QObject*> buildFile(QObject* owner)
{
    // The titles follow the order of the Group values, from GroupTransmission to GroupPrice, so
    // the two have to change together.
    return FilterInterfaceFile::buildPage(qobject_cast<DaijiaFilterViewController*>(owner),
        {QStringLiteral("变速箱"), QStringLiteral("座位数"), QStringLiteral("车型"), QStringLiteral("档次"),
            QStringLiteral("品牌"), QStringLiteral("价格")},
        DaijiaFilterViewController::GroupTransmission, 3);
}
} // namespace

DaijiaFilterViewController::DaijiaFilterViewController(QObject* parent)
    : FilterScreen(GroupTransmission, GroupPrice, GroupTransmission, parent)
{
    // Later controllers find the name registered and leave the builder alone.
    if (!NibRegistry::hasNib(kDaijiaFilterViewControllerNibName))
        NibRegistry::registerNib(kDaijiaFilterViewControllerNibName, buildFile);
}

void DaijiaFilterViewController::viewWillAppear(bool animated)
{
    FilterScreen::viewWillAppear(animated);
    layoutPage();
}

void DaijiaFilterViewController::layoutPage()
{
    FilterScreen::layoutPage();
    if (!DeviceInfo::isTallScreen() || !isViewLoaded())
        return;
    // The tall screen's layout keeps its own frames; the panel waits below the page, lower
    // than its height.
    const qreal shift = view()->height() - kTallPageHeight;
    // On a page 568 high the shift is 64: the bar moves from 448 to 512 and ends at 568, the
    // page's bottom edge.
    const QRectF bar = kTallSuerViewFrame.translated(0, shift);
    const QRectF panel = kTallContainerFrame.translated(0, shift);
    if (QWidget* bottom = vSuerView())
        ViewExt::setFrame(bottom, bar);
    // The table is cut to end where the bar begins, so its last rows are not covered.
    if (UITableView* table = tbContents())
        ViewExt::setHeight(table, bar.y() - ViewExt::y(table));
    if (QWidget* container = vContainer())
        ViewExt::setFrame(container, showingPicker() ? panel.translated(0, -panel.height()) : panel);
}

void DaijiaFilterViewController::prepareModel(DaijiaFiltersModel& model) const
{
    model.setIsDaiJia(m_isDaiJia);
    model.setBrandsDic(m_brandsDic);
    model.setIsFiltersBrand(m_isFiltersBrand);
}

FilterScreenBase::FilterList DaijiaFilterViewController::groupList(int group) const
{
    // The local shared pointer keeps the model alive during the call.
    const std::shared_ptr<DaijiaFiltersModel> filters = model();
    if (!filters)
        return {};
    switch (group) {
    case GroupTransmission:
        return filters->obtainTransMissionData();
    case GroupSeats:
        return filters->obtainSeatsData();
    case GroupCarriage:
        return filters->obtainCarriageData();
    case GroupCarGrade:
        return filters->obtainGradeData();
    case GroupBrand:
        return filters->obtainBrandData();
    case GroupPrice:
        return filters->obtainPriceData();
    default:
        return {};
    }
}
