/*
 * Builds a row of the overseas car list and fills it from a car's record. The builder lays out the
 * views and stores each in the cell's outlets; setCellModel then writes the car into whichever
 * outlets exist. showsDeposit decides both the deposit line and the colour of the price. Each fill
 * sets the hidden states again, so a row given another car keeps no gift mark, deposit line or
 * fuel strip from the one before.
 */
#include "overseas/SearchListCellW.h"

#include "core/foundation/Amount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/models/CarInfoWModel.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/SearchInterfaceParts.h"

namespace
{
const QColor kSearchListCellWGrey(136, 136, 136);
const QColor kSearchListCellWPictureBorder(220, 220, 220);
// Both the width the name is laid out with and the upper limit when setCellModel fits it to its
// text.
constexpr qreal kNameWidth = 200;

using Parts = SearchInterfaceParts;

QList<QObject*> buildCellFile(QObject* owner)
{
    auto* cell = new SearchListCellW;
    cell->resize(320, static_cast<int>(SearchListWViewController::kRowHeight));
    QWidget* content = cell->contentView();
    auto* picture = new UIImageView(content);
    ViewExt::setFrame(picture, QRectF(8, 12, 90, 60));
    picture->setContentMode(UIViewContentModeScaleAspectFit);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell->setImage(picture);
    UILabel* name = Parts::label(
        content, QRectF(106, 6, kNameWidth, 18), UIFont::boldSystemFontOfSize(14), AppPalette::darkText());
    cell->setName(name);
    cell->setGiftImage(Parts::image(content, QRectF(292, 6, 20, 20), QStringLiteral("ic_gift.png")));
    const QFont small = UIFont::systemFontOfSize(12);
    Parts::label(
        content, QRectF(106, 30, 28, 16), small, kSearchListCellWGrey, UITextAlignmentLeft, QStringLiteral("座位"));
    cell->setSeat(Parts::label(content, QRectF(134, 30, 24, 16), small, AppPalette::darkText()));
    Parts::label(
        content, QRectF(160, 30, 28, 16), small, kSearchListCellWGrey, UITextAlignmentLeft, QStringLiteral("车门"));
    cell->setCarDoorLbl(Parts::label(content, QRectF(188, 30, 24, 16), small, AppPalette::darkText()));
    cell->setGearImg(Parts::image(content, QRectF(106, 50, 16, 16), QStringLiteral("ic_at.png")));
    cell->setGearLbl(Parts::label(content, QRectF(125, 50, 70, 16), small, AppPalette::darkText()));
    cell->setPrice(AmountLabel::showWhole(Parts::label(content, QRectF(212, 28, 100, 24),
        UIFont::boldSystemFontOfSize(18), SearchListCellW::priceColor(), UITextAlignmentRight)));
    cell->setPrepayPriceLbl(AmountLabel::showWhole(Parts::label(content, QRectF(172, 52, 140, 16),
        UIFont::systemFontOfSize(11), SearchListCellW::depositPriceColor(), UITextAlignmentRight)));
    auto* tips = new QWidget(content);
    ViewExt::setFrame(tips, QRectF(106, 74, 206, 18));
    ViewExt::setBackgroundColor(tips, QColor(246, 246, 240));
    // Mouse events pass through the strip and its label to the view beneath, so a tap there still
    // reaches the row.
    tips->setAttribute(Qt::WA_TransparentForMouseEvents);
    cell->setFuelTipsView(tips);
    cell->setFuelTipsLbl(Parts::label(tips, QRectF(4, 0, 198, 18), UIFont::systemFontOfSize(11), kSearchListCellWGrey));
    // Only a list screen as owner receives the cell in its outlet; with another owner, or none,
    // the cell is just returned.
    if (auto* list = qobject_cast<SearchListWViewController*>(owner))
        list->setTableCell(cell);
    return {cell};
}
} // namespace

SearchListCellW::SearchListCellW(QWidget* parent)
    : UITableViewCell(StyleDefault, identifier(), parent)
{
}

void SearchListCellW::registerNib()
{
    // The check keeps repeated calls from registering the builder again.
    if (!NibRegistry::hasNib(nibName()))
        NibRegistry::registerNib(nibName(), buildCellFile);
}

SearchListCellW* SearchListCellW::loadFromNib()
{
    registerNib();
    return NibRegistry::firstObjectOfType<SearchListCellW>(nibName());
}

bool SearchListCellW::showsDeposit(const CarInfoWModel& car)
{
    const QString site = CarInfoWModel::text(car.site());
    const bool depositSite = site == QLatin1String("tj") || site == QLatin1String("ct");
    // A "ct" car passes here even with an empty offer list, while a "tj" car needs at least one
    // offer. Either still needs a valid deposit value and the payment type "partpaid" below.
    const bool offers = !car.special_offer_arr().isEmpty() || site == QLatin1String("ct");
    return depositSite && offers && car.isDeposit_rmb().isValid()
        && CarInfoWModel::text(car.paymentType()) == QLatin1String("partpaid");
}

void SearchListCellW::setCellModel(const std::shared_ptr<CarInfoWModel>& car)
{
    // With no car the row stays as it was, including what an earlier car wrote.
    if (!car)
        return;
    const bool deposit = showsDeposit(*car);
    // The line is hidden and emptied for a car without a deposit, so the previous car's amount
    // does not linger.
    if (m_prepayPriceLbl) {
        m_prepayPriceLbl->setHidden(!deposit);
        m_prepayPriceLbl->setText(
            deposit ? QStringLiteral("只需支付订金%1").arg(Amount::read(car->isDeposit_rmb()).totalText()) : QString());
    }
    if (m_price) {
        // The figure is the car's full price in both cases; only its colour tells a deposit car
        // apart.
        m_price->setTextColor(deposit ? depositPriceColor() : priceColor());
        m_price->setText(Amount::read(car->price_rmb()).totalText());
    }
    // This must come before the name is fitted, since the name's room depends on whether the gift
    // is hidden.
    if (m_giftImage)
        m_giftImage->setHidden(car->special_offer_arr().isEmpty());
    if (m_name) {
        m_name->setText(QStringLiteral("%1:%2 或同组车型")
                            .arg(CarInfoWModel::text(car->cartypeCn()), CarInfoWModel::text(car->name())));
        // Fitting to the text gives the natural width, which is then only ever cut down, so a
        // short name keeps its own width.
        m_name->sizeToFit();
        // The name ends before the gift when the car has offers, so the icon covers none of it.
        const bool gift = m_giftImage && !m_giftImage->isHidden();
        // In the layout built above, a car with offers leaves 292 - 4 - 106 = 182 points for the
        // name; without the gift it may take 200.
        const qreal room = gift ? ViewExt::x(m_giftImage) - 4 - ViewExt::x(m_name) : kNameWidth;
        ViewExt::setWidth(m_name, qMin(ViewExt::width(m_name), qMin(room, kNameWidth)));
    }
    if (m_seat)
        m_seat->setText(QStringLiteral("x%1").arg(CarInfoWModel::text(car->seat())));
    if (m_carDoorLbl)
        m_carDoorLbl->setText(QStringLiteral("x%1").arg(CarInfoWModel::text(car->doors())));
    const QString transmission = CarInfoWModel::text(car->transmission());
    if (m_gearLbl)
        m_gearLbl->setText(transmission);
    // Any text other than "自动档", an empty one included, gets the "ic_mt.png" icon.
    if (m_gearImg)
        m_gearImg->setImage(ImageLibrary::imageNamed(
            transmission == QStringLiteral("自动档") ? QStringLiteral("ic_at.png") : QStringLiteral("ic_mt.png")));
    const QString fuel = CarInfoWModel::text(car->fuelPolicyTitle());
    // An empty rule leaves the old text in the label, but the strip around it is hidden just
    // below, so that text is not seen.
    if (m_fuelTipsLbl && !fuel.isEmpty())
        m_fuelTipsLbl->setText(fuel);
    if (m_fuelTipsView)
        m_fuelTipsView->setHidden(fuel.isEmpty());
    // The picture is handled last, so a cell without a picture view still has its other parts
    // filled.
    if (!m_image)
        return;
    ViewExt::strokeWithWidthWithColor(m_image, 1, kSearchListCellWPictureBorder);
    WebImageCache::sharedCache()->setImageWithURL(
        m_image, CarInfoWModel::text(car->imageUrl()), ImageLibrary::imageNamed(placeholderImageName()));
}
