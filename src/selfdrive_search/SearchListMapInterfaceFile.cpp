/*
 * Builds the map screen's views in code and registers the builders under the nib names that the
 * screen loads. A builder receives the owner and casts it to the screen; the section functions
 * then create widgets under the page, hand them to the screen's outlets and bind button actions to
 * the screen's methods. With another owner the cast gives null, and the widgets are still built
 * but without outlets, delegates or actions. The order of the section calls also sets the
 * stacking, since Qt draws later siblings over earlier ones until something is raised.
 */
#include "selfdrive_search/SearchListMapInterfaceFile.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"

#include <functional>

namespace
{
// Alpha 235 of 255 lets a little of what lies behind show through the bars.
const QColor kBar(34, 34, 38, 235);
const QColor kSearchListMapInterfaceFileOrange(238, 132, 5);
const QColor kSearchListMapInterfaceFileText(51, 51, 51);
const QColor kSearchListMapInterfaceFileGrey(120, 120, 120);
const QColor kLine(224, 224, 224);
// The smallest size the progress panel's tip takes to show whole.
constexpr double kSearchListMapInterfaceFileSmallestTip = 10;

using Screen = SearchListMapModelController;

UILabel* label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color,
    UITextAlignment alignment = UITextAlignmentLeft, const QString& text = QString())
{
    return SearchInterfaceParts::label(parent, frame, font, color, alignment, text);
}

// A button that sends the screen's action with itself; clear without an image.
UIButton* button(QWidget* parent, const QRectF& frame, Screen* screen, const std::function<void(UIControl*)>& action,
    const QString& image = QString())
{
    // Target and action go in as null because the target is added below, and only when there is a
    // screen: the callers' lambdas capture the screen pointer and would otherwise call through
    // null.
    UIButton* item = SearchInterfaceParts::button(parent, frame, nullptr, nullptr, image, QString(), {6, 6, 6, 6});
    if (screen)
        item->addTarget(screen, action, UIControl::TouchUpInside);
    return item;
}

// The frame is in the parent's coordinates, so the quotation header, nested in its panel, starts
// at 0, 0. The parent owns the new view.
QWidget* panel(QWidget* parent, const QRectF& frame, const QColor& color)
{
    auto* view = new QWidget(parent);
    ViewExt::setFrame(view, frame);
    ViewExt::setLayerBackgroundColor(view, color);
    return view;
}
} // namespace

// Each name is checked first, because every screen constructed calls this again and the builders
// need registering just once.
void SearchListMapInterfaceFile::registerNib()
{
    if (!NibRegistry::hasNib(Screen::kNibName))
        NibRegistry::registerNib(Screen::kNibName, build);
    if (!NibRegistry::hasNib(Screen::kCellIdentifier))
        NibRegistry::registerNib(Screen::kCellIdentifier, buildCell);
}

// The row reaches the screen twice, through the outlet and in the returned list. The screen's
// table method compares the two, keeps the row and deletes whatever else the list holds.
QList<QObject*> SearchListMapInterfaceFile::buildCell(QObject* owner)
{
    // The result list's row at the panel's width.
    SearchListCell* cell = SearchListCell::build(Screen::kCellIdentifier, 300);
    if (auto* screen = qobject_cast<Screen*>(owner))
        screen->setSearchListCell(cell);
    return {cell};
}

// The page has no parent here and is the one top-level object returned; the other widgets hang
// below it. Coordinates assume a page of 320 by 416, which the screen corrects for taller views.
QList<QObject*> SearchListMapInterfaceFile::build(QObject* owner)
{
    auto* screen = qobject_cast<Screen*>(owner);
    auto* page = new QWidget;
    page->resize(320, kPageHeight);
    ViewExt::setBackgroundColor(page, Qt::white);
    UILabel* tip = label(page, QRectF(10, 8, 300, 28), UIFont::systemFontOfSize(13), Qt::white, UITextAlignmentCenter,
        QStringLiteral("点击门店图标，查看该门店的全部报价"));
    tip->setBackgroundColor(QColor(0, 0, 0, 150));
    ViewExt::roundWithCornerRadius(tip, 6);
    positionButtons(page, screen);
    radiusMenu(page, screen);
    quotationPanel(page, screen);
    progressPanel(page, screen);
    bottomBar(page, screen);
    searchBar(page, screen);
    if (screen)
        screen->setTotalCountLoadedLbl(tip);
    return {page};
}

// Image and bar share one frame, and the image is made first so that it lies behind the bar. Both
// stay hidden until the screen's showSearchBar().
void SearchListMapInterfaceFile::searchBar(QWidget* page, Screen* screen)
{
    auto* image = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("Common-Top.png")), page);
    ViewExt::setFrame(image, QRectF(0, 0, 320, UISearchBar::kHeight));
    auto* bar = new UISearchBar(page);
    ViewExt::setFrame(bar, QRectF(0, 0, 320, UISearchBar::kHeight));
    bar->setPlaceholder(QStringLiteral("输入地点，查看附近门店"));
    bar->setShowsCancelButton(true);
    image->hide();
    bar->hide();
    if (!screen)
        return;
    bar->setDelegate(screen);
    screen->setSearchImag(image);
    screen->setSearchBar(bar);
}

// The buttons end 8 points from the right edge (276 + 36 = 312 of 320) and stand 6 points apart
// (48 + 36 = 84, the next one at 90).
void SearchListMapInterfaceFile::positionButtons(QWidget* page, Screen* screen)
{
    UIButton* locate = button(
        page, QRectF(276, 48, 36, 36), screen, [screen](UIControl* sender) { screen->dingWei(sender); },
        QStringLiteral("WhiteSquareBtn.png"));
    locate->setImage(ImageLibrary::imageNamed(QStringLiteral("SearchMap-Locate.png")), UIControlStateNormal);
    UIButton* position = button(
        page, QRectF(276, 90, 36, 36), screen, [screen](UIControl* sender) { screen->weiZhi(sender); },
        QStringLiteral("WhiteSquareBtn.png"));
    position->setImage(ImageLibrary::imageNamed(QStringLiteral("icon_map_mark.png")), UIControlStateNormal);
    if (!screen)
        return;
    screen->setDwBtn(locate);
    screen->setWeizhiBtn(position);
}

// The menu stands directly on the bottom bar: 223 + 150 = 373, the bar's top. It shares x 102 and
// width 100 with the radius button, so moving one means moving the other.
void SearchListMapInterfaceFile::radiusMenu(QWidget* page, Screen* screen)
{
    QWidget* menu = panel(page, QRectF(102, 223, 100, 150), QColor(255, 255, 255, 245));
    ViewExt::strokeWithWidthWithColorWithRadius(menu, 1, kLine, 4);
    const struct {
        const char* title;
        void (Screen::*action)(UIControl*);
    } choices[] = {
        {"500米", &Screen::meters},
        {"1000米", &Screen::one},
        {"3000米", &Screen::three},
        {"6000米", &Screen::six},
        {"全部", &Screen::all},
    };
    qreal y = 0;
    for (const auto& choice : choices) {
        // Copied out of the table because the table is local to this call, while the lambda runs
        // later, on a press.
        const auto action = choice.action;
        UIButton* item = button(
            menu, QRectF(0, y, 100, 30), screen, [screen, action](UIControl* sender) { (screen->*action)(sender); });
        item->setTitle(QString::fromUtf8(choice.title), UIControlStateNormal);
        item->setTitleColor(kSearchListMapInterfaceFileText, UIControlStateNormal);
        item->setTitleColor(kSearchListMapInterfaceFileOrange, UIControlStateHighlighted);
        item->setFont(UIFont::systemFontOfSize(14));
        // The rows start at 0, 30, 60, 90 and 120. The first gets no divider; the others' dividers
        // are made after their buttons, so they draw over the buttons' top edges.
        if (y > 0)
            panel(menu, QRectF(8, y, 84, 1), kLine);
        y += 30;
    }
    // Made invisible by alpha and not by hide(), because the screen's fwView() fades the menu in
    // and out through its alpha.
    ViewAlpha::setAlpha(menu, 0);
    if (screen)
        screen->setFanweiView(menu);
}

// In the header the name runs from 10 to 186, the count from 186 to 264 and the close button from
// 266 to 296. The table takes what is left under the 40-point header; the screen's
// fitQuotationPanel() later shortens both panel and table to the view's foot.
void SearchListMapInterfaceFile::quotationPanel(QWidget* page, Screen* screen)
{
    QWidget* view = panel(page, QRectF(10, 176, 300, Screen::kQuotationPanelHeight), Qt::white);
    ViewExt::strokeWithWidthWithColorWithRadius(view, 1, QColor(200, 200, 200), 6);
    QWidget* header = panel(view, QRectF(0, 0, 300, 40), QColor(245, 245, 245));
    UILabel* name
        = label(header, QRectF(10, 0, 176, 40), UIFont::boldSystemFontOfSize(15), kSearchListMapInterfaceFileText);
    UILabel* count = label(header, QRectF(186, 0, 78, 40), UIFont::systemFontOfSize(13),
        kSearchListMapInterfaceFileOrange, UITextAlignmentRight);
    UIButton* close
        = button(header, QRectF(266, 5, 30, 30), screen, [screen](UIControl* sender) { screen->actionClose(sender); });
    close->setTitle(QStringLiteral("×"), UIControlStateNormal);
    close->setTitleColor(kSearchListMapInterfaceFileGrey, UIControlStateNormal);
    close->setFont(UIFont::boldSystemFontOfSize(22));
    auto* table = new UITableView(UITableView::StylePlain, view);
    ViewExt::setFrame(table, QRectF(0, 40, 300, Screen::kQuotationPanelHeight - 40));
    table->setRowHeight(SearchListViewController::kRowHeight);
    view->hide();
    if (!screen)
        return;
    table->setDataSource(screen);
    table->setDelegate(screen);
    screen->setQuoInfosView(view);
    screen->setTvHeaderShopNameLbl(name);
    screen->setTvHeaderCountLbl(count);
    screen->setTableView(table);
}

// At y 478 the panel starts 62 points below the 416-point page. The screen's hideProgressView()
// slides it between there and its visible place.
void SearchListMapInterfaceFile::progressPanel(QWidget* page, Screen* screen)
{
    // Below the bottom edge until the real-time search runs.
    QWidget* view = panel(page, QRectF(0, 478, 320, 66), kBar);
    // This button fills the panel and is made first, so the image, tip and arrow lie on top of it.
    // It and the arrow button start the same load.
    UIButton* refresh
        = button(view, QRectF(0, 0, 320, 66), screen, [screen](UIControl*) { screen->loadRealTimeData(); });
    auto* image = new RotatingImageView(view);
    ViewExt::setFrame(image, QRectF(12, 15, 36, 36));
    // A press on the image falls through to the refresh button beneath it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    UILabel* tip = label(view, QRectF(58, 0, 206, 66), UIFont::systemFontOfSize(14), Qt::white);
    // "实时数据已更新，点击查看实时数据" is wider than the label at this size.
    tip->setAdjustsFontSizeToFitWidth(true);
    tip->setMinimumFontSize(kSearchListMapInterfaceFileSmallestTip);
    UIButton* indicate
        = button(view, QRectF(270, 18, 40, 30), screen, [screen](UIControl*) { screen->loadRealTimeData(); });
    indicate->setTitle(QStringLiteral("›"), UIControlStateNormal);
    indicate->setTitleColor(Qt::white, UIControlStateNormal);
    indicate->setTitleColor(kSearchListMapInterfaceFileGrey, UIControlStateDisabled);
    indicate->setFont(UIFont::boldSystemFontOfSize(26));
    if (!screen)
        return;
    screen->setProgressContainerView(view);
    screen->setProgressRefreshBtn(refresh);
    screen->setProgressImgV(image);
    screen->setProgressTipLabel(tip);
    screen->setProgressIndicateBtn(indicate);
}

// The count and page labels start empty; the screen fills them in setShopCount() and
// setPageCounter().
void SearchListMapInterfaceFile::bottomBar(QWidget* page, Screen* screen)
{
    QWidget* bar = panel(page, QRectF(0, 373, 320, 43), kBar);
    UILabel* count = label(bar, QRectF(8, 0, 94, 43), UIFont::systemFontOfSize(12), Qt::white);
    UIButton* radius = button(
        bar, QRectF(102, 6, 100, 31), screen, [screen](UIControl* sender) { screen->fanwei(sender); },
        QStringLiteral("btn_filter_normal.png"));
    // The label and the small arrow are children of the button and move with it. The text here is
    // only the starting one: the screen rewrites it when a radius is applied.
    UILabel* radiusLabel = label(radius, QRectF(0, 0, 84, 31), UIFont::systemFontOfSize(13),
        kSearchListMapInterfaceFileText, UITextAlignmentCenter, QStringLiteral("3000米"));
    label(radius, QRectF(80, 0, 16, 31), UIFont::systemFontOfSize(9), kSearchListMapInterfaceFileGrey,
        UITextAlignmentCenter, QStringLiteral("▲"));
    UIButton* more = button(
        bar, QRectF(210, 6, 60, 31), screen, [screen](UIControl* sender) { screen->more(sender); },
        QStringLiteral("btn_filter_normal.png"));
    more->setTitle(QStringLiteral("更多"), UIControlStateNormal);
    more->setTitleColor(kSearchListMapInterfaceFileText, UIControlStateNormal);
    more->setTitleColor(QColor(180, 180, 180), UIControlStateDisabled);
    more->setFont(UIFont::systemFontOfSize(13));
    UILabel* pages = label(bar, QRectF(272, 0, 46, 43), UIFont::systemFontOfSize(12), Qt::white, UITextAlignmentCenter);
    if (!screen)
        return;
    screen->setDibuView(bar);
    screen->setMdCountLab(count);
    screen->setFanweiBtn(radius);
    screen->setFanweiLab(radiusLabel);
    screen->setMoreBtn(more);
    screen->setMoreLab(pages);
}
