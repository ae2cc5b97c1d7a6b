/*
 * Shows a list of cities and, in a second table that slides in from the right, the districts of
 * the chosen city. A city tapped in the main table is remembered, the second table is emptied and
 * a new model started; its reply fills the table, and a district tapped there sends city and
 * district to the delegate and closes the screen. Both tables use this object as data source and
 * delegate, so the callbacks first ask isSubTable who is calling. With m_shouldUseSubTable off
 * they go to the base class.
 */
#include "places/CityInLandViewController.h"

#include "core/model/MVTResult.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

namespace
{
const QString kCityInLandViewControllerNibName = QStringLiteral("CityInLandViewController");
const QString kSubCellIdentifier = QStringLiteral("RegionSubTableViewIdentifier");
constexpr double kCityInLandViewControllerRowHeight = 44;

// Lays a white sibling of the same size right under the table to carry its shadow. The table must
// already have its parent and geometry, as both are copied here. Mouse events pass through the
// carrier.
QWidget* shadowCarrierFor(QWidget* table)
{
    auto* carrier = new QWidget(table->parentWidget());
    ViewExt::setBackgroundColor(carrier, Qt::white);
    carrier->setGeometry(table->geometry());
    carrier->stackUnder(table);
    carrier->setAttribute(Qt::WA_TransparentForMouseEvents);
    carrier->show();
    return carrier;
}
} // namespace

CityInLandViewController::CityInLandViewController(
    const QString& nibName, int regionType, const QString& cityType, const QString& cityId, QObject* parent)
    : RegionViewController(nibName, regionType, QString(), cityId, QString(), RegionSideInLand, cityType, parent)
{
}

CityInLandViewController::CityInLandViewController(
    int regionType, const QString& cityType, const QString& cityId, QObject* parent)
    : CityInLandViewController(kCityInLandViewControllerNibName, regionType, cityType, cityId, parent)
{
}

CityInLandViewController::CityInLandViewController(int regionType, QObject* parent)
    : CityInLandViewController(regionType, QString(), QString(), parent)
{
}

CityInLandViewController::~CityInLandViewController()
{
    // The model reports to this screen, so it is cut off before the members its reply would use
    // are gone.
    if (m_subRegionModel)
        m_subRegionModel->clearDelegateAndCancel();
    // Once stopped it hangs in no view, so nothing else would free it.
    delete m_subTableIndicator.data();
}

// While the two-table mode is on, a table other than the base class's one counts as the second. A
// null table, or the mode being off, sends the callback to the base class.
bool CityInLandViewController::isSubTable(const UITableView* tableView) const
{
    return m_shouldUseSubTable && tableView && tableView != RegionViewController::tableView();
}

void CityInLandViewController::setShouldUseSubTable(bool use)
{
    m_shouldUseSubTable = use;
    if (!m_subTable)
        return;
    QWidget* screen = viewIfLoaded();
    // A second table built earlier is reused: it is put back if it does not hang in the screen,
    // and taken off when the mode is switched off. Before the view is loaded there is nothing to
    // attach it to.
    if (use && screen && m_subTable->parentWidget() != screen) {
        ViewExt::addSubview(screen, m_subTable);
    } else if (!use) {
        ViewExt::removeFromSuperview(m_subTable);
    }
}

void CityInLandViewController::viewDidLoad()
{
    RegionViewController::viewDidLoad();
    // The second table comes before the carriers because its carrier copies its parent and
    // geometry. makeSubTable adds a carrier only if the main table already has one, so the ones
    // still lacking are made below.
    if (m_shouldUseSubTable)
        makeSubTable();
    if (!m_tableShadowView && tableView())
        m_tableShadowView = shadowCarrierFor(tableView());
    if (!m_subTableShadowView && m_subTable)
        m_subTableShadowView = shadowCarrierFor(m_subTable);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("层叠"), [this] { navRightButtonOnClick(); });
    // Applies the visibility that setSubTableVisable could only store while the view was not
    // loaded, and sets the button's title to match.
    setSubTableVisable(m_subTableVisable);
}

void CityInLandViewController::makeSubTable()
{
    UITableView* main = tableView();
    if (m_subTable || !main)
        return;
    const QRectF mainFrame = ViewExt::frame(main);
    // On a tall screen the second table takes three quarters of the main table's width, rounded
    // down: 375 gives 281. Elsewhere it is as wide as the main table.
    const qreal width
        = UIScreen::mainScreen()->isTallScreen() ? std::floor(mainFrame.width() * 0.75) : mainFrame.width();
    m_subTable = new UITableView(main->style());
    // It starts at the main table's right edge, so it is out of sight until slid in when the main
    // table reaches the screen's edge.
    ViewExt::setFrame(m_subTable, QRectF(mainFrame.right(), mainFrame.top(), width, mainFrame.height()));
    m_subTable->setDataSource(this);
    m_subTable->setDelegate(this);
    if (m_shouldUseSubTable && viewIfLoaded()) {
        ViewExt::addSubview(view(), m_subTable);
        // This serves a table built after viewDidLoad, which is past the point where the carriers
        // are made.
        if (m_tableShadowView)
            m_subTableShadowView = shadowCarrierFor(m_subTable);
    }
}

void CityInLandViewController::layoutInterfaceViews()
{
    RegionViewController::layoutInterfaceViews();
    UITableView* main = tableView();
    if (!main)
        return;
    if (m_tableShadowView)
        m_tableShadowView->setGeometry(main->geometry());
    if (m_subTable) {
        const qreal screenWidth = view()->width();
        // The second table keeps its width and takes its top and height from the main table.
        // Shown, it ends at the screen's right edge; hidden, it starts there. A table of 281 on a
        // screen of 375 stands at 94 or at 375.
        ViewExt::setFrame(m_subTable,
            QRectF(m_subTableVisable ? screenWidth - ViewExt::width(m_subTable) : screenWidth, ViewExt::y(main),
                ViewExt::width(m_subTable), ViewExt::height(main)));
        if (m_subTableShadowView)
            m_subTableShadowView->setGeometry(m_subTable->geometry());
    }
}

void CityInLandViewController::setSubTableVisable(bool visible)
{
    // The wish is stored even without a view, since viewDidLoad reads it back.
    m_subTableVisable = visible;
    if (!isViewLoaded())
        return;
    if (visible)
        showSubTable();
    else
        hideSubTable();
}

void CityInLandViewController::navRightButtonOnClick()
{
    setSubTableVisable(!m_subTableVisable);
}

void CityInLandViewController::showSubTable()
{
    // Does nothing when the table exists already, so showing it again keeps its rows.
    makeSubTable();
    const qreal screenWidth = view()->width();
    slide(kSlidLeft, screenWidth - (m_subTable ? ViewExt::width(m_subTable) : 0), true);
    ViewControllerExt::navRightButtonTitle(this, QStringLiteral("还原"));
}

void CityInLandViewController::hideSubTable()
{
    const qreal screenWidth = view()->width();
    // The main table goes back to end at the right edge, which is 0 when it is as wide as the
    // screen, and the second one moves just past that edge.
    slide(screenWidth - (tableView() ? ViewExt::width(tableView()) : 0), screenWidth, false);
    ViewControllerExt::navRightButtonTitle(this, QStringLiteral("层叠"));
}

// Moves both tables to new left edges, fits the index strip to the main table's place and switches
// the shadows. The carriers get the same targets as their tables, so that a shadow does not part
// from its table on the way.
void CityInLandViewController::slide(qreal mainX, qreal subX, bool shadows)
{
    UITableView* main = tableView();
    if (!main)
        return;
    // Only the places slide: the sizes stay the layout's, so that a screen laid out again while
    // the tables slide (the push that brings the picker in) keeps its new height.
    struct Move {
        QWidget* view;
        QPoint to;
    };
    QList<Move> moves;
    const auto moveTo = [&moves](QWidget* item, qreal x) {
        // Views that do not exist yet are left out, and the others keep their own y, as the slide
        // is sideways only.
        if (item)
            moves.append({item, QPoint(static_cast<int>(x), item->y())});
    };
    moveTo(main, mainX);
    moveTo(m_tableShadowView, mainX);
    moveTo(m_subTable, subX);
    moveTo(m_subTableShadowView, subX);

    // A duration of zero or less puts the views in place at once instead of starting animations.
    const int duration = UIAnimationSettings::durationMs(0.15);
    if (duration <= 0) {
        for (const Move& move : moves)
            move.view->move(move.to);
    } else {
        auto* group = new QParallelAnimationGroup(this);
        for (const Move& move : moves) {
            // No start value is set, so the animation begins where the view stands at that moment;
            // a slide started halfway through another does not jump back.
            auto* animation = new QPropertyAnimation(move.view, "pos", group);
            animation->setDuration(duration);
            animation->setEndValue(move.to);
            animation->setEasingCurve(shadows ? QEasingCurve::InQuad : QEasingCurve::OutQuad);
            group->addAnimation(animation);
        }
        // The group deletes itself with its animations when it ends; until then this screen owns
        // it.
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (UIScrollView* strip = indexScroller()) {
        // The strip's width follows the main table's left edge at once, without animation. A new
        // width changes where the lines break, so the buttons are placed again.
        ViewExt::setWidth(strip, mainX);
        layoutIndexButtons();
    }
    for (QWidget* carrier : {m_tableShadowView.data(), m_subTableShadowView.data()}) {
        if (!carrier)
            continue;
        if (shadows)
            addShadowForView(carrier);
        else
            resetShadowForView(carrier);
    }
}

void CityInLandViewController::addShadowForView(QWidget* view)
{
    ViewLayer* layer = ViewLayer::layerOf(view);
    layer->setShadowColor(Qt::black);
    layer->setShadowOffset(QPointF(0, 0));
    layer->setShadowOpacity(0.75);
}

void CityInLandViewController::resetShadowForView(QWidget* view)
{
    // Clearing looks for an existing layer and skips a view that has none. Opacity 0 is enough to
    // hide the shadow, and addShadowForView sets colour and offset anew.
    if (ViewLayer* layer = ViewLayer::existingLayerOf(view))
        layer->setShadowOpacity(0);
}

void CityInLandViewController::layoutIndexButtons()
{
    UIScrollView* strip = indexScroller();
    if (!strip || !regionModel())
        return;
    // Every button after the first flows after the one before it, on a new line when that
    // one already reaches the strip's right edge.
    const int count = static_cast<int>(regionModel()->groupAry().size());
    // Button tags count from 1, so the tags run up to the number of groups. The first button stays
    // where it is and anchors the rest; a missing one is stepped over, and the next flows after
    // the last one found.
    UIButton* last = indexButtonForTag(1);
    for (int tag = 2; tag <= count; ++tag) {
        UIButton* button = indexButtonForTag(tag);
        if (!button || !last)
            continue;
        const QRectF previous = ViewExt::frame(last);
        // In a strip 80 wide with buttons of 40, the second goes to x 40 and ends at 80; that is
        // no longer less than the width, so the third starts at 0 below it.
        if (previous.right() < ViewExt::width(strip))
            ViewExt::setOrigin(button, QPointF(previous.right(), previous.top()));
        else
            ViewExt::setOrigin(button, QPointF(0, previous.bottom()));
        last = button;
    }
    // The content height has to be set before the scroll that follows, which works out its pages
    // from it.
    if (last)
        strip->setContentSize(QSizeF(ViewExt::width(strip), ViewExt::maxY(last)));
    makeHightlightButtonToVisible(currentTag());
}

void CityInLandViewController::makeHightlightButtonToVisible(int tag)
{
    UIScrollView* strip = indexScroller();
    UIButton* button = indexButtonForTag(tag);
    const qreal page = strip ? ViewExt::height(strip) : 0;
    if (!button || page <= 0)
        return;
    // The strip is scrolled in whole pages of its own height. With a page of 400 and content of
    // 1000 there are 3 pages; a button ending at 450 lies on page 1, counted from 0, so the strip
    // moves to 400 unless the largest offset is smaller. Content that fits one page is not
    // scrolled.
    const int pages = static_cast<int>(std::ceil(strip->contentSize().height() / page));
    const int pageOfButton = static_cast<int>(std::floor(ViewExt::maxY(button) / page));
    if (pages >= 2 && pageOfButton < pages) {
        const qreal top = qMin(pageOfButton * page, strip->maximumContentOffset().y());
        strip->setContentOffset(QPointF(0, top), true);
    }
}

void CityInLandViewController::hightlightButtonForTag(int tag)
{
    RegionViewController::hightlightButtonForTag(tag);
    // The scroll to the button belongs to the two-table mode; otherwise the base class's highlight
    // is all that happens.
    if (m_shouldUseSubTable)
        makeHightlightButtonToVisible(tag);
}

void CityInLandViewController::popFromNavigationController()
{
    // The bar is brought back before the pop, because the navigation controller shares it with the
    // screen underneath.
    showNavigationBar();
    if (UINavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
        navigation->popViewControllerAnimated(true);
    }
}

void CityInLandViewController::showSubTableIndicator()
{
    if (!m_subTable)
        return;
    // Built on first use and kept for later loads; the destructor frees it.
    if (!m_subTableIndicator) {
        m_subTableIndicator = new IndicatorView(QStringLiteral("正在加载..."));
        m_subTableIndicator->setBgColor(Qt::white)->setTextColor(Qt::black)->setIndicatorStyle(
            UIActivityIndicatorView::StyleGray);
    }
    m_subTableIndicator->startInView(m_subTable);
}

void CityInLandViewController::hideSubTableIndicator()
{
    if (m_subTableIndicator)
        m_subTableIndicator->stop();
}

void CityInLandViewController::setSubTableEmptyMessage(const QString& message)
{
    m_subTableEmptyMessage = message;
    // An empty message takes the label off the table but keeps it, so the next message can use it
    // again.
    if (message.isEmpty()) {
        if (m_subTableEmptyLabel)
            ViewExt::removeFromSuperview(m_subTableEmptyLabel);
        return;
    }
    if (!m_subTableEmptyLabel) {
        m_subTableEmptyLabel = new UILabel;
        m_subTableEmptyLabel->setFont(UIFont::boldSystemFontOfSize(15));
        m_subTableEmptyLabel->setTextAlignment(UITextAlignmentCenter);
        m_subTableEmptyLabel->setTextColor(Qt::black);
        m_subTableEmptyLabel->setBackgroundColor(Qt::white);
    }
    m_subTableEmptyLabel->setText(message);
    if (!m_subTable)
        return;
    // A label already in the table is raised instead of added again, so that rows do not cover it.
    // It then takes the table's whole rectangle, which centres the text over the list.
    if (m_subTableEmptyLabel->parentWidget() != m_subTable)
        ViewExt::addSubview(m_subTable, m_subTableEmptyLabel);
    else
        ViewExt::bringSubviewToFront(m_subTable, m_subTableEmptyLabel);
    m_subTableEmptyLabel->setGeometry(m_subTable->rect());
}

void CityInLandViewController::tableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath)
{
    // The city is kept as it was chosen: its districts go back with it, whatever the main
    // table's selection becomes meanwhile.
    m_subCity = regionAtIndexPath(indexPath);
    // loadSubTableData sends this id with its request, so this method has to run before it. A path
    // without a region leaves the id empty.
    m_subSleReturnCountryId = m_subCity ? m_subCity->regionId() : QString();
    // Skipped when the table is already out, so choosing another city does not start the slide
    // again.
    if (!m_subTableVisable)
        setSubTableVisable(true);
}

void CityInLandViewController::loadSubTableData()
{
    // The previous city's model is cut off first, so that its late reply cannot fill the new
    // city's table. deleteLater leaves the object valid until control is back in the event loop,
    // in case one of its calls is still running.
    if (m_subRegionModel) {
        m_subRegionModel->clearDelegateAndCancel();
        m_subRegionModel->deleteLater();
    }
    m_subRegionModel = new MVTRegionModel(this, m_subRegionType, m_subRegionInOrOutLand, this);
    // The code lets respondFromRequestCode tell this list's reply from the main list's.
    m_subRegionModel->setRequestCode(kSubRequestCode);
    // The loading state is set before the request starts, so that even an immediate reply finds it
    // and can clear it.
    beginSubListLoading();
    m_subRegionModel->startAsyncLoading(m_subRelativeRegionId, m_subCityTp, m_subSleReturnCountryId);
}

void CityInLandViewController::beginSubListLoading()
{
    makeSubTable();
    // The new city's list starts from an empty table that takes no taps.
    m_subTableLoading = true;
    m_subSelectedPath.reset();
    // The rows are asked for again here, so m_subRegionModel must already be the new model; with
    // the old one the previous city's districts would come back.
    if (m_subTable)
        m_subTable->reloadData();
    showSubTableIndicator();
}

void CityInLandViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    if (requestCode == kSubRequestCode) {
        // A reply from a model that has since been replaced fails this comparison and is dropped.
        if (data == m_subRegionModel)
            subListArrived(resultCode);
        return;
    }
    RegionViewController::respondFromRequestCode(requestCode, resultCode, data);
    // The base class deals with the main list first and may hold a selected row afterwards. Such a
    // row is treated like a tap: it is marked, its city remembered and the districts requested, so
    // the screen opens with both lists filled.
    const std::optional<IndexPath> held = selectedPath();
    if (!m_shouldUseSubTable || !held || !tableView())
        return;
    tableView()->selectRowAtIndexPath(*held, false, UITableView::ScrollPositionNone);
    tableViewDidSelectedRowAtIndexPath(*held);
    loadSubTableData();
}

void CityInLandViewController::subListArrived(int resultCode)
{
    // Cleared whatever the result, since subTableViewDidSelectedRowAtIndexPath turns taps away
    // while it is set.
    m_subTableLoading = false;
    hideSubTableIndicator();
    if (m_subTable)
        m_subTable->reloadData();
    if (resultCode != MVTResult::Success) {
        Toast::show(QStringLiteral("抱歉，加载数据失败了，请重试"));
        setSubTableEmptyMessage(QStringLiteral("列表是空的"));
        return;
    }
    // Removes the label that an earlier failed load may have left over the rows.
    setSubTableEmptyMessage(QStringLiteral(""));
    // The path is looked up after the reload, so that the row to be marked and scrolled to is
    // already in the table.
    m_subSelectedPath = findOutSubSelectedPath();
    if (m_subSelectedPath && m_subTable) {
        m_subTable->selectRowAtIndexPath(*m_subSelectedPath, false, UITableView::ScrollPositionNone);
        scrollRowToTop(m_subTable, *m_subSelectedPath);
    }
}

std::optional<IndexPath> CityInLandViewController::findOutSubSelectedPath()
{
    // Without a remembered id, or before a list with regions is there, nothing is marked.
    if (m_subSelectedRegionId.isEmpty() || !holdsList(m_subRegionModel) || m_subRegionModel->regionCount() == 0)
        return std::nullopt;
    const int sections = m_subRegionModel->obtainGroupCount();
    for (int section = 0; section < sections; ++section) {
        const QList<Region> regions = m_subRegionModel->obtainRegionAryAtIndex(section);
        for (int row = 0; row < regions.size(); ++row) {
            // The first match in group order wins; a match in the third row of the second group
            // gives section 1, row 2.
            if (regions.at(row).regionId() == m_subSelectedRegionId)
                return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

int CityInLandViewController::subTableNumberOfSections()
{
    return holdsList(m_subRegionModel) ? m_subRegionModel->obtainGroupCount() : 0;
}

int CityInLandViewController::subTableNumberOfRowsInSection(int section)
{
    return m_subRegionModel ? m_subRegionModel->obtainRegionAryCountAtIndex(section) : 0;
}

QString CityInLandViewController::subTableCellTitleAtIndexPath(const IndexPath& indexPath)
{
    if (!m_subRegionModel)
        return QString();
    // value() gives a default Region for a row past the end, so an outdated row does not read out
    // of bounds.
    return m_subRegionModel->obtainRegionAryAtIndex(indexPath.section).value(indexPath.row).name();
}

void CityInLandViewController::subTableViewDidSelectedRowAtIndexPath(const IndexPath& indexPath)
{
    // Nothing goes back while a city's list is still on its way.
    if (m_subTableLoading || !m_subCity || !m_subRegionModel)
        return;
    const QList<Region> regions = m_subRegionModel->obtainRegionAryAtIndex(indexPath.section);
    // The row is checked against the current list, because the tapped path may come from a longer
    // one.
    if (indexPath.row < 0 || indexPath.row >= regions.size())
        return;
    if (MVTRegionSelectorDelegate* target = delegate()) {
        // The delegate gets two calls, the city under the main region type and then the district
        // under the second type, so a receiver can tell them apart by type. Without a delegate the
        // screen still closes.
        target->didSelectedRegion(*m_subCity, regionType());
        target->didSelectedRegion(regions.at(indexPath.row), m_subRegionType);
    }
    popFromNavigationController();
}

double CityInLandViewController::subTableHeightForHeaderInSection(int section)
{
    // A group without rows gets no header height, so its title leaves no gap between its
    // neighbours.
    return subTableNumberOfRowsInSection(section) > 0 ? kHeaderHeight : 0;
}

QWidget* CityInLandViewController::subTableViewForHeaderInSection(int section)
{
    return headerViewWithTitle(m_subRegionModel ? m_subRegionModel->obtainGroupNameAtIndex(section) : QString(), 10);
}

UITableViewCell* CityInLandViewController::subTableCellForRowAtIndexPath(const IndexPath& indexPath)
{
    // The cell may have served another row before, so detail text, picture and colours are set
    // again along with the title.
    UITableViewCell* cell = regionCell(m_subTable, kSubCellIdentifier);
    cell->textLabel()->setText(subTableCellTitleAtIndexPath(indexPath));
    cell->textLabel()->setTextColor(Qt::black);
    cell->detailTextLabel()->setText(QString());
    cell->imageView()->setImage(QPixmap());
    cell->setBackgroundColor(Qt::white);
    cell->layoutSubviews();
    return cell;
}

// This and the following callbacks are called for both tables and differ only in whose answer they
// pass on.
int CityInLandViewController::numberOfSectionsInTableView(UITableView* tableView)
{
    return isSubTable(tableView) ? subTableNumberOfSections()
                                 : RegionViewController::numberOfSectionsInTableView(tableView);
}

int CityInLandViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int section)
{
    return isSubTable(tableView) ? subTableNumberOfRowsInSection(section)
                                 : RegionViewController::tableViewNumberOfRowsInSection(tableView, section);
}

UITableViewCell* CityInLandViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    return isSubTable(tableView) ? subTableCellForRowAtIndexPath(indexPath)
                                 : RegionViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
}

double CityInLandViewController::tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    return isSubTable(tableView) ? kCityInLandViewControllerRowHeight
                                 : RegionViewController::tableViewHeightForRowAtIndexPath(tableView, indexPath);
}

double CityInLandViewController::tableViewHeightForHeaderInSection(UITableView* tableView, int section)
{
    return isSubTable(tableView) ? subTableHeightForHeaderInSection(section)
                                 : RegionViewController::tableViewHeightForHeaderInSection(tableView, section);
}

QWidget* CityInLandViewController::tableViewViewForHeaderInSection(UITableView* tableView, int section)
{
    return isSubTable(tableView) ? subTableViewForHeaderInSection(section)
                                 : RegionViewController::tableViewViewForHeaderInSection(tableView, section);
}

void CityInLandViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    if (isSubTable(tableView)) {
        subTableViewDidSelectedRowAtIndexPath(indexPath);
        return;
    }
    // With one table the base class handles the tap. In the two-table mode it is not asked:
    // choosing a city opens its districts, and the delegate hears of the city once a district is
    // tapped.
    if (!m_shouldUseSubTable) {
        RegionViewController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
        return;
    }
    resetSearchBarStyle();
    tableViewDidSelectedRowAtIndexPath(indexPath);
    loadSubTableData();
}
