/*
 * Builds the form's page as widgets in code and connects it to the controller that asks for it.
 * registerNib stores build under the nib name; build then lays out the box from top to bottom
 * through cityRow and dayRow, and the button and hint below it. Each row makes its views with
 * their click handlers and hands them to the controller, the rent flag choosing the pick-up or the
 * return side.
 */
#include "selfdrive_search/InquireIInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/DayTimeRow.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/SearchInterfaceParts.h"

namespace
{
const QString kInquireIInterfaceFileNibName = QStringLiteral("InquireIViewController");
const QColor kInquireIInterfaceFileCaption(136, 136, 136);
constexpr qreal kBoxWidth = 300;
constexpr qreal kCityRowHeight = 50;
constexpr qreal kDayRowHeight = DayTimeRow::kHeight;
const UIEdgeInsets kInquireIInterfaceFileCaps{10, 10, 10, 10};

using Parts = SearchInterfaceParts;
} // namespace

void InquireIInterfaceFile::registerNib()
{
    // Each controller's constructor comes here, so a name already registered is left alone.
    if (!NibRegistry::hasNib(kInquireIInterfaceFileNibName))
        NibRegistry::registerNib(kInquireIInterfaceFileNibName, build);
}

QList<QObject*> InquireIInterfaceFile::build(QObject* owner)
{
    // Null when the owner isn't an InquireIViewController. The views are still built then, but no
    // outlet is set.
    auto* screen = qobject_cast<InquireIViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());

    auto* box = new QWidget(page);
    // The 14 is the space around the rows: the day rows start at y 108, 8 below the height of two
    // city rows, and 6 remain under the last one.
    ViewExt::setFrame(box, QRectF(10, 12, kBoxWidth, 2 * kCityRowHeight + 2 * kDayRowHeight + 14));
    ViewExt::setBackgroundColor(box, Qt::white);
    cityRow(box, 0, QStringLiteral("取车城市"), screen, true);
    Parts::line(box, QRectF(0, kCityRowHeight, kBoxWidth, 1), AppPalette::lineGrey());
    // Starts at 51 rather than 50, which leaves y 50 to the divider above it.
    cityRow(box, kCityRowHeight + 1, QStringLiteral("还车城市"), screen, false);
    Parts::line(box, QRectF(0, 2 * kCityRowHeight + 1, kBoxWidth, 1), AppPalette::lineGrey());
    dayRow(box, 2 * kCityRowHeight + 8, QStringLiteral("取车"), screen, true);
    dayRow(box, 2 * kCityRowHeight + 8 + kDayRowHeight, QStringLiteral("还车"), screen, false);

    // Placed from the box's bottom edge, so the button and the hint under it move along when a row
    // height changes.
    auto* search = Parts::button(
        page, QRectF(10, ViewExt::maxY(box) + 18, kBoxWidth, 44), screen, [screen] { screen->actionDoSearching(); },
        QStringLiteral("InquireI-SearchBtn.png"), QStringLiteral("InquireI-SearchBtnClick.png"),
        kInquireIInterfaceFileCaps);
    search->setTitle(QStringLiteral("搜  索"), UIControlStateNormal);
    search->setTitleColor(Qt::white, UIControlStateNormal);
    search->setFont(UIFont::boldSystemFontOfSize(19));
    Parts::label(page, QRectF(14, ViewExt::maxY(search) + 12, 292, 34), UIFont::systemFontOfSize(12),
        kInquireIInterfaceFileCaption, UITextAlignmentCenter,
        QStringLiteral("取车时间须晚于当前北京时间2小时，租期至少4小时"))
        ->setNumberOfLines(2);

    if (screen)
        screen->setConditionsView(box);
    // The page has no parent widget, so it passes to the caller.
    return {page};
}

void InquireIInterfaceFile::cityRow(
    QWidget* box, qreal y, const QString& caption, InquireIViewController* screen, bool rent)
{
    // The handler copies the pointer and the flag because it runs on a later tap, when this call's
    // arguments are gone.
    const auto action = [screen, rent] {
        if (rent)
            screen->go2SelectRentCity();
        else
            screen->go2SelectReturnCity();
    };
    UILabel* city = Parts::pickerRow(
        box, QRectF(0, y, kBoxWidth, kCityRowHeight), 76, caption, screen, action, UIFont::boldSystemFontOfSize(18));
    if (!screen)
        return;
    if (rent)
        screen->setRentCityLabel(city);
    else
        screen->setReturnCityLabel(city);
}

void InquireIInterfaceFile::dayRow(
    QWidget* box, qreal y, const QString& caption, InquireIViewController* screen, bool rent)
{
    const auto dayAction = [screen, rent] {
        if (rent)
            screen->go2SelectRentDate();
        else
            screen->go2SelectReturnDate();
    };
    const auto timeAction = [screen, rent] {
        if (rent)
            screen->go2SelectRentTime();
        else
            screen->go2SelectReturnTime();
    };
    // One call makes the day cell and the time cell, each with its own action; the returned row
    // carries their views to the outlets below.
    const DayTimeRow row = DayTimeRow::build(box, y, caption, screen, dayAction, timeAction);
    if (!screen)
        return;
    if (rent) {
        screen->setImgVRentDateBG(row.dayBackground);
        screen->setImgVRentTimeBG(row.timeBackground);
        screen->setRentDayLabel(row.day);
        screen->setRentMonthLabel(row.month);
        screen->setRentWeekLabel(row.week);
        screen->setRentHolidyLabel(row.holiday);
        screen->setRentTimeLabel(row.time);
    } else {
        screen->setImgVReturnDateBG(row.dayBackground);
        screen->setImgVReturnTimeBG(row.timeBackground);
        screen->setReturnDayLabel(row.day);
        screen->setReturnMonthLabel(row.month);
        screen->setReturnWeekLabel(row.week);
        screen->setReturnHolidyLabel(row.holiday);
        screen->setReturnTimeLabel(row.time);
    }
}
