/*
 * Builds one order row in code, offers it to the registry as the content of an interface file, and
 * fills it field by field. loadFromNib returns a cell whose labels buildFile made, and the setters
 * write into those labels. The row height has a single formula, heightForStoreHeights, used both
 * when measuring without a cell and when a filled cell resizes itself. Calls depend on order:
 * reset, then badge, car name, relocateCarName and supplier, because each position along the top
 * line starts from its left neighbour's edge. The labels are weak pointers, so the setters check
 * them before writing.
 */
#include "core/booking/MyOrdersCell.h"

#include "core/foundation/Amount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InsetsLabel.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kMyOrdersCellNibName = QStringLiteral("MyOrdersCell");
// The order lists take their rows from the reuse queue under this name.
const QString kReuseIdentifier = QStringLiteral("Cell");
// Shared by obatainHeightWithRentStore and fitStore. With different bounds the height measured for
// a row and the height its labels take would part.
const QSizeF kStoreBounds(180, 100);
const QRect kReturnContainerFrame(0, 82, 300, 36);
const QColor kBadgeColor(0xFF, 0x68, 0x05);
const QColor kMyOrdersCellGrey(119, 119, 119);
// The order number and time stay this far above the row's bottom as the row grows.
const int kBottomLineOffset = 28;
} // namespace

MyOrdersCell::MyOrdersCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : UITableViewCell(style, reuseIdentifier, parent)
{
}

// The parent widget owns the label and deletes it with itself, so captions whose pointer is not
// kept need no clean-up.
UILabel* MyOrdersCell::addLabel(QWidget* parent, const QRect& frame, double fontSize, const QColor& color)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

// The interface file: a 320 x 150 row. Badge, car and supplier on top; the pick-up time and
// store under them, the return lines in their container below; cost and status at the right;
// order number and time along the bottom.
QList<QObject*> MyOrdersCell::buildFile(QObject*)
{
    auto* cell = new MyOrdersCell(StyleDefault, kReuseIdentifier);
    cell->resize(320, kBaseHeight);
    QWidget* content = cell->contentView();

    auto* badge = new InsetsLabel(content);
    badge->setGeometry(8, 8, 44, 20);
    badge->setFont(UIFont::systemFontOfSize(12));
    badge->setTextColor(Qt::white);
    // The label's own background stays transparent so that the colour seen is the one set on the
    // layer.
    badge->setBackgroundColor(Qt::transparent);
    ViewExt::setLayerBackgroundColor(badge, kBadgeColor);
    badge->setInsets(UIEdgeInsets{2, 5, 2, 5});
    cell->m_lblServiceType = badge;
    cell->m_lblCarName = cell->addLabel(content, QRect(57, 8, 150, 20), 15, AppPalette::darkText());
    // addLabel sets the regular system font, so the bold one has to replace it afterwards.
    cell->m_lblCarName->setFont(UIFont::boldSystemFontOfSize(15));
    cell->m_lblSupplier = cell->addLabel(content, QRect(207, 8, 80, 20), 13, kMyOrdersCellGrey);

    cell->addLabel(content, QRect(8, 34, 32, 18), 13, kMyOrdersCellGrey)->setText(QStringLiteral("取车"));
    cell->m_lblRentDate = cell->addLabel(content, QRect(42, 34, 180, 18), 13, AppPalette::darkText());
    cell->m_lblRentStore = cell->addLabel(content, QRect(42, 56, 180, 18), 13, AppPalette::darkText());
    // Zero means no limit on lines, which lets a long store name wrap.
    cell->m_lblRentStore->setNumberOfLines(0);

    // The return lines are children of their own container, so setRentStore moves them all by
    // changing one y when the pick-up store grows or vanishes.
    auto* container = new QWidget(content);
    container->setGeometry(kReturnContainerFrame);
    cell->m_vContainer = container;
    cell->addLabel(container, QRect(8, 0, 32, 18), 13, kMyOrdersCellGrey)->setText(QStringLiteral("还车"));
    cell->m_lblReturnDate = cell->addLabel(container, QRect(42, 0, 180, 18), 13, AppPalette::darkText());
    cell->m_lblReturnStore = cell->addLabel(container, QRect(42, 18, 180, 18), 13, AppPalette::darkText());
    cell->m_lblReturnStore->setNumberOfLines(0);

    cell->m_lblOrderCost = cell->addLabel(content, QRect(222, 34, 90, 22), 17, AppPalette::darkText());
    cell->m_lblOrderCost->setFont(UIFont::boldSystemFontOfSize(17));
    cell->m_lblOrderCost->setTextAlignment(UITextAlignmentRight);
    AmountLabel::showWhole(cell->m_lblOrderCost);
    cell->m_lblOrderStatue = cell->addLabel(content, QRect(222, 58, 90, 18), 13, AppPalette::darkText());
    cell->m_lblOrderStatue->setTextAlignment(UITextAlignmentRight);
    // The y of 0 here and for the order time is provisional; layoutSubviews places both from the
    // row's height.
    cell->m_lblOrderNo = cell->addLabel(content, QRect(8, 0, 150, 20), 12, kMyOrdersCellGrey);
    cell->m_lblOrderDate = cell->addLabel(content, QRect(150, 0, 162, 20), 12, kMyOrdersCellGrey);
    cell->m_lblOrderDate->setTextAlignment(UITextAlignmentRight);
    // Run once by hand so that a new cell has its bottom line in place: 150 - 28 = 122, just below
    // the container's end at 118.
    cell->layoutSubviews();
    return {cell};
}

MyOrdersCell* MyOrdersCell::loadFromNib()
{
    // The builder is registered on first need only; later calls go straight to the lookup under
    // the same name.
    if (!NibRegistry::hasNib(kMyOrdersCellNibName))
        NibRegistry::registerNib(kMyOrdersCellNibName, &MyOrdersCell::buildFile);
    return NibRegistry::firstObjectOfType<MyOrdersCell>(kMyOrdersCellNibName);
}

// The base height already includes one line per store, so only the difference from 18 counts.
// Heights 36 and 18 give 18 + 0 + 150 = 168; two absent stores give -18 - 18 + 150 = 114.
double MyOrdersCell::heightForStoreHeights(double rentStoreHeight, double returnStoreHeight)
{
    return (rentStoreHeight - kStoreLineHeight) + (returnStoreHeight - kStoreLineHeight) + kBaseHeight;
}

double MyOrdersCell::obatainHeightWithRentStore(
    const QString& rentStore, const QString& returnStore, UILineBreakMode mode)
{
    // Must stay the font buildFile gives the two store labels, or the measured height no longer
    // fits the filled row.
    const QFont font = UIFont::systemFontOfSize(13);
    const auto measured = [&font, mode](const QString& store) {
        return isAbsentStore(store) ? 0.0 : LabelExt::sizeWithFont(store, font, kStoreBounds, mode).height();
    };
    return heightForStoreHeights(measured(rentStore), measured(returnStore));
}

// A place the order does not name, or names with blanks only, shows nothing: the row's height
// counts no line for it, so its label takes none either, or the lines below it would run over
// the order number.
bool MyOrdersCell::isAbsentStore(const QString& store)
{
    return store.trimmed().isEmpty();
}

// An absent store has its text cleared and its height set to 0, matching the 0 that
// obatainHeightWithRentStore counts for it.
void MyOrdersCell::fitStore(UILabel* label, const QString& store)
{
    if (isAbsentStore(store)) {
        label->setText(QString());
        ViewExt::setHeight(label, 0);
        return;
    }
    label->setText(store);
    LabelExt::wrapWithBounds(label, kStoreBounds);
}

// The two bottom labels hang from the lower edge: 20 high and placed 28 above it, they leave 8
// points free at any row height.
void MyOrdersCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (m_lblOrderNo)
        ViewExt::setY(m_lblOrderNo, height() - kBottomLineOffset);
    if (m_lblOrderDate)
        ViewExt::setY(m_lblOrderDate, height() - kBottomLineOffset);
}

void MyOrdersCell::setServiceType(const QString& serviceType)
{
    if (!m_lblServiceType)
        return;
    // Only a null text hides the badge; an empty text that is not null still shows it.
    // relocateCarName reads this state, so call it afterwards.
    if (serviceType.isNull()) {
        m_lblServiceType->hide();
        return;
    }
    m_lblServiceType->show();
    m_lblServiceType->setText(serviceType);
    // The badge's width follows its text, which moves the right edge that relocateCarName measures
    // from.
    m_lblServiceType->sizeToFit();
    ViewExt::strokeWithWidthWithColorWithRadius(m_lblServiceType, 1, Qt::white, 10);
}

void MyOrdersCell::setCarName(const QString& carName)
{
    if (!m_lblCarName)
        return;
    m_lblCarName->setText(carName);
    // The label shrinks or widens to its text so that setSupplier can put the supplier right
    // behind it.
    m_lblCarName->sizeToFit();
}

// The position is taken from the car name's right edge at the time of the call. Set the car name
// and relocate it first, or the supplier stays where the old edge was.
void MyOrdersCell::setSupplier(const QString& supplier)
{
    if (!m_lblSupplier)
        return;
    if (supplier.isNull()) {
        m_lblSupplier->hide();
        return;
    }
    m_lblSupplier->show();
    m_lblSupplier->setText(QStringLiteral("(%1)").arg(supplier));
    m_lblSupplier->sizeToFit();
    if (m_lblCarName)
        ViewExt::setX(m_lblSupplier, ViewExt::maxX(m_lblCarName));
}

void MyOrdersCell::setRentDate(const QString& rentDate)
{
    if (m_lblRentDate)
        m_lblRentDate->setText(rentDate);
}

void MyOrdersCell::setReturnDate(const QString& returnDate)
{
    if (m_lblReturnDate)
        m_lblReturnDate->setText(returnDate);
}

// The row height and the container's y both follow the fitted label. One line puts the container
// at 56 + 18 + 8 = 82, two lines of 18 at 100, and an absent store at 64.
void MyOrdersCell::setRentStore(const QString& rentStore)
{
    if (!m_lblRentStore)
        return;
    fitStore(m_lblRentStore, rentStore);
    renewHeight();
    if (m_vContainer)
        ViewExt::setY(m_vContainer, ViewExt::maxY(m_lblRentStore) + 8);
}

void MyOrdersCell::setReturnStore(const QString& returnStore)
{
    if (!m_lblReturnStore)
        return;
    fitStore(m_lblReturnStore, returnStore);
    renewHeight();
}

// Reads the present heights of both store labels, so the result is final only once both stores are
// set. Until then the other label counts with the height it has, which in a reused cell is the
// previous order's unless reset ran.
void MyOrdersCell::renewHeight()
{
    if (!m_lblRentStore || !m_lblReturnStore)
        return;
    ViewExt::setHeight(this, heightForStoreHeights(ViewExt::height(m_lblRentStore), ViewExt::height(m_lblReturnStore)));
    // The container clips what it holds, so it grows with a return store that wraps.
    if (m_vContainer)
        ViewExt::setHeight(m_vContainer, qMax<qreal>(kReturnContainerFrame.height(), ViewExt::maxY(m_lblReturnStore)));
}

void MyOrdersCell::setOrderNo(const QString& orderNo)
{
    if (m_lblOrderNo)
        m_lblOrderNo->setText(QStringLiteral("订单号：%1").arg(orderNo));
}

void MyOrdersCell::setOrderDate(const QString& orderDate)
{
    // "yyyy-MM-dd HH:mm" is 16 characters long, so a following ":ss" is cut off; a shorter text
    // stays whole.
    if (m_lblOrderDate)
        m_lblOrderDate->setText(QStringLiteral("下单时间：%1").arg(orderDate.left(16)));
}

void MyOrdersCell::setOrderCost(const Amount& orderCost)
{
    // The order's own figure as the service recorded it, "￥0" too; only one that cannot be
    // read waits to be confirmed.
    if (m_lblOrderCost)
        m_lblOrderCost->setText(orderCost.text());
}

void MyOrdersCell::setOrderStatue(const QString& orderStatue)
{
    if (m_lblOrderStatue)
        m_lblOrderStatue->setText(orderStatue);
}

// Restores sizes and the container's frame only. Texts, the hidden state of badge and supplier,
// and the top line's positions stay until their setters and relocateCarName run again.
void MyOrdersCell::reset()
{
    resize(320, kBaseHeight);
    if (m_lblRentStore)
        ViewExt::setSize(m_lblRentStore, QSizeF(180, kStoreLineHeight));
    if (m_lblReturnStore)
        ViewExt::setSize(m_lblReturnStore, QSizeF(180, kStoreLineHeight));
    if (m_vContainer)
        m_vContainer->setGeometry(kReturnContainerFrame);
}

void MyOrdersCell::relocateCarName()
{
    if (!m_lblCarName)
        return;
    // isHidden tells whether the badge itself was hidden, whereas isVisible would also be false
    // while the row is not on screen yet.
    const bool badgeShown = m_lblServiceType && !m_lblServiceType->isHidden();
    // With the badge as built, 8 + 44 + 5 = 57, the car name's original x; without it the name
    // takes the badge's left margin of 8.
    ViewExt::setX(m_lblCarName, badgeShown ? ViewExt::maxX(m_lblServiceType) + 5 : 8);
}
