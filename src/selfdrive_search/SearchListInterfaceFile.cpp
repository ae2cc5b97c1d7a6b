/*
 * Builds the page of the result list screen in code and registers the builder under the screen's
 * interface name. build() creates the page and its table, and the helpers then add the header, the
 * count line, the promotion panel and the progress bar. Each step hands its views to the
 * SearchListViewController through setters, which is how the screen reaches them later. With an
 * owner of another type the same page is built but nothing is connected. fitCount() serves
 * afterwards, once a count's text has changed.
 */
#include "selfdrive_search/SearchListInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/SearchListViewController.h"

#include <cmath>

namespace
{
const QString kSearchListInterfaceFileNibName = QStringLiteral("SearchListViewController");
const QColor kSearchListInterfaceFileOrange(255, 128, 0);
const QColor kSearchListInterfaceFileGrey(120, 120, 120);
// The design height of the page. The table is stretched down to it, and the progress bar starts
// exactly there, just out of sight.
constexpr qreal kSearchListInterfaceFilePageHeight = 416;
// The least width of a count that fitCount() will set. The label after the offer count is placed
// to match: 16 + 36 = 52.
constexpr qreal kSearchListInterfaceFileCountWidth = 36;

using Parts = SearchInterfaceParts;
} // namespace

// Safe to repeat, as a name already registered is not registered again.
void SearchListInterfaceFile::registerNib()
{
    if (!NibRegistry::hasNib(kSearchListInterfaceFileNibName))
        NibRegistry::registerNib(kSearchListInterfaceFileNibName, build);
}

// The page has no parent and is returned to the caller, who has to take it over. Everything else
// is a child of the page and lives as long as it does.
QList<QObject*> SearchListInterfaceFile::build(QObject* owner)
{
    auto* screen = qobject_cast<SearchListViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kSearchListInterfaceFilePageHeight));
    ViewExt::setBackgroundColor(page, Qt::white);
    const qreal top = kHeaderHeight + kCountLineHeight;
    // Created before the other parts because Qt stacks later children above earlier ones: the
    // message, the promotion panel and the progress bar have to lie over the rows.
    auto* table = new UITableView(UITableView::StylePlain, page);
    ViewExt::setFrame(table, QRectF(0, top, 320, kSearchListInterfaceFilePageHeight - top));
    table->setRowHeight(SearchListViewController::kRowHeight);
    header(page, screen);
    countLine(page, screen);
    UILabel* message = Parts::label(page, QRectF(20, top + 60, 280, 60), UIFont::systemFontOfSize(15),
        kSearchListInterfaceFileGrey, UITextAlignmentCenter);
    // Zero lines means no limit, so a long message can wrap inside its frame. It stays hidden
    // until the screen has something to say.
    message->setNumberOfLines(0);
    message->hide();
    activity(page, screen);
    progressBar(page, screen);
    if (screen) {
        screen->setTableView(table);
        screen->setLblMessage(message);
    }
    return {page};
}

// Two lines of the same shape, pick-up first and return second, with the filter button to their
// right. A thin line closes the band at its bottom edge.
void SearchListInterfaceFile::header(QWidget* page, SearchListViewController* screen)
{
    auto* band = new QWidget(page);
    ViewExt::setFrame(band, QRectF(0, 0, 320, kHeaderHeight));
    ViewExt::setBackgroundColor(band, Qt::white);
    const QFont tagFont = UIFont::boldSystemFontOfSize(12);
    for (int row = 0; row < 2; ++row) {
        // The lines start at y 6 and 28. The tag is 16 high beside texts of 20, so it sits 2 lower
        // to be centred on them.
        const qreal y = 6 + row * 22;
        UILabel* tag = Parts::label(band, QRectF(10, y + 2, 18, 16), tagFont, Qt::white, UITextAlignmentCenter,
            row == 0 ? QStringLiteral("取") : QStringLiteral("还"));
        tag->setBackgroundColor(row == 0 ? kSearchListInterfaceFileOrange : QColor(60, 150, 90));
        UILabel* city
            = Parts::label(band, QRectF(34, y, 84, 20), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
        UILabel* when
            = Parts::label(band, QRectF(120, y, 130, 20), UIFont::systemFontOfSize(13), kSearchListInterfaceFileGrey);
        // The labels of both lines are created even without a screen; just the handover is
        // skipped.
        if (!screen)
            continue;
        if (row == 0) {
            screen->setRentCityLabel(city);
            screen->setRentDatetimeLabel(when);
        } else {
            screen->setReturnCityLabel(city);
            screen->setReturnDatetimeLabel(when);
        }
    }
    // The lambda uses the screen without a check. That holds because the screen is also the owner,
    // and a button with a null owner gets no target.
    UIButton* filter = Parts::button(
        band, QRectF(256, 10, 56, 32), screen, [screen] { screen->go2FilterView(); },
        QStringLiteral("List-FilterBtn.png"), QStringLiteral("List-FilterBtnClick.png"));
    filter->setTitle(QStringLiteral("筛选"), UIControlStateNormal);
    filter->setTitleColor(Qt::white, UIControlStateNormal);
    filter->setFont(UIFont::boldSystemFontOfSize(15));
    Parts::line(band, QRectF(0, kHeaderHeight - 1, 320, 1), AppPalette::lineGrey());
}

// Each box is a row of three labels set end to end: the filter box has edges at 28 and 50, the
// offer box at 16 and 52. The number sits in the middle, so when it grows the label after it has
// to move, which is what fitCount() does.
void SearchListInterfaceFile::countLine(QWidget* page, SearchListViewController* screen)
{
    auto* line = new QWidget(page);
    ViewExt::setFrame(line, QRectF(0, kHeaderHeight, 320, kCountLineHeight));
    ViewExt::setBackgroundColor(line, AppPalette::pageGrey());
    const QFont font = UIFont::systemFontOfSize(13);
    // The filter box: "已选 N 项筛选".
    auto* filters = new QWidget(line);
    ViewExt::setFrame(filters, QRectF(10, 4, 92, 20));
    Parts::label(
        filters, QRectF(0, 0, 28, 20), font, kSearchListInterfaceFileGrey, UITextAlignmentLeft, QStringLiteral("已选"));
    // Starts without text, unlike the offer count, since its box is hidden until there is a number
    // to show.
    UILabel* filterCount = Parts::label(filters, QRectF(28, 0, 22, 20), UIFont::boldSystemFontOfSize(13),
        kSearchListInterfaceFileOrange, UITextAlignmentCenter);
    Parts::label(filters, QRectF(50, 0, 42, 20), font, kSearchListInterfaceFileGrey, UITextAlignmentLeft,
        QStringLiteral("项筛选"));
    // The offer box: "共 N 个报价".
    auto* offers = new QWidget(line);
    ViewExt::setFrame(offers, QRectF(108, 4, 160, 20));
    Parts::label(
        offers, QRectF(0, 0, 16, 20), font, kSearchListInterfaceFileGrey, UITextAlignmentLeft, QStringLiteral("共"));
    UILabel* offerCount = Parts::label(offers, QRectF(16, 0, kSearchListInterfaceFileCountWidth, 20),
        UIFont::boldSystemFontOfSize(13), kSearchListInterfaceFileOrange, UITextAlignmentCenter, QStringLiteral("0"));
    Parts::label(offers, QRectF(52, 0, 60, 20), font, kSearchListInterfaceFileGrey, UITextAlignmentLeft,
        QStringLiteral("个报价"));
    // Counts show once the first page has answered; until then no filter box.
    filters->hide();
    // With the filter box hidden, the offer box moves from x 108 to its place at 10, so no gap is
    // left at the start of the line. Showing the filter box means moving the offer box back.
    ViewExt::setX(offers, 10);
    if (!screen)
        return;
    screen->setFiltersCountView(filters);
    screen->setCompanyCountLabel(filterCount);
    screen->setSelfDriveCountView(offers);
    screen->setSelfDriveCountLabel(offerCount);
}

// Call it after the count's text is set. Take the offer count, with right edge 52: figures 44 wide
// need 44 + 6 = 50, so the edge moves to 66, and the label behind it and the box's width both
// shift by 14. A shorter number later gives a negative shift and brings them back, down to the
// least width of 36. A null count, or one without a parent, is ignored.
void SearchListInterfaceFile::fitCount(UILabel* count)
{
    QWidget* box = count ? count->parentWidget() : nullptr;
    if (!box)
        return;
    // Has to be read before the width is changed, as both the shift and the choice of labels to
    // move depend on the old edge.
    const qreal right = ViewExt::maxX(count);
    const qreal figures = std::ceil(count->sizeThatFits(QSizeF(1000, ViewExt::height(count))).width()) + 6;
    ViewExt::setWidth(count, qMax(kSearchListInterfaceFileCountWidth, figures));
    const qreal shift = ViewExt::maxX(count) - right;
    for (QWidget* part : ViewExt::subviews(box)) {
        // Labels that begin at or beyond the old edge follow the number; the one before it stays
        // where it is.
        if (part != count && ViewExt::x(part) >= right)
            ViewExt::setX(part, ViewExt::x(part) + shift);
    }
    ViewExt::setWidth(box, ViewExt::width(box) + shift);
}

// The panel opens 40 below the count line, over the rows. Both lambdas use the screen unchecked,
// which holds for the same reason as with the filter button: without an owner they are not
// connected.
void SearchListInterfaceFile::activity(QWidget* page, SearchListViewController* screen)
{
    // At the right end of the count line, clear of the rows.
    const ResultListParts::ActivityPanel parts = ResultListParts::activityPanel(
        page, QRectF(264, kHeaderHeight + 2, 50, 24), kHeaderHeight + kCountLineHeight + 40, screen,
        [screen] { screen->showActivityView(); }, [screen] { screen->closeActivityView(); });
    if (!screen)
        return;
    screen->setActivotyBtn(parts.button);
    screen->setActivotyView(parts.panel);
    screen->setTitleLab(parts.title);
    screen->setContentLab(parts.content);
    // The close button is already wired to closeActivityView() by the builder, so the screen gets
    // it as an outlet and need not connect it again.
    screen->setCloseViewBtn(parts.close);
}

// The bar's top is the page's design height, so the whole bar lies beyond the bottom edge and has
// to be moved up to be seen. Its wide button and its arrow both run loadRealTimeData().
void SearchListInterfaceFile::progressBar(QWidget* page, SearchListViewController* screen)
{
    // Below the bottom edge until the real-time search starts.
    const ResultListParts::ProgressBar bar
        = ResultListParts::progressBar(page, QRectF(0, kSearchListInterfaceFilePageHeight, 320, kProgressHeight),
            screen, [screen] { screen->loadRealTimeData(); });
    if (!screen)
        return;
    screen->setProgressContainerView(bar.container);
    screen->setProgressRefreshBtn(bar.refresh);
    screen->setProgressImgV(bar.image);
    screen->setProgressTipLabel(bar.tip);
    screen->setProgressIndicateBtn(bar.indicate);
}
