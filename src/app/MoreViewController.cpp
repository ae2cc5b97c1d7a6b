/*
 * Shows the side menu as a table and opens the page behind each row. The table is created in
 * loadView, styled in viewDidLoad, and placed and reloaded at each appearance. A tapped row builds
 * its page, pushes it on the navigation stack found by navigationController, and then brings the
 * centre panel back. Row numbers tie rowTexts to the switch in tableViewDidSelectRowAtIndexPath,
 * so both must change together.
 */
#include "app/MoreViewController.h"

#include "app/MoreCell.h"
#include "core/app/MVTAppDelegate.h"
#include "core/flow/FeedbackEntry.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/OverseasPartnersEntry.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/WebViewController.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

#include <QStringList>

namespace
{
const QColor kTableColour(53, 55, 60);
const QColor kSeparatorColour(46, 46, 46);
const QColor kTextColour(182, 182, 182);
// Half transparent, so the row's dark background still shows through when MoreCell lays it over a
// selected row.
const QColor kSelectedColour = QColor::fromRgbF(0.74f, 0.76f, 0.83f, 0.5f);

// The position in this list is the row number. The list is built on the first call and shared from
// then on.
const QStringList& rowTexts()
{
    static const QStringList texts
        = {QStringLiteral("意见反馈"), QStringLiteral("关于我们"), QStringLiteral("精品软件推荐"),
            QStringLiteral("国际租车合作公司"), QStringLiteral("去给我们打打气，评价一下吧")};
    return texts;
}
} // namespace

MoreViewController::MoreViewController(UITableView::Style style, QObject* parent)
    : UIViewController(parent)
    , m_style(style)
{
}

UITableView* MoreViewController::tableView()
{
    // Asking for the view makes it load if it has not yet, and loadView is what sets m_tableView.
    view();
    return m_tableView;
}

// The menu sits beside the main stack rather than on it, so its own lookup can come back empty.
// The application's stack is tried next, then the container's centre panel; the result is null if
// that is no navigation controller either.
UINavigationController* MoreViewController::navigationController() const
{
    if (UINavigationController* own = UIViewController::navigationController())
        return own;
    if (MVTAppDelegate* delegate = MVTAppDelegate::delegateFromApplication())
        return delegate->navigationController();
    // Without an application delegate (as in a bare window) the container's centre is the stack.
    SidePanelController* container = SidePanelController::containerOf(this);
    return container ? qobject_cast<UINavigationController*>(container->centerPanel()) : nullptr;
}

void MoreViewController::loadView()
{
    auto* page = new QWidget;
    ViewExt::setBackgroundColor(page, kTableColour);
    m_tableView = new UITableView(m_style, page);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setView(page);
}

void MoreViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("更多"));
    ViewControllerExt::navBackButton(this);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setBackgroundColor(kTableColour);
    m_tableView->setSeparatorColor(kSeparatorColour);
}

void MoreViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Placed from the page each time rather than moved again, so that a menu shown twice
    // never creeps further right.
    const QRectF page = ViewExt::bounds(view());
    // The left edge moves in by kCentreInset and the width shrinks by the same amount, so the
    // right edge stays on the page's.
    ViewExt::setFrame(
        m_tableView, QRectF(page.x() + kCentreInset, page.y(), page.width() - kCentreInset, page.height()));
    // Cells are asked for again, so they pick up the container's present side inset.
    m_tableView->reloadData();
}

int MoreViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return kRowCount;
}

double MoreViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* MoreViewController::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    auto* cell = qobject_cast<MoreCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    // What is the same for each row is set once, when the cell is made. Text, side inset and table
    // colours are set on each pass below, because a reused cell still carries those of its former
    // row.
    if (!cell) {
        cell = new MoreCell(UITableViewCell::StyleDefault, identifier);
        cell->setBackgroundColor(tableView->backgroundColor());
        cell->textLabel()->setFont(UIFont::boldSystemFontOfSize(15));
        cell->textLabel()->setTextColor(kTextColour);
        cell->setSelectedBackgroundColor(kSelectedColour);
    }
    cell->prepareForTableView(tableView, indexPath);
    SidePanelController* container = SidePanelController::containerOf(this);
    cell->setSideInset(container ? container->sideInset() : 0);
    // value() gives an empty text for a row outside the list, where at() would fail.
    cell->textLabel()->setText(rowTexts().value(indexPath.row));
    return cell;
}

void MoreViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    // Clears the selection first, so the row is not left lit whichever way the method ends.
    tableView->deselectRowAtIndexPath(indexPath, true);
    UIViewController* next = nullptr;
    switch (indexPath.row) {
    case 0:
        next = FlowRouter::shared().makeEntry(FeedbackEntry());
        break;
    case 1:
        next = new AboutViewController;
        break;
    case 2: {
        auto* page = new WebViewController;
        ViewControllerExt::setTitle(page, rowTexts().at(2));
        page->setStrUrl(AppConfig::host(QStringLiteral("statistics")) + QStringLiteral("/parners_ios.htm"));
        next = page;
        break;
    }
    case 3:
        next = FlowRouter::shared().makeEntry(OverseasPartnersEntry());
        break;
    case 4:
        // The rating page opens outside the application; the menu stays.
        UrlOpener::openURL(QUrl(BundleInfo::stringForKey(QStringLiteral("MVTBundleAppContentsURL"))));
        return;
    default:
        return;
    }
    // Covers an entry for which the router returned no page; the menu then stays open.
    if (!next)
        return;
    UINavigationController* navigation = navigationController();
    if (!navigation) {
        // Nobody has taken the new page yet, so it is freed here when there is no stack to push it
        // on.
        delete next;
        return;
    }
    // Pushed without animation, so the page is already in place when the centre panel slides back
    // over the menu.
    navigation->pushViewController(next, false);
    if (SidePanelController* container = SidePanelController::containerOf(this))
        container->showCenterPanelAnimated(true);
}
