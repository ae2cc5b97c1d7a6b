/*
 * Creates the filter screen's page in code and keeps it fitted to the real height. build lays out
 * a table above a bottom bar for a 320 by 416 page and connects both to the owner if that is a
 * filter screen. layout is run after later size changes and finds the bar again by its object
 * name, as the screen keeps no pointer to it.
 */
#include "overseas/FiltersWInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "overseas/FiltersWViewController.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"

namespace
{
const QString kFiltersWInterfaceFileNibName = QStringLiteral("FiltersWViewController");
constexpr qreal kFiltersWInterfaceFilePageHeight = 416;

using Parts = SearchInterfaceParts;
} // namespace

void FiltersWInterfaceFile::registerNib()
{
    if (!NibRegistry::hasNib(kFiltersWInterfaceFileNibName))
        NibRegistry::registerNib(kFiltersWInterfaceFileNibName, build);
}

QList<QObject*> FiltersWInterfaceFile::build(QObject* owner)
{
    auto* screen = qobject_cast<FiltersWViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kFiltersWInterfaceFilePageHeight));
    ViewExt::setBackgroundColor(page, Qt::white);
    auto* table = new UITableView(UITableView::StylePlain, page);
    // 416 less the bar's 50 leaves the table 366 high, and the bar starts at y 366.
    ViewExt::setFrame(table, QRectF(0, 0, 320, kFiltersWInterfaceFilePageHeight - kBottomBarHeight));

    auto* bottom = new QWidget(page);
    bottom->setObjectName(bottomBarName());
    ViewExt::setFrame(bottom, QRectF(0, kFiltersWInterfaceFilePageHeight - kBottomBarHeight, 320, kBottomBarHeight));
    ViewExt::setBackgroundColor(bottom, Qt::white);
    Parts::line(bottom, QRectF(0, 0, 320, 1), AppPalette::lineGrey());
    const QList<std::pair<QString, int>> buttons{{QStringLiteral("重置"), FiltersWViewController::ResetTag},
        {QStringLiteral("确定"), FiltersWViewController::ConfirmTag}};
    for (int i = 0; i < buttons.size(); ++i) {
        // The buttons start at x 10 and 165 and are 145 wide, so margins and gap are 10 each. The
        // last argument is true for confirm alone.
        UIButton* button = Parts::barButton(bottom, QRectF(10 + i * 155, 7, 145, 36), buttons.at(i).first, nullptr,
            nullptr, buttons.at(i).second == FiltersWViewController::ConfirmTag);
        // buttonAction tells the two buttons apart by this tag, not by their title or position.
        ViewExt::setTag(button, buttons.at(i).second);
        if (screen)
            button->addTarget(
                screen, [screen, button](UIControl*) { screen->buttonAction(button); }, UIControl::TouchUpInside);
    }
    if (screen)
        screen->setTableView(table);
    return {page};
}

void FiltersWInterfaceFile::layout(FiltersWViewController* screen)
{
    QWidget* page = screen ? screen->viewIfLoaded() : nullptr;
    if (!page)
        return;
    const qreal height = page->height();
    // On a page 504 high with the table at y 0, the table becomes 454 high and the bar moves to y
    // 454.
    if (UITableView* table = screen->tableView())
        ViewExt::setHeight(table, height - ViewExt::y(table) - kBottomBarHeight);
    if (auto* bottom = page->findChild<QWidget*>(bottomBarName(), Qt::FindDirectChildrenOnly))
        ViewExt::setY(bottom, height - kBottomBarHeight);
}
