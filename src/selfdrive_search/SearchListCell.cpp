/*
 * Lays out and fills a row of the result list. build() makes a cell and has layoutRow() create its
 * views, which setRowParts() then stores; registerNib() makes the same cell available under its
 * identifier. setCellModel() turns a quote into texts and a picture, and must set each part anew
 * since rows are reused for other quotes. The text and address helpers are static, so other
 * screens can show a car the same way without having a cell.
 */
#include "selfdrive_search/SearchListCell.h"

#include "core/foundation/Amount.h"
#include "core/foundation/CompartmentText.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

#include <QUrl>

namespace
{
const QColor kSearchListCellGrey(136, 136, 136);
const QColor kPrice(255, 102, 0);
// The space kept between the title or brand and the price to the right of them.
constexpr qreal kSearchListCellGap = 4;
// The picture's frame: grey 220/255.
const QColor kSearchListCellPictureBorder = QColor::fromRgbF(0.8627f, 0.8627f, 0.8627f, 1.0f);

// The builder behind the registered name. An owner that is a SearchListViewController gets the
// cell through its outlet; with any other owner, or none, the cell is just returned in the list.
QList<QObject*> searchListCellBuildCellFile(QObject* owner)
{
    SearchListCell* cell = SearchListCell::build(SearchListCell::identifier(), 320);
    if (auto* list = qobject_cast<SearchListViewController*>(owner))
        list->setSearchListCell(cell);
    return {cell};
}

bool searchListCellIsWebAddress(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

SearchListCell::SearchListCell(QWidget* parent)
    : UITableViewCell(StyleDefault, identifier(), parent)
{
}

SearchListCell::SearchListCell(const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(StyleDefault, reuseIdentifier, parent)
{
}

// The cell is created without a parent, so whoever receives it has to take ownership. Its width is
// rounded to whole pixels, while the parts are laid out at the exact width given.
SearchListCell* SearchListCell::build(const QString& reuseIdentifier, qreal width)
{
    auto* cell = new SearchListCell(reuseIdentifier, nullptr);
    cell->resize(qRound(width), static_cast<int>(SearchListViewController::kRowHeight));
    cell->setRowParts(layoutRow(cell->contentView(), width));
    return cell;
}

// Stored as QPointers, so a part that is destroyed later reads as null and setCellModel() skips
// it.
void SearchListCell::setRowParts(const RowParts& parts)
{
    m_carImageView = parts.picture;
    m_titleLabel = parts.title;
    m_brandLabel = parts.brand;
    m_paramLabel = parts.param;
    m_priceLabel = parts.price;
    m_quotationLable = parts.count;
}

// Title and brand are 140 wide unless the price comes too close. At width 320 the price starts at
// 230, which leaves 230 - 4 - 92 = 134, so both end at 226. At width 340 it starts at 250, which
// would leave 154, and the full 140 is used.
SearchListCell::RowParts SearchListCell::layoutRow(QWidget* content, qreal width)
{
    using Parts = SearchInterfaceParts;
    RowParts parts;
    parts.picture = new UIImageView(content);
    ViewExt::setFrame(parts.picture, QRectF(8, 10, 75, 50));
    parts.picture->setContentMode(UIViewContentModeScaleAspectFit);
    parts.picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The price and the count keep to the right edge; a wider text ("价格待确认", a count in
    // the billions) takes a smaller size rather than losing its end.
    const QRectF price(width - 90, 8, 82, 26);
    // The name and the brand beside the price end before it, at any width of the row: drawn
    // under it they would lose their end to it.
    const qreal besidePrice = qMin<qreal>(140, price.left() - kSearchListCellGap - 92);
    parts.title = Parts::label(
        content, QRectF(92, 7, besidePrice, 20), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
    parts.brand
        = Parts::label(content, QRectF(92, 28, besidePrice, 16), UIFont::systemFontOfSize(12), kSearchListCellGrey);
    parts.param = Parts::label(content, QRectF(92, 46, 140, 16), UIFont::systemFontOfSize(12), kSearchListCellGrey);
    parts.price = Parts::label(content, price, UIFont::boldSystemFontOfSize(18), kPrice, UITextAlignmentRight);
    parts.count = Parts::label(content, QRectF(width - 108, 44, 100, 16), UIFont::systemFontOfSize(12),
        kSearchListCellGrey, UITextAlignmentRight);
    // The count under the price shrinks as the price does, so the two stay one column.
    for (UILabel* label : {parts.price, parts.count})
        AmountLabel::showWhole(label);
    return parts;
}

void SearchListCell::showPicture(UIImageView* view, const QString& address)
{
    if (!view)
        return;
    ViewExt::strokeWithWidthWithColor(view, 1, kSearchListCellPictureBorder);
    // An empty address still takes the place of an earlier row's picture.
    WebImageCache::sharedCache()->setImageWithURL(view, searchListCellIsWebAddress(address) ? address : QString(),
        ImageLibrary::imageNamed(placeholderImageName()));
}

// May be called repeatedly; a name that is already registered is left as it is.
void SearchListCell::registerNib()
{
    if (!NibRegistry::hasNib(identifier()))
        NibRegistry::registerNib(identifier(), searchListCellBuildCellFile);
}

// Year 2012 and name "A" give "2012款A"; a year below 1 gives just "A". The name is inserted last,
// so a percent sign followed by a digit in it is not taken for a placeholder.
QString SearchListCell::titleText(const SelfDriveQuotationInfo& quote)
{
    if (quote.modelYear() >= 1)
        return QStringLiteral("%1款%2").arg(quote.modelYear()).arg(quote.carName());
    return quote.carName();
}

// The same pattern as QuoteCarHeader::carModel() but without seats. Gear "AT" with an empty
// compartment text gives "/自动", which becomes "自动"; a gear code other than the two adds nothing.
QString SearchListCell::paramText(const SelfDriveQuotationInfo& quote)
{
    QString text = CompartmentText::text(quote.compartment());
    if (quote.grear() == QLatin1String("MT"))
        text += QStringLiteral("/手动");
    else if (quote.grear() == QLatin1String("AT"))
        text += QStringLiteral("/自动");
    if (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    return text;
}

QString SearchListCell::pictureURL(const SelfDriveQuotationInfo& quote)
{
    QString address;
    if (!quote.carPictrueURL().isEmpty()) {
        address = quote.carPictrueURL() + QStringLiteral("_90.jpg");
    } else {
        // Without a picture host the interface host serves instead. If both are empty the address
        // is a bare path such as "/car_pic/25_90.jpg", which has no scheme or host and is
        // therefore turned into an empty text at the end.
        QString host = AppConfig::host(QStringLiteral("picture"));
        if (host.isEmpty())
            host = AppConfig::host(QStringLiteral("interface"));
        address = host + QStringLiteral("/car_pic/%1_90.jpg").arg(quote.carID());
    }
    // A reply may name any address; only web pictures are fetched.
    return searchListCellIsWebAddress(address) ? address : QString();
}

// A null quote returns before anything is touched, so the row keeps what it showed before.
void SearchListCell::setCellModel(const std::shared_ptr<SelfDriveQuotationInfo>& quote, int quotesOpened)
{
    if (!quote)
        return;
    if (m_titleLabel)
        m_titleLabel->setText(titleText(*quote));
    if (m_brandLabel)
        m_brandLabel->setText(quote->brandName());
    if (m_paramLabel)
        m_paramLabel->setText(paramText(*quote));
    if (m_priceLabel) {
        // A quote may come without cost information; the price label then gets the text for an
        // unreadable amount, so that a reused row does not go on showing the previous car's price.
        const auto cost = quote->costInfo();
        m_priceLabel->setText(cost ? cost->totalStr() : Amount::unreadableText());
    }
    // The larger of the two numbers wins: a reply that claims 3 quotes for a row that opens 5
    // reads "共5个报价".
    if (m_quotationLable)
        m_quotationLable->setText(QStringLiteral("共%1个报价").arg(qMax(quote->quotationCout(), quotesOpened)));
    showPicture(m_carImageView, pictureURL(*quote));
}
