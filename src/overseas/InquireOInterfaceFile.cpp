/*
 * Builds the page of the overseas search form in code and hands its parts to the screen that owns
 * it. Registration gives the builder to the nib registry under a fixed name. When called, the
 * builder lays out fixed frames on a scroll view, ties the rows and the search button to methods
 * of the screen, and sets the screen's outlets last. The frames are those of the form with the
 * one-way switch off; the screen moves them when the switch turns.
 */
#include "overseas/InquireOInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "overseas/InquireOViewController.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/DayTimeRow.h"
#include "selfdrive_search/SearchInterfaceParts.h"

#include <QStringList>

namespace
{
const QString kInquireOInterfaceFileNibName = QStringLiteral("InquireOViewController");
constexpr qreal kBoxWidth = 300;
constexpr qreal kCaptionWidth = 64;
const UIEdgeInsets kInquireOInterfaceFileCaps{10, 10, 10, 10};

using Parts = SearchInterfaceParts;
using Action = void (InquireOViewController::*)();
} // namespace

void InquireOInterfaceFile::registerNib()
{
    // The screen's constructor calls this for every form it makes, so a name already registered is
    // left as it is.
    if (!NibRegistry::hasNib(kInquireOInterfaceFileNibName))
        NibRegistry::registerNib(kInquireOInterfaceFileNibName, build);
}

QWidget* InquireOInterfaceFile::block(QWidget* parent, const QRectF& frame)
{
    auto* view = new QWidget(parent);
    ViewExt::setFrame(view, frame);
    ViewExt::setBackgroundColor(view, Qt::white);
    return view;
}

// Row i starts at y + i * kRowHeight, so with y = 30 the three rows start at 30, 70 and 110.
// Captions and actions are matched by index and must have the same length, since a missing action
// would come out as a null member pointer.
QList<UILabel*> InquireOInterfaceFile::placeRows(
    QWidget* box, qreal y, const QStringList& captions, InquireOViewController* screen, const QList<Action>& actions)
{
    QList<UILabel*> values;
    for (int i = 0; i < captions.size(); ++i) {
        const qreal top = y + i * kRowHeight;
        // The first row gets no line above it; a caller that wants one there draws it itself.
        if (i > 0)
            Parts::line(box, QRectF(0, top, kBoxWidth, 1), AppPalette::lineGrey());
        const Action action = actions.value(i);
        values << Parts::pickerRow(
            box, QRectF(0, top, kBoxWidth, kRowHeight), kCaptionWidth, captions.at(i), screen,
            [screen, action] { (screen->*action)(); }, UIFont::boldSystemFontOfSize(15));
    }
    return values;
}

void InquireOInterfaceFile::timeRows(QWidget* box, InquireOViewController* screen)
{
    const DayTimeRow rent = DayTimeRow::build(
        box, 4, QStringLiteral("取车"), screen, [screen] { screen->go2SelectRentDate(); },
        [screen] { screen->go2SelectRentTime(); });
    // The 4 is the margin above both rows, so the return row starts exactly where the pick-up row
    // ends.
    const DayTimeRow giveBack = DayTimeRow::build(
        box, 4 + DayTimeRow::kHeight, QStringLiteral("还车"), screen, [screen] { screen->go2SelectReturnDate(); },
        [screen] { screen->go2SelectReturnTime(); });
    if (!screen)
        return;
    screen->setImgVRentDateBG(rent.dayBackground);
    screen->setImgVRentTimeBG(rent.timeBackground);
    screen->setRentDayLabel(rent.day);
    screen->setRentMonthLabel(rent.month);
    screen->setRentWeekLabel(rent.week);
    screen->setRentHolidyLabel(rent.holiday);
    screen->setRentTimeLabel(rent.time);
    screen->setImgVReturnDateBG(giveBack.dayBackground);
    screen->setImgVReturnTimeBG(giveBack.timeBackground);
    screen->setReturnDayLabel(giveBack.day);
    screen->setReturnMonthLabel(giveBack.month);
    screen->setReturnWeekLabel(giveBack.week);
    screen->setReturnHolidyLabel(giveBack.holiday);
    screen->setReturnTimeLabel(giveBack.time);
}

QList<QObject*> InquireOInterfaceFile::build(QObject* owner)
{
    // Null when the owner is of another class; the page is still built then, but no outlets are
    // set.
    auto* screen = qobject_cast<InquireOViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    auto* scroll = new UIScrollView(page);
    ViewExt::setFrame(scroll, QRectF(0, 0, 320, 416));
    // The height is the lower edge of the search button, 330 + 37 = 367.
    scroll->setContentSize(QSizeF(320, 367));
    QWidget* content = scroll->contentView();

    QWidget* rent = block(content, QRectF(10, 10, kBoxWidth, 3 * kRowHeight));
    const QList<UILabel*> rentLabels = placeRows(rent, 0,
        {QStringLiteral("取车国家"), QStringLiteral("取车城市"), QStringLiteral("取车地点")}, screen,
        {&InquireOViewController::go2SelectRentCountry, &InquireOViewController::go2SelectRentCity,
            &InquireOViewController::go2SelectRentPiont});
    // The return rows sit under the switch's line; the block shows them only while it is on.
    QWidget* giveBack = block(content, QRectF(10, 136, kBoxWidth, 30));
    // The rows start at 30 in a block only 30 high, so Qt clips them until the screen makes the
    // block 30 + 3 * 40 = 150 high.
    const QList<UILabel*> returnLabels = placeRows(giveBack, 30,
        {QStringLiteral("还车国家"), QStringLiteral("还车城市"), QStringLiteral("还车地点")}, screen,
        {&InquireOViewController::go2SelectReturnCountry, &InquireOViewController::go2SelectReturnCity,
            &InquireOViewController::go2SelectReturnPiont});
    // Drawn here because placeRows leaves out the line above its first row.
    Parts::line(giveBack, QRectF(0, 30, kBoxWidth, 1), AppPalette::lineGrey());
    QWidget* times = block(content, QRectF(10, 172, kBoxWidth, 130));
    timeRows(times, screen);

    UILabel* prompt = Parts::label(content, QRectF(24, 302, 250, 22), UIFont::systemFontOfSize(12),
        QColor(136, 136, 136), UITextAlignmentCenter, QStringLiteral("取车时间须晚于当前北京时间4小时"));
    UIButton* search = Parts::button(
        content, QRectF(10, 330, kBoxWidth, 37), screen, [screen] { screen->actionDoSearching(); },
        QStringLiteral("InquireI-SearchBtn.png"), QStringLiteral("InquireI-SearchBtnClick.png"),
        kInquireOInterfaceFileCaps);
    search->setTitle(QStringLiteral("搜  索"), UIControlStateNormal);
    search->setTitleColor(Qt::white, UIControlStateNormal);
    search->setFont(UIFont::boldSystemFontOfSize(19));

    // The labels come back in the order of the captions, so these indexes have to follow any
    // change in the order of the rows.
    if (screen) {
        screen->setScrollView(scroll);
        screen->setConditionsView(rent);
        screen->setReturnconditionsView(giveBack);
        screen->setTimeconditionsView(times);
        screen->setRentCountryLabel(rentLabels.value(0));
        screen->setRentCityLabel(rentLabels.value(1));
        screen->setRentPiontLabel(rentLabels.value(2));
        screen->setReturnCountryLabel(returnLabels.value(0));
        screen->setReturnCityLabel(returnLabels.value(1));
        screen->setReturnPiontLabel(returnLabels.value(2));
        screen->setPrompt(prompt);
        screen->setSearch(search);
    }
    return {page};
}
