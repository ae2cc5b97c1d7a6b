/*
 * Builds the filter screen's page in code and connects it to the screen that will run it.
 * registerNib files build under the screen's name, and build calls buildPage with this screen's
 * titles and first group number. buildPage works for any FilterScreenBase: it places the widgets
 * on a 320 by 416 page, routes their touches to the screen's action methods and finally hands the
 * screen the widgets it must reach later. The vertical positions are only a starting point, since
 * FilterScreenBase::layoutPage fits table, bar and picker to the real page height.
 */
#include "selfdrive_search/FilterInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/SearchInterfaceParts.h"

#include <QStringList>

namespace
{
const QString kFilterInterfaceFileNibName = QStringLiteral("FilterViewController");
constexpr qreal kFilterInterfaceFilePageHeight = 416;

using Parts = SearchInterfaceParts;

} // namespace

QStringList FilterInterfaceFile::groupTitles()
{
    // The order is binding: buildPage gives the title at position i the group number firstGroup +
    // i, so moving a title would put it on another group's button.
    return {QStringLiteral("会员"), QStringLiteral("信用卡"), QStringLiteral("航空卡"), QStringLiteral("其他卡"),
        QStringLiteral("变速箱"), QStringLiteral("座位数"), QStringLiteral("车型"), QStringLiteral("档次")};
}

void FilterInterfaceFile::registerNib()
{
    // The check lets this be called repeatedly while the builder is registered once.
    if (!NibRegistry::hasNib(kFilterInterfaceFileNibName))
        NibRegistry::registerNib(kFilterInterfaceFileNibName, build);
}

QList<QObject*> FilterInterfaceFile::build(QObject* owner)
{
    // Eight titles in four columns make two rows, which end at 6 + 37 + 32 = 75 and so fit within
    // kGroupsHeight of 80. A third row would run into the table.
    return buildPage(
        qobject_cast<FilterViewController*>(owner), groupTitles(), FilterViewController::GroupMemberShip, 4);
}

QList<QObject*> FilterInterfaceFile::buildPage(
    FilterScreenBase* screen, const QStringList& titles, int firstGroup, int columns)
{
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kFilterInterfaceFilePageHeight));
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());

    // Four columns give a step of 77.5 and buttons 73 wide. Button 5, for example, lands in column
    // 1 of row 1, at x 83.5 and y 43.
    const qreal step = 310.0 / columns;
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new UIButton(page);
        ViewExt::setFrame(button, QRectF(6 + (i % columns) * step, 6 + (i / columns) * 37, step - 4.5, 32));
        // actionSelectItem reads the tag back as the group number, so it must equal the number
        // passed to setGroupButton below.
        ViewExt::setTag(button, firstGroup + i);
        button->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Filter-GroupBtn.png")), UIControlStateNormal);
        button->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Filter-GroupBtnSelected.png")), UIControlStateSelected);
        button->setTitle(titles.at(i), UIControlStateNormal);
        button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
        button->setTitleColor(Qt::white, UIControlStateSelected);
        button->setFont(UIFont::boldSystemFontOfSize(14));
        if (screen) {
            button->addTarget(
                screen, [screen](UIControl* sender) { screen->actionSelectItem(static_cast<UIButton*>(sender)); },
                UIControl::TouchUpInside);
            screen->setGroupButton(firstGroup + i, button);
        }
    }

    auto* table = new UITableView(UITableView::StylePlain, page);
    // The table fills what groups and bar leave: 416 - 80 - 50 = 286, from y 80 down to the bar's
    // top at 366.
    ViewExt::setFrame(
        table, QRectF(0, kGroupsHeight, 320, kFilterInterfaceFilePageHeight - kGroupsHeight - kBottomBarHeight));
    table->setRowHeight(FilterScreenBase::kRowHeight);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(bottomBarName());
    ViewExt::setFrame(bottom, QRectF(0, kFilterInterfaceFilePageHeight - kBottomBarHeight, 320, kBottomBarHeight));
    ViewExt::setBackgroundColor(bottom, Qt::white);
    Parts::line(bottom, QRectF(0, 0, 320, 1), AppPalette::lineGrey());
    Parts::barButton(
        bottom, QRectF(10, 7, 145, 36), QStringLiteral("重置"), screen, [screen] { screen->actionFilterReset(); },
        false);
    Parts::barButton(
        bottom, QRectF(165, 7, 145, 36), QStringLiteral("完成"), screen, [screen] { screen->actionFilterDone(); },
        true);

    // The option picker: down below the edge until a row asks for it.
    auto* container = new QWidget(page);
    // The top edge sits exactly on the page's bottom edge. Showing the picker moves the container
    // up by its own height of 260, here from 416 to 156. Being created after table and bar, it
    // also stacks above them.
    ViewExt::setFrame(container, QRectF(0, kFilterInterfaceFilePageHeight, 320, kContainerHeight));
    ViewExt::setBackgroundColor(container, Qt::white);
    auto* bar = new QWidget(container);
    ViewExt::setFrame(bar, QRectF(0, 0, 320, kPickerBarHeight));
    ViewExt::setBackgroundColor(bar, QColor(40, 40, 44));
    UIButton* cancel = Parts::button(bar, QRectF(6, 7, 60, 30), screen, [screen] { screen->actionHideValues(); });
    cancel->setTitle(QStringLiteral("取消"), UIControlStateNormal);
    cancel->setTitleColor(Qt::white, UIControlStateNormal);
    UILabel* title = Parts::label(
        bar, QRectF(70, 0, 180, kPickerBarHeight), UIFont::boldSystemFontOfSize(16), Qt::white, UITextAlignmentCenter);
    // Confirm writes the picked row to the filter and switches it on, whereas cancel only lowers
    // the container.
    UIButton* confirm = Parts::button(bar, QRectF(254, 7, 60, 30), screen, [screen] { screen->actionValueSet(); });
    confirm->setTitle(QStringLiteral("确定"), UIControlStateNormal);
    confirm->setTitleColor(QColor(255, 160, 60), UIControlStateNormal);
    auto* picker = new UIPickerView(container);
    ViewExt::setFrame(picker, QRectF(0, kPickerBarHeight, 320, kContainerHeight - kPickerBarHeight));
    picker->setShowsSelectionIndicator(true);

    if (screen) {
        // The screen connects table and picker to itself in viewDidLoad and skips those it does
        // not have, so they must be set before that runs.
        screen->setTbContents(table);
        screen->setVContainer(container);
        screen->setPickerTitleLbl(title);
        screen->setPickerView(picker);
        screen->setVSuerView(bottom);
    }
    // Table, bar and container are children of the page, so the page alone is returned and they go
    // when it goes.
    return {page};
}
