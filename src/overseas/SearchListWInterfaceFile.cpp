/*
 * Builds the page of the overseas car list in code and hands its widgets to the screen that owns
 * it. registerNib puts build into the nib registry under the screen's name, so build has to be
 * registered before the page is loaded by that name. build places everything for a 320 by 416 page
 * and passes the labels, table and buttons to the screen through its setters. layout then fits the
 * table and the toolbar to the real page height, finding the toolbar by its object name since the
 * screen keeps no pointer to it.
 */
#include "overseas/SearchListWInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "overseas/SearchListWViewController.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"

namespace
{
const QString kSearchListWInterfaceFileNibName = QStringLiteral("SearchListWViewController");
const QColor kSearchListWInterfaceFileOrange(255, 128, 0);
const QColor kGreen(60, 150, 90);
const QColor kSearchListWInterfaceFileGrey(120, 120, 120);
constexpr qreal kSearchListWInterfaceFilePageHeight = 416;

using Parts = SearchInterfaceParts;

// The bar's 320 points are split into three equal parts of about 106.7, so positions 0, 1 and 2
// start at 0, 106.7 and 213.3. The action is a member pointer called on the screen, which lets one
// helper serve the three buttons.
UIButton* toolbarButton(QWidget* bar, int position, const QString& title, SearchListWViewController* screen,
    void (SearchListWViewController::*action)())
{
    const qreal width = 320.0 / 3;
    UIButton* button = Parts::button(bar, QRectF(position * width, 0, width, SearchListWInterfaceFile::kToolbarHeight),
        screen, [screen, action] { (screen->*action)(); });
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    button->setTitleColor(kSearchListWInterfaceFileOrange, UIControlStateHighlighted);
    button->setFont(UIFont::boldSystemFontOfSize(15));
    return button;
}
} // namespace

void SearchListWInterfaceFile::registerNib()
{
    // The check lets every new screen call this freely: the name is registered once and later
    // calls change nothing.
    if (!NibRegistry::hasNib(kSearchListWInterfaceFileNibName))
        NibRegistry::registerNib(kSearchListWInterfaceFileNibName, build);
}

QList<QObject*> SearchListWInterfaceFile::build(QObject* owner)
{
    // The cast gives null for an owner of another class; the page is still built then, but no
    // outlet is set.
    auto* screen = qobject_cast<SearchListWViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kSearchListWInterfaceFilePageHeight));
    ViewExt::setBackgroundColor(page, Qt::white);

    UILabel* country = Parts::label(
        page, QRectF(10, 5, 62, kHeaderHeight - 10), UIFont::boldSystemFontOfSize(16), AppPalette::darkText());
    country->setNumberOfLines(2);
    QList<UILabel*> rows;
    // Row 0 is the pick-up at y 6 and row 1 the return at y 28. Each pass appends the region label
    // and then the date label, and the outlet assignments below depend on that order.
    for (int row = 0; row < 2; ++row) {
        const qreal y = 6 + row * 22;
        UILabel* tag = Parts::label(page, QRectF(76, y + 2, 18, 16), UIFont::boldSystemFontOfSize(12), Qt::white,
            UITextAlignmentCenter, row == 0 ? QStringLiteral("取") : QStringLiteral("还"));
        tag->setBackgroundColor(row == 0 ? kSearchListWInterfaceFileOrange : kGreen);
        rows << Parts::label(page, QRectF(98, y, 90, 20), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
        rows << Parts::label(
            page, QRectF(190, y, 122, 20), UIFont::systemFontOfSize(13), kSearchListWInterfaceFileGrey);
    }
    auto* countLine = new QWidget(page);
    ViewExt::setFrame(countLine, QRectF(0, kHeaderHeight, 320, kCountLineHeight));
    ViewExt::setBackgroundColor(countLine, AppPalette::pageGrey());
    UILabel* count = Parts::label(
        countLine, QRectF(10, 0, 300, kCountLineHeight), UIFont::systemFontOfSize(13), kSearchListWInterfaceFileGrey);

    // With the header of 54 and the count line of 24 the table starts at 78 and gets 416 - 78 - 44
    // = 294 points, which ends it at 372, where the toolbar begins.
    const qreal top = kHeaderHeight + kCountLineHeight;
    auto* table = new UITableView(UITableView::StylePlain, page);
    ViewExt::setFrame(table, QRectF(0, top, 320, kSearchListWInterfaceFilePageHeight - top - kToolbarHeight));
    // Created after the table on the same page, so it is stacked above it. It starts hidden,
    // because before the first answer there is nothing to tell; setCarCount shows it.
    UILabel* message = Parts::label(page, QRectF(20, top + 60, 280, 60), UIFont::systemFontOfSize(15),
        kSearchListWInterfaceFileGrey, UITextAlignmentCenter);
    message->setNumberOfLines(0);
    message->hide();

    auto* bar = new QWidget(page);
    // layout looks the bar up by this name among the page's direct children, so both the name and
    // the parent must stay as they are.
    bar->setObjectName(toolbarName());
    ViewExt::setFrame(bar, QRectF(0, kSearchListWInterfaceFilePageHeight - kToolbarHeight, 320, kToolbarHeight));
    ViewExt::setBackgroundColor(bar, QColor(248, 248, 248));
    Parts::line(bar, QRectF(0, 0, 320, 1), AppPalette::lineGrey());
    UIButton* price = toolbarButton(bar, 0, QStringLiteral("价格"), screen, &SearchListWViewController::clickPirce);
    UIButton* name = toolbarButton(bar, 1, QStringLiteral("车型"), screen, &SearchListWViewController::clickCarName);
    UIButton* filter = toolbarButton(bar, 2, QStringLiteral("筛选"), screen, &SearchListWViewController::acFilter);

    if (screen) {
        screen->setLblCountry(country);
        screen->setLblRentRegion(rows.at(0));
        screen->setLblRentDate(rows.at(1));
        screen->setLblReturnRegion(rows.at(2));
        screen->setLblReturnDate(rows.at(3));
        screen->setLblCarCount(count);
        screen->setTableView(table);
        screen->setLblMessage(message);
        screen->setPriceBtn(price);
        screen->setCarNameBtn(name);
        screen->setFilterBtn(filter);
    }
    return {page};
}

void SearchListWInterfaceFile::layout(SearchListWViewController* screen)
{
    // A page that is not loaded yet is left alone instead of being created just to be laid out.
    QWidget* page = screen ? screen->viewIfLoaded() : nullptr;
    if (!page)
        return;
    const qreal height = page->height();
    // The table's top stays fixed and only its height changes: a page of 504 gives 504 - 78 - 44 =
    // 382, with the toolbar moved to 460.
    if (UITableView* table = screen->tableView())
        ViewExt::setHeight(table, height - ViewExt::y(table) - kToolbarHeight);
    if (auto* bar = page->findChild<QWidget*>(toolbarName(), Qt::FindDirectChildrenOnly))
        ViewExt::setY(bar, height - kToolbarHeight);
    // An overlay started before the page had its size covers it all the same.
    if (IndicatorView* overlay = IndicatorView::sharedIndicatorView(); overlay->parentWidget() == page)
        overlay->setGeometry(page->rect());
}
