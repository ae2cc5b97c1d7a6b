#include "selfdrive_search/InquireIInterfaceFile.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/NinePatch.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/SearchInterfaceParts.h"

#include <QPainter>

namespace
{
const QString kNibName = QStringLiteral("InquireIViewController");
const QColor kOrange(255, 128, 0);
const QColor kCaption(136, 136, 136);
const QColor kHoliday(214, 58, 48);
constexpr qreal kBoxWidth = 300;
constexpr qreal kCityRowHeight = 50;
constexpr qreal kDayRowHeight = 62;
const UIEdgeInsets kCaps{10, 10, 10, 10};

using Parts = SearchInterfaceParts;
} // namespace

void InquireIInterfaceFile::registerNib()
{
    if (!NibRegistry::hasNib(kNibName))
        NibRegistry::registerNib(kNibName, build);
}

QList<QObject*> InquireIInterfaceFile::build(QObject* owner)
{
    auto* screen = qobject_cast<InquireIViewController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());

    auto* box = new QWidget(page);
    ViewExt::setFrame(box, QRectF(10, 12, kBoxWidth, 2 * kCityRowHeight + 2 * kDayRowHeight + 14));
    ViewExt::setBackgroundColor(box, Qt::white);
    cityRow(box, 0, QStringLiteral("取车城市"), screen, true);
    Parts::line(box, QRectF(0, kCityRowHeight, kBoxWidth, 1), AppPalette::lineGrey());
    cityRow(box, kCityRowHeight + 1, QStringLiteral("还车城市"), screen, false);
    Parts::line(box, QRectF(0, 2 * kCityRowHeight + 1, kBoxWidth, 1), AppPalette::lineGrey());
    dayRow(box, 2 * kCityRowHeight + 8, QStringLiteral("取车"), screen, true);
    dayRow(box, 2 * kCityRowHeight + 8 + kDayRowHeight, QStringLiteral("还车"), screen, false);

    auto* search = Parts::button(
        page, QRectF(10, ViewExt::maxY(box) + 18, kBoxWidth, 44), screen, [screen] { screen->actionDoSearching(); },
        QStringLiteral("InquireI-SearchBtn.png"), QStringLiteral("InquireI-SearchBtnClick.png"), kCaps);
    search->setTitle(QStringLiteral("搜  索"), UIControlStateNormal);
    search->setTitleColor(Qt::white, UIControlStateNormal);
    search->setFont(UIFont::boldSystemFontOfSize(19));
    Parts::label(page, QRectF(14, ViewExt::maxY(search) + 12, 292, 34), UIFont::systemFontOfSize(12), kCaption,
        UITextAlignmentCenter, QStringLiteral("取车时间须晚于当前北京时间2小时，租期至少4小时"))
        ->setNumberOfLines(2);

    if (screen)
        screen->setConditionsView(box);
    return {page};
}

void InquireIInterfaceFile::cityRow(
    QWidget* box, qreal y, const QString& caption, InquireIViewController* screen, bool rent)
{
    const auto action = [screen, rent] {
        if (rent)
            screen->go2SelectRentCity();
        else
            screen->go2SelectReturnCity();
    };
    Parts::button(box, QRectF(0, y, kBoxWidth, kCityRowHeight), screen, action);
    Parts::label(
        box, QRectF(12, y, 76, kCityRowHeight), UIFont::systemFontOfSize(15), kCaption, UITextAlignmentLeft, caption);
    UILabel* city = Parts::label(
        box, QRectF(92, y, 180, kCityRowHeight), UIFont::boldSystemFontOfSize(18), AppPalette::darkText());
    const QPixmap arrow = ImageLibrary::imageNamed(QStringLiteral("RowArrowCell-Arrow.png"));
    Parts::image(box,
        QRectF(kBoxWidth - 12 - arrow.deviceIndependentSize().width(),
            y + (kCityRowHeight - arrow.deviceIndependentSize().height()) / 2, arrow.deviceIndependentSize().width(),
            arrow.deviceIndependentSize().height()),
        QStringLiteral("RowArrowCell-Arrow.png"));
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
    // The day cell on the left, the time cell on the right, each on its drawn background.
    const QRectF dayCell(8, y, 186, kDayRowHeight - 8);
    const QRectF timeCell(202, y, 90, kDayRowHeight - 8);
    UIImageView* dayBg = Parts::image(box, dayCell, QStringLiteral("InquireI-CellBg.png"), kCaps);
    UIImageView* timeBg = Parts::image(box, timeCell, QStringLiteral("InquireI-CellBg.png"), kCaps);
    // The highlighted image is drawn stretched like the plain one.
    const QPixmap pressed = ImageLibrary::imageNamed(QStringLiteral("InquireI-CellBgClick.png"));
    for (UIImageView* background : {dayBg, timeBg}) {
        QPixmap stretched(background->size() * pressed.devicePixelRatio());
        stretched.setDevicePixelRatio(pressed.devicePixelRatio());
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        NinePatch::draw(painter, QRectF(QPointF(0, 0), QSizeF(background->size())), pressed, kCaps);
        painter.end();
        background->setHighlightedImage(stretched);
    }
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
    UIButton* dayButton = Parts::button(box, dayCell, screen, dayAction);
    UIButton* timeButton = Parts::button(box, timeCell, screen, timeAction);
    // The cells light up while a finger is on them.
    for (auto [button, background] : {std::pair{dayButton, dayBg}, std::pair{timeButton, timeBg}}) {
        button->addTarget(
            background, [background](UIControl*) { background->setHighlighted(true); }, UIControl::TouchDown);
        button->addTarget(
            background, [background](UIControl*) { background->setHighlighted(false); },
            UIControl::TouchUpInside | UIControl::TouchUpOutside);
    }

    const qreal x = dayCell.x();
    const qreal top = dayCell.y();
    Parts::label(box, QRectF(x + 8, top + 4, 60, 14), UIFont::systemFontOfSize(11), kCaption, UITextAlignmentLeft,
        caption + QStringLiteral("日期"));
    UILabel* day = Parts::label(
        box, QRectF(x + 8, top + 18, 40, 32), UIFont::boldSystemFontOfSize(28), kOrange, UITextAlignmentLeft);
    UILabel* month
        = Parts::label(box, QRectF(x + 52, top + 20, 48, 14), UIFont::systemFontOfSize(12), AppPalette::darkText());
    UILabel* week
        = Parts::label(box, QRectF(x + 52, top + 35, 48, 14), UIFont::systemFontOfSize(12), AppPalette::darkText());
    UILabel* holiday = Parts::label(
        box, QRectF(x + 104, top + 18, 74, 30), UIFont::boldSystemFontOfSize(16), kHoliday, UITextAlignmentCenter);
    Parts::label(box, QRectF(timeCell.x() + 8, top + 4, 74, 14), UIFont::systemFontOfSize(11), kCaption,
        UITextAlignmentLeft, caption + QStringLiteral("时间"));
    UILabel* time = Parts::label(
        box, QRectF(timeCell.x() + 8, top + 20, 74, 28), UIFont::boldSystemFontOfSize(20), AppPalette::darkText());
    if (!screen)
        return;
    if (rent) {
        screen->setImgVRentDateBG(dayBg);
        screen->setImgVRentTimeBG(timeBg);
        screen->setRentDayLabel(day);
        screen->setRentMonthLabel(month);
        screen->setRentWeekLabel(week);
        screen->setRentHolidyLabel(holiday);
        screen->setRentTimeLabel(time);
    } else {
        screen->setImgVReturnDateBG(dayBg);
        screen->setImgVReturnTimeBG(timeBg);
        screen->setReturnDayLabel(day);
        screen->setReturnMonthLabel(month);
        screen->setReturnWeekLabel(week);
        screen->setReturnHolidyLabel(holiday);
        screen->setReturnTimeLabel(time);
    }
}
