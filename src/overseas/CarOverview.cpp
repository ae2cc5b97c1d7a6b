/*
 * Lays out the car block of a booking in code and fills it from a car and a one-way fee.
 * loadFromNib() registers buildFile() as the maker of the view, and setModel() then chooses one of
 * two price blocks and, by the car's site, either the offers line or the one-way fee line. It also
 * keeps the picture's address, which a tap on the picture hands to CarPictureView. setModel()
 * shifts some frames from where they stand, so it expects a freshly loaded view; a second call on
 * the same one would shift them again.
 */
#include "overseas/CarOverview.h"

#include "core/foundation/Amount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "overseas/CarPictureView.h"
#include "overseas/models/CarInfoWModel.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

namespace
{
const QString kCarOverviewNibName = QStringLiteral("CarOverview");
const QColor kFeeRed(232, 66, 7);
const QColor kGreyText(119, 119, 119);

UILabel* addLabel(QWidget* parent, const QRect& frame, qreal size, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    return label;
}

UIImageView* addImage(QWidget* parent, const QRect& frame, const QString& name = QString())
{
    auto* image = new UIImageView(parent);
    image->setGeometry(frame);
    // Without a name the view starts with no picture; the car and the supplier are made this way
    // and get theirs from the web in setModel().
    if (!name.isEmpty())
        image->setImage(ImageLibrary::imageNamed(name));
    return image;
}

QWidget* addLine(QWidget* parent, const QRect& frame)
{
    auto* line = new QWidget(parent);
    line->setGeometry(frame);
    // Qt does not fill a child widget's background by itself, so the fill has to be switched on
    // for the line to show its colour.
    line->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(line, AppPalette::lineGrey());
    return line;
}

// A total or a deposit of the preview: "价格待确认" for 0 too, never the raw text.
QString carOverviewTotal(const QVariant& amount)
{
    return Amount::read(amount).totalText();
}
} // namespace

// A view made directly has no labels or pictures, only null pointers, and setModel() uses them
// without a test. Views to be filled must therefore come from loadFromNib().
CarOverview::CarOverview(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a white 320 x 170 block; picture at the left, name, kind, supplier and
// the seat and boot counts at the right; the offers or one-way line; the two price blocks in
// one place at the bottom, one of them hidden.
QList<QObject*> CarOverview::buildFile(QObject*)
{
    // The view starts without a parent, while everything made below belongs to it or to one of its
    // price blocks and is deleted with it. That is why the tap handlers can hold a plain pointer
    // to the view: no control outlives it.
    auto* view = new CarOverview;
    view->resize(320, 170);
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::white);
    view->m_imvCar = addImage(view, QRect(10, 10, 110, 74));
    // The control has the picture's frame and is made after it, so it lies on top and takes the
    // taps.
    auto* tap = new UIControl(view);
    tap->setGeometry(10, 10, 110, 74);
    tap->addTarget(
        view, [view](UIControl*) { view->acPressed(); }, UIControl::TouchUpInside);
    view->m_lblCarName = addLabel(view, QRect(130, 8, 150, 20), 15, AppPalette::darkText());
    // Replaces the 15 point font that addLabel() has just set.
    view->m_lblCarName->setFont(UIFont::boldSystemFontOfSize(14));
    view->m_clickMore = new UIButton(view);
    view->m_clickMore->setGeometry(284, 6, 26, 24);
    view->m_clickMore->setImage(
        ImageLibrary::imageNamed(QStringLiteral("ic_important_tips.png")), UIControlStateNormal);
    view->m_clickMore->addTarget(
        view, [view](UIControl*) { view->onClickMore(); }, UIControl::TouchUpInside);
    view->m_lblCarModel = addLabel(view, QRect(130, 32, 180, 18), 12, kGreyText);
    view->m_imvSupplier = addImage(view, QRect(130, 54, 60, 24));
    view->m_imSeats = addImage(view, QRect(200, 58, 16, 16), QStringLiteral("ic_number.png"));
    view->m_lblSeats = addLabel(view, QRect(218, 58, 26, 16), 12, kGreyText);
    view->m_imTrunkB = addImage(view, QRect(244, 58, 16, 16), QStringLiteral("ic_number.png"));
    view->m_lblTrunkB = addLabel(view, QRect(262, 58, 20, 16), 12, kGreyText);
    view->m_imTrunkS = addImage(view, QRect(282, 58, 16, 16), QStringLiteral("ic_number.png"));
    view->m_lblTrunkS = addLabel(view, QRect(300, 58, 20, 16), 12, kGreyText);
    // From here the frames are stacked by hand: rule at 92, offers line from 98 to 116, rule at
    // 122, price block from 126 to 166. A change of one height means moving what lies below it.
    view->m_view = addLine(view, QRect(10, 92, 300, 1));
    view->m_lblOnewaycharge = addLabel(view, QRect(10, 98, 50, 18), 11, kGreyText);
    view->m_lblOnewaycharge->setText(QStringLiteral("优惠："));
    view->m_special_offer = addLabel(view, QRect(72, 98, 238, 18), 12, QColor(126, 181, 64));
    // Lies over the right end of the offers label and stays hidden until setModel() has a one-way
    // fee to explain. Its x of 277 is also the farthest right that setModel() will leave it.
    view->m_btn = new UIButton(view);
    view->m_btn->setGeometry(277, 96, 22, 22);
    view->m_btn->setImage(ImageLibrary::imageNamed(QStringLiteral("ic_important_tips.png")), UIControlStateNormal);
    view->m_btn->addTarget(
        view, [view](UIControl*) { view->btn(); }, UIControl::TouchUpInside);
    view->m_btn->setHidden(true);
    view->m_view1 = addLine(view, QRect(10, 122, 300, 1));

    view->m_priceView = new QWidget(view);
    view->m_priceView->setGeometry(10, 126, 300, 40);
    view->m_lblDayPrice = addLabel(view->m_priceView, QRect(0, 10, 80, 20), 13, AppPalette::darkText());
    view->m_lblDays = addLabel(view->m_priceView, QRect(80, 10, 50, 20), 13, kGreyText);
    addLabel(view->m_priceView, QRect(140, 10, 40, 20), 13, kGreyText)->setText(QStringLiteral("总价"));
    view->m_lblTotalPrice = addLabel(view->m_priceView, QRect(180, 4, 120, 30), 20, kFeeRed);
    view->m_lblTotalPrice->setTextAlignment(UITextAlignmentRight);

    // Same frame as m_priceView, so the two must never be visible together. Hiding this one here
    // makes the full price the state before setModel() runs.
    view->m_tcPriceView = new QWidget(view);
    view->m_tcPriceView->setGeometry(10, 126, 300, 40);
    view->m_tcPriceView->setHidden(true);
    view->m_lblTcTotalPrice = addLabel(view->m_tcPriceView, QRect(0, 0, 100, 20), 15, kFeeRed);
    view->m_lblTcDayPrice = addLabel(view->m_tcPriceView, QRect(0, 20, 100, 18), 12, kGreyText);
    addLabel(view->m_tcPriceView, QRect(110, 0, 90, 18), 12, kGreyText)->setText(QStringLiteral("实付订金"));
    view->m_lblIsDeposit_rmb = addLabel(view->m_tcPriceView, QRect(110, 20, 90, 18), 13, kFeeRed);
    addLabel(view->m_tcPriceView, QRect(205, 0, 95, 18), 12, kGreyText)->setText(QStringLiteral("到店支付"));
    view->m_lblIsArrival_pay_rmb = addLabel(view->m_tcPriceView, QRect(205, 20, 95, 18), 13, AppPalette::darkText());
    // The six labels that hold money; m_lblDays is left out because it holds a count of days.
    for (UILabel* amount : {view->m_lblDayPrice.data(), view->m_lblTotalPrice.data(), view->m_lblTcTotalPrice.data(),
             view->m_lblTcDayPrice.data(), view->m_lblIsDeposit_rmb.data(), view->m_lblIsArrival_pay_rmb.data()})
        AmountLabel::showWhole(amount);
    // The last pixel row of the block: 169 + 1 = 170, the height set above.
    view->m_view2 = addLine(view, QRect(0, 169, 320, 1));
    return {view};
}

CarOverview* CarOverview::loadFromNib()
{
    // Registers on the first call only; later calls find the name already there.
    if (!NibRegistry::hasNib(kCarOverviewNibName))
        NibRegistry::registerNib(kCarOverviewNibName, &CarOverview::buildFile);
    return NibRegistry::firstObjectOfType<CarOverview>(kCarOverviewNibName);
}

// Fills the view in an order that matters in places: texts and fonts are set before anything is
// measured, and the kind line is begun in the site branch and finished after it.
void CarOverview::setModel(const CarInfoWModel& car, const QString& oneWayrmb)
{
    const QString site = CarInfoWModel::text(car.site());
    m_lblCarName->setText(QStringLiteral("%1 %2").arg(CarInfoWModel::text(car.name()), QStringLiteral("或同组车型")));

    // Both conditions are needed: a "partpaid" car from any site but "ct" is still shown with the
    // full price block.
    const bool deposit
        = site == QLatin1String("ct") && CarInfoWModel::text(car.paymentType()) == QLatin1String("partpaid");
    m_priceView->setHidden(deposit);
    m_tcPriceView->setHidden(!deposit);
    // A day's price of 0 is no price either: the total beside it waits to be confirmed too.
    const QString dayPrice = car.dayPrice_rmb().totalText();
    // Only the visible block is filled. The deposit block joins price and days in one label, so 3
    // days read as the day's price followed by "X3天", while the full block puts "3天" in a label of
    // its own.
    if (deposit) {
        m_lblTcTotalPrice->setText(carOverviewTotal(car.price_rmb()));
        m_lblIsDeposit_rmb->setText(carOverviewTotal(car.isDeposit_rmb()));
        // Nothing to pay at the counter is only true of a car whose total is known.
        const bool priced = Amount::read(car.price_rmb()).isPrice();
        m_lblIsArrival_pay_rmb->setText(
            priced ? Amount::read(car.isArrival_pay_rmb()).text() : Amount::unreadableText());
        // No price times the days is still no price.
        m_lblTcDayPrice->setText(
            car.dayPrice_rmb().isPrice() ? QStringLiteral("%1X%2天").arg(dayPrice).arg(car.days()) : dayPrice);
    } else {
        m_lblTotalPrice->setText(carOverviewTotal(car.price_rmb()));
        m_lblDayPrice->setText(dayPrice);
        m_lblDays->setText(QStringLiteral("%1天").arg(car.days()));
    }

    // With no limit on lines the text may wrap when measured, so this has to come before
    // sizeThatFits().
    m_lblCarName->setNumberOfLines(0);
    const QSizeF name = m_lblCarName->sizeThatFits(ViewExt::size(m_lblCarName));
    // The label can shrink to its text but never grow beyond its frame of 150 x 20. A text
    // measured at 90 x 17 gets 90 x 17; one that wraps to 150 x 34 stays at 150 x 20 and does not
    // run into the line below.
    ViewExt::setSize(m_lblCarName,
        QSizeF(qMin(name.width(), ViewExt::width(m_lblCarName)), qMin(name.height(), ViewExt::height(m_lblCarName))));

    ViewExt::strokeWithWidthWithColor(m_imvCar, 1, AppPalette::lineGrey());
    const QPixmap none;
    WebImageCache::sharedCache()->setImageWithURL(m_imvCar, CarInfoWModel::text(car.imageUrLocal()), none);
    WebImageCache::sharedCache()->setImageWithURL(m_imvSupplier, CarInfoWModel::text(car.supplierImageUrLocal()), none);

    QString line;
    // These two sites show offers and no boot counts, and their kind line has one more part in
    // front. Other sites keep the boots and may show a one-way fee, so oneWayrmb is not looked at
    // here.
    if (site == QLatin1String("tj") || site == QLatin1String("ct")) {
        line = CarInfoWModel::text(car.cartype()) + QStringLiteral(" | ");
        const QVariantList offers = car.special_offer_arr();
        // Four offers or more hide the whole line, heading included. Up to three are joined with a
        // comma after each, so "A" and "B" become "A,B,"; with none the text is empty and the
        // heading stays.
        if (offers.size() >= 4) {
            m_special_offer->setHidden(true);
            m_lblOnewaycharge->setHidden(true);
        } else {
            QString text;
            for (const QVariant& offer : offers)
                text += CarInfoWModel::text(offer.toMap().value(QStringLiteral("special_offer"))) + QLatin1Char(',');
            m_special_offer->setText(text);
        }
        resizeWhenCarHideen();
    } else {
        ViewExt::strokeWithWidthWithColor(m_imvSupplier, 1, AppPalette::lineGrey());
        // Read to the fen: "35.50" is a fee, and one that cannot be read is still a fee to tell.
        const Amount fee = Amount::read(oneWayrmb);
        // Null, blank and zero all count as no fee and lead to the branch that empties the
        // heading.
        if (!oneWayrmb.trimmed().isEmpty() && fee != Amount::fromFen(0)) {
            // The longer heading needs room: its width goes from 50 to 130, so it ends at 140, and
            // the fee label moves from 72 to 142, just clear of it. Both steps add to the present
            // frame.
            ViewExt::setWidth(m_lblOnewaycharge, ViewExt::width(m_lblOnewaycharge) + 80);
            m_lblOnewaycharge->setText(QStringLiteral("异地还车费 (门店支付)"));
            ViewExt::setX(m_special_offer, ViewExt::x(m_special_offer) + 70);
            m_special_offer->setText(fee.text());
            m_special_offer->setTextColor(kFeeRed);
            // Has to be set before the fee is measured below, since the width depends on the font.
            m_special_offer->setFont(UIFont::systemFontOfSize(15));
            m_special_offer->setBackgroundColor(Qt::transparent);
            m_btn->setHidden(false);
            // Right after the fee, whatever its length ("￥35.50" or "价格待确认").
            const qreal feeWidth = m_special_offer->sizeThatFits(ViewExt::size(m_special_offer)).width();
            // The fee label is wider than its text, so the button is placed by the measured width.
            // A fee 60 wide gives 142 + 60 + 4 = 206; one 150 wide would give 296, and the button
            // stays at 277, inside the block.
            ViewExt::setX(m_btn, qMin(ViewExt::x(m_special_offer) + feeWidth + 4, ViewExt::x(m_btn)));
        } else {
            // Takes away the offers heading that buildFile() put there, as these sites have no
            // offers line.
            m_lblOnewaycharge->setText(QString());
        }
    }
    // Appends, because for "tj" and "ct" the line already starts with the car type. A car with 4
    // doors ends in "4门 | 空调" or "4门 | 无空调".
    line += CarInfoWModel::text(car.cartypeCn()) + QStringLiteral(" | ") + CarInfoWModel::text(car.transmission())
        + QStringLiteral(" | ") + CarInfoWModel::text(car.doors()) + QStringLiteral("门 | ")
        + (car.hasConditioner() ? QStringLiteral("空调") : QStringLiteral("无空调"));
    m_lblCarModel->setText(line);
    m_lblSeats->setText(QStringLiteral("x") + CarInfoWModel::text(car.seat()));
    m_lblTrunkB->setText(QStringLiteral("x") + CarInfoWModel::text(car.trunkB()));
    m_lblTrunkS->setText(QStringLiteral("x") + CarInfoWModel::text(car.trunkS()));
    // The same address as the small picture, kept for acPressed().
    m_carImageUrlLocal = CarInfoWModel::text(car.imageUrLocal());
}

// Uses the hidden small-boot icon and label as anchors, since their frames never move. The seat
// icon goes to 282 - 8 = 274 and ends at 290, and its label goes to 300 - 8 = 292. The positions
// come out the same on every call, but the label's width grows by 8 each time, from 26 to 34 on
// the first.
void CarOverview::resizeWhenCarHideen()
{
    m_imTrunkB->setHidden(true);
    m_imTrunkS->setHidden(true);
    m_lblTrunkB->setHidden(true);
    m_lblTrunkS->setHidden(true);
    ViewExt::setX(m_lblSeats, ViewExt::x(m_lblTrunkS) - 8);
    ViewExt::setWidth(m_lblSeats, ViewExt::width(m_lblSeats) + 8);
    ViewExt::setX(m_imSeats, ViewExt::x(m_imTrunkS) - 8);
}

void CarOverview::onClickMore()
{
    (new UIAlertView(QStringLiteral("什么是车型组"),
         QStringLiteral(
             "和国内不一样，在国外租车，您只能预订某一个车型组，您无法在预订时指定具体的某一款车型。需要注意的是，"
             "在不同的地区，同样的一款车可能会被划分成不同的车型组，比如Ford "
             "Focus，在欧洲可能是紧凑车型(Compact)，而在泰国可能是中等车型(Intermediate)"
             "。由于消费习惯和价值观的差异，在国外汽车对大多数人来说仅仅是一个代步工具，因而车辆的品牌等级划分不像国"
             "内那么明显，国外的租车公司一般是按照车型的功能，大小，座位数等来进行划分，比如奥迪A3可能和丰田的corolla"
             "划为同组车型（CDAR 紧凑车型）。所以，当您预订了CDAR紧凑车型组，去门店取车时，您有可能取到的是奥迪A3，也"
             "有可能取到的是丰田corolla，这都是正常的情况。当然，如果车辆库存较多，您可以选择您认为较好的车款，但旺季"
             "时可能仅有一款车可供选择，当奥迪A3被其它人取光后，您就只能选择丰田corolla了。"),
         nullptr, QStringLiteral("好")))
        ->show();
}

// Reached through m_btn, which is visible only when setModel() has shown a fee.
void CarOverview::btn()
{
    (new UIAlertView(QStringLiteral("异地还车费参考价格"),
         QStringLiteral(
             "当您需要在与提车点不同的地方还车时，租车公司将会收取一定金额的异地还车费，根据国际惯例异地还车"
             "费主要根据取还车地点距离收取，不同的租车公司会稍有差异以实际显示金额为准。此费用在门店支付。 "),
         nullptr, QStringLiteral("好")))
        ->show();
}

void CarOverview::acPressed()
{
    // Without an overlay the tap does nothing. Before setModel() there is no address yet, and the
    // overlay then shows the default car.
    if (CarPictureView* picture = CarPictureView::carPictureView())
        picture->setImageUrl(m_carImageUrlLocal);
}
