/*
 * Builds the chauffeur quote page in code and registers that builder under a nib name, so that
 * loading the name yields the page. The page is 320 by 416, with the header and count line at the
 * top, the table in the rest, and the promotion and bar parts added last. The views the screen has
 * to reach later are handed to it through its setters, partly in build and partly in the two
 * helpers. An owner that is not the expected screen class still gets a page, but no views are
 * handed over.
 */
#include "chauffeur/DaiJiaSearchListInterfaceFile.h"

#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/views/DaijiaConditionsHeader.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/ResultListParts.h"

namespace
{
const QString kDaiJiaSearchListInterfaceFileNibName = QStringLiteral("DaiJiaSearchListViewController");
const QColor kDaiJiaSearchListInterfaceFileOrange(255, 128, 0);
const QColor kDaiJiaSearchListInterfaceFileGrey(120, 120, 120);
constexpr qreal kDaiJiaSearchListInterfaceFilePageHeight = 416;

using Parts = InterfaceParts;
} // namespace

void DaiJiaSearchListInterfaceFile::registerNib()
{
    // Each new screen calls this from its constructor, so the check keeps a second screen from
    // registering the name again.
    if (!NibRegistry::hasNib(kDaiJiaSearchListInterfaceFileNibName))
        NibRegistry::registerNib(kDaiJiaSearchListInterfaceFileNibName, build);
}

QList<QObject*> DaiJiaSearchListInterfaceFile::build(QObject* owner)
{
    // The cast gives null for a null owner as well as for one of another class.
    auto* screen = qobject_cast<DaiJiaSearchListViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, static_cast<int>(kDaiJiaSearchListInterfaceFilePageHeight));
    ViewExt::setBackgroundColor(page, Qt::white);
    // 52 + 28 = 80, so the table starts at y = 80 and is 416 - 80 = 336 high.
    const qreal top = kHeaderHeight + kCountLineHeight;
    auto* table = new UITableView(UITableView::StylePlain, page);
    ViewExt::setFrame(table, QRectF(0, top, 320, kDaiJiaSearchListInterfaceFilePageHeight - top));
    header(page, screen);
    countLine(page, screen);
    // Made after the table, so it stacks above it. The empty text is hidden until
    // displayTableEmptyMessage has something to say.
    UILabel* message = Parts::label(page, QRectF(20, top + 60, 280, 60), UIFont::systemFontOfSize(15),
        kDaiJiaSearchListInterfaceFileGrey, UITextAlignmentCenter);
    message->setNumberOfLines(0);
    message->hide();
    // The button takes y 54 to 78, inside the count line's 52 to 80, so it has to be made after
    // countLine to lie on top of it.
    const ResultListParts::ActivityPanel promotion = ResultListParts::activityPanel(
        page, QRectF(264, kHeaderHeight + 2, 50, 24), top + 40, screen, [screen] { screen->showActivityView(); },
        [screen] { screen->closeActivityView(); });
    // At y = 416 the bar starts exactly below the page; the screen's viewDidLoad lifts it into
    // sight.
    const ResultListParts::ProgressBar bar = ResultListParts::progressBar(page,
        QRectF(0, kDaiJiaSearchListInterfaceFilePageHeight, 320, DaiJiaSearchListViewController::kProgressHeight),
        screen, [screen] { screen->loadRealTimeData(); });
    if (screen) {
        screen->setTableView(table);
        screen->setLblMessage(message);
        screen->setActivotyBtn(promotion.button);
        screen->setActivotyView(promotion.panel);
        screen->setTitleLab(promotion.title);
        screen->setContentLab(promotion.content);
        screen->setCloseViewBtn(promotion.close);
        screen->setProgressContainerView(bar.container);
        screen->setProgressRefreshBtn(bar.refresh);
        screen->setProgressImgV(bar.image);
        screen->setProgressTipLabel(bar.tip);
        screen->setProgressIndicateBtn(bar.indicate);
    }
    return {page};
}

void DaiJiaSearchListInterfaceFile::header(QWidget* page, DaiJiaSearchListViewController* screen)
{
    // The header is built with or without a screen; only the handing over needs one.
    const DaijiaConditionsHeader::Views views = DaijiaConditionsHeader::build(page);
    if (!screen)
        return;
    screen->setCityBtnIcon(views.cityBtnIcon);
    screen->setCityLabel(views.cityLabel);
    screen->setPointBtnIcon(views.pointBtnIcon);
    screen->setPointLabel(views.pointLabel);
    screen->setDateTimeLabel(views.dateTimeLabel);
}

void DaiJiaSearchListInterfaceFile::countLine(QWidget* page, DaiJiaSearchListViewController* screen)
{
    auto* line = new QWidget(page);
    ViewExt::setFrame(line, QRectF(0, kHeaderHeight, 320, kCountLineHeight));
    ViewExt::setBackgroundColor(line, AppPalette::pageGrey());
    const QFont font = UIFont::systemFontOfSize(13);
    const QFont figure = UIFont::boldSystemFontOfSize(13);
    // "共 N 家供应商 M 个报价".
    Parts::label(line, QRectF(10, 4, 16, 20), font, kDaiJiaSearchListInterfaceFileGrey, UITextAlignmentLeft,
        QStringLiteral("共"));
    // Each piece starts where the one before ends: 10 + 16 = 26, 26 + 30 = 56, 56 + 52 = 108, 108
    // + 36 = 144. A wider figure means moving all that follows it.
    UILabel* companies = Parts::label(line, QRectF(26, 4, 30, 20), figure, kDaiJiaSearchListInterfaceFileOrange,
        UITextAlignmentCenter, QStringLiteral("0"));
    Parts::label(line, QRectF(56, 4, 52, 20), font, kDaiJiaSearchListInterfaceFileGrey, UITextAlignmentLeft,
        QStringLiteral("家供应商"));
    UILabel* quotes = Parts::label(line, QRectF(108, 4, 36, 20), figure, kDaiJiaSearchListInterfaceFileOrange,
        UITextAlignmentCenter, QStringLiteral("0"));
    Parts::label(line, QRectF(144, 4, 60, 20), font, kDaiJiaSearchListInterfaceFileGrey, UITextAlignmentLeft,
        QStringLiteral("个报价"));
    if (!screen)
        return;
    screen->setCompanyCountLabel(companies);
    screen->setDaijiaDriveCountLabel(quotes);
}
