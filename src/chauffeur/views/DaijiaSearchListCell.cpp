/*
 * Shows one car of a chauffeur quotation in the row layout of the self-drive list. The two model
 * setters read the main or the secondary car from the same quotation and hand it to show(), which
 * writes the texts and the picture and decides whether price, quotation count and arrow are
 * visible. Rows are reused, so show() writes every part it manages on each call, including empty
 * texts.
 */
#include "chauffeur/views/DaijiaSearchListCell.h"

#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "core/foundation/Amount.h"
#include "core/foundation/CompartmentText.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "selfdrive_search/SearchListCell.h"

namespace
{
const QString kDaijiaSearchListCellNibName = QStringLiteral("DaijiaSearchListCell");

// The text "0" counts as missing, as an empty one does.
bool present(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("0");
}
} // namespace

DaijiaSearchListCell::DaijiaSearchListCell(QWidget* parent)
    : SearchListCell(identifier(), parent)
{
}

void DaijiaSearchListCell::registerNib()
{
    if (!NibRegistry::hasNib(kDaijiaSearchListCellNibName))
        NibRegistry::registerNib(kDaijiaSearchListCellNibName, [](QObject*) { return QList<QObject*>{build()}; });
}

DaijiaSearchListCell* DaijiaSearchListCell::build()
{
    auto* cell = new DaijiaSearchListCell;
    cell->resize(320, static_cast<int>(kRowHeight));
    // The self-drive list's row, with the indicator at its right edge.
    cell->setRowParts(layoutRow(cell->contentView(), 306));
    cell->setIndicationIconImageView(
        InterfaceParts::image(cell->contentView(), QRectF(303, 28, 9, 14), QStringLiteral("RowArrowCell-Arrow.png")));
    return cell;
}

DaijiaSearchListCell* DaijiaSearchListCell::dequeueOrLoad(
    UITableView* table, QObject* owner, QPointer<DaijiaSearchListCell>& outlet)
{
    // A reused row is returned directly and the outlet keeps its old value; the outlet is set only
    // when a row is loaded. That load looks up the name entered by registerNib().
    if (auto* cell = qobject_cast<DaijiaSearchListCell*>(table->dequeueReusableCellWithIdentifier(identifier())))
        return cell;
    outlet = NibRegistry::firstObjectOfType<DaijiaSearchListCell>(kDaijiaSearchListCellNibName, owner);
    return outlet;
}

QString DaijiaSearchListCell::titleText(const QString& year, const QString& name)
{
    // toInt() gives 0 for an empty or unreadable year, and the name then stands alone. "2015" with
    // "凯越" gives "2015款凯越".
    const int value = year.toInt();
    return value >= 1 ? QStringLiteral("%1款%2").arg(value).arg(name) : name;
}

QString DaijiaSearchListCell::brandText(const QString& brand, const QString& colour)
{
    // Both texts go into one arg() call, so a "%2" inside the brand is not taken for the colour's
    // place.
    return colour.isEmpty() ? brand : QStringLiteral("%1(%2)").arg(brand, colour);
}

QString DaijiaSearchListCell::paramText(const QString& train, const QString& seats, const QString& gearbox)
{
    QString text;
    if (present(train))
        text += CompartmentText::text(train);
    if (present(seats))
        text += QStringLiteral("/%1座").arg(seats);
    if (gearbox == QLatin1String("MT"))
        text += QStringLiteral("/手动挡");
    else if (gearbox == QLatin1String("AT"))
        text += QStringLiteral("/自动挡");
    // Seats and gearbox bring their own leading slash, so one is left over when the train is
    // missing: train "0", seats "5" and "AT" give "/5座/自动挡", cut to "5座/自动挡".
    if (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    return text;
}

void DaijiaSearchListCell::setDaiJiaCellModel(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    // Without a quotation the row keeps whatever it showed before.
    if (!quote)
        return;
    // The values are matched to the fields of Car by position, so their order must follow its
    // declaration.
    show({quote->mYear(), quote->carName(), quote->brandsName(), quote->mCarColorName(), quote->carTrain(),
             quote->seats(), quote->isAuto(), quote->carPhoto()},
        true);
    if (priceLabel())
        priceLabel()->setText(quote->totalPrice().totalText());
    if (quotationLable())
        quotationLable()->setText(QStringLiteral("共%1个报价").arg(quote->hCarCount()));
}

void DaijiaSearchListCell::setDaiJiasCcarCellModel(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote)
{
    if (!quote)
        return;
    // Price and quotation count are not written for a secondary car, since the false flag hides
    // both.
    show({quote->scmYear(), quote->sccarName(), quote->scbrandsName(), quote->scmCarColorName(), quote->sccarTrain(),
             quote->scseats(), quote->scisAuto(), quote->sccarPhoto()},
        false);
}

void DaijiaSearchListCell::show(const Car& car, bool main)
{
    if (titleLabel())
        titleLabel()->setText(titleText(car.year, car.name));
    // A reused row shows no earlier car's brand.
    if (brandLabel())
        brandLabel()->setText(car.brand.isEmpty() ? QString() : brandText(car.brand, car.colour));
    if (paramLabel())
        paramLabel()->setText(paramText(car.train, car.seats, car.gearbox));
    // The flag is set in both directions, so a row last used for a secondary car gets its price
    // back. The casts give the list one common element type.
    for (QWidget* part : {static_cast<QWidget*>(priceLabel()), static_cast<QWidget*>(quotationLable()),
             static_cast<QWidget*>(m_indicationIconImageView.data())}) {
        if (part)
            part->setHidden(!main);
    }
    showPicture(imageView(), car.photo);
}
