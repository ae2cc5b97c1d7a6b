/*
 * Builds the quote cell's widgets in code and registers the builder with NibRegistry, so that
 * loadFromNib gets a ready cell the way an interface file would supply one. The builder hands its
 * widgets over through the outlet setters, and the three button setters also connect the taps. The
 * value setters then write one quote into those outlets, and since a cell can be reused for
 * another quote, they have to overwrite what the last one left. The open or closed state lives in
 * m_isExpanded, which expand and disexpand keep in step with the cell's height, the price block's
 * position and the marker. Taps on the store line and the book button go on to the target's
 * actions through perform, while the discount button pushes its own screen.
 */
#include "selfdrive_search/PriceCell.h"

#include "core/foundation/Amount.h"
#include "core/promotion/PromotionViewController.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchInterfaceParts.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"

const QString PriceCell::kReuseIdentifier = QStringLiteral("PriceCell");

namespace
{
const QString kPriceCellNibName = QStringLiteral("PriceCell");
const QColor kPriceCellOrange(220, 129, 62);
const QColor kPriceCellCaptionGrey(128, 128, 128);
const QColor kStoreLineGrey(235, 235, 235);

// A caption and the value beside it, in one of the three columns of the price block.
UILabel* addAmount(QWidget* prices, int column, int top, const QString& caption)
{
    // The step of 102 is the caption's 37 plus the value's 65, so the columns start at 10, 112 and
    // 214 and the last one ends at 316, inside the 320 pt cell.
    const int left = 10 + column * 102;
    SearchInterfaceParts::label(prices, QRect(left, top, 37, 20), UIFont::systemFontOfSize(12), kPriceCellCaptionGrey)
        ->setText(caption);
    return AmountLabel::showWhole(SearchInterfaceParts::label(
        prices, QRect(left + 37, top, 65, 20), UIFont::systemFontOfSize(12), AppPalette::darkText()));
}

// The interface file: the firm and its discount at the top, the store line with its marker,
// the store list (closed) and the price block below it, 180 pt in all.
QList<QObject*> priceCellBuildCellFile(QObject* owner)
{
    auto* cell = new PriceCell;
    cell->resize(320, PriceCell::kClosedHeight);
    cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    QWidget* content = cell->contentView();

    cell->setLblCompanyName(SearchInterfaceParts::label(
        content, QRect(10, 8, 190, 22), UIFont::boldSystemFontOfSize(15), AppPalette::darkText()));
    auto* discount = new UIButton(content);
    discount->setGeometry(200, 9, 110, 20);
    discount->setFont(UIFont::systemFontOfSize(12));
    discount->setTitleColor(kPriceCellOrange, UIControlStateNormal);
    discount->setHidden(true);
    cell->setBtnDiscount(discount);

    cell->setLblStoreOverview(SearchInterfaceParts::label(
        content, QRect(10, 34, 270, 24), UIFont::systemFontOfSize(13), kPriceCellCaptionGrey));
    // On the cell itself: the rows' highlighting, which this cell never shows, would clear it.
    auto* indicator = new UIImageView(cell);
    indicator->setGeometry(292, 40, 12, 12);
    indicator->setContentMode(UIViewContentModeScaleAspectFit);
    indicator->setImage(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_down.png")));
    indicator->setHighlightedImage(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_up.png")));
    cell->setImvIndicator(indicator);
    // The button has no title and lies over the whole store line, from x 10 to 310. It is created
    // after the overview label in the same parent, so Qt stacks it above the text and it takes the
    // taps there.
    auto* expand = new UIButton(content);
    expand->setGeometry(10, 34, 300, 24);
    cell->setBtnExpandStore(expand);

    // The list starts hidden with height 0, because addStore uses the current height as the place
    // for the next row. It shares its top of 60 with the price block, which expand later moves
    // down to make room.
    auto* stores = new QWidget(content);
    stores->setGeometry(10, 60, 300, 0);
    stores->setHidden(true);
    cell->setVStores(stores);

    // Top 60 plus height 120 gives the 180 of kClosedHeight. The captions, amounts and book button
    // are children of this block, so moving it carries them along.
    auto* prices = new QWidget(content);
    prices->setGeometry(0, 60, 320, 120);
    cell->setVPrices(prices);
    cell->setLblCostOfCar(addAmount(prices, 0, 2, QStringLiteral("租车费")));
    cell->setLblCostOfInsurance(addAmount(prices, 1, 2, QStringLiteral("保险费")));
    cell->setLblCostOfFee(addAmount(prices, 2, 2, QStringLiteral("手续费")));
    cell->setLblTotalMileage(addAmount(prices, 0, 24, QStringLiteral("限里程")));
    cell->setLblOverMileagePrice(addAmount(prices, 1, 24, QStringLiteral("超里程")));
    cell->setLblOverTimePrice(addAmount(prices, 2, 24, QStringLiteral("超时费")));
    cell->setLblPreAccredit(SearchInterfaceParts::label(
        prices, QRect(10, 46, 200, 20), UIFont::systemFontOfSize(12), kPriceCellCaptionGrey));
    SearchInterfaceParts::label(prices, QRect(10, 80, 34, 24), UIFont::systemFontOfSize(13), AppPalette::darkText())
        ->setText(QStringLiteral("总价"));
    cell->setLblTotalCost(AmountLabel::showWhole(SearchInterfaceParts::label(
        prices, QRect(44, 76, 160, 30), UIFont::boldSystemFontOfSize(20), kPriceCellOrange)));
    auto* book = new UIButton(prices);
    book->setGeometry(220, 76, 90, 32);
    book->setFont(UIFont::boldSystemFontOfSize(15));
    book->setTitle(QStringLiteral("预  订"), UIControlStateNormal);
    book->setTitleColor(Qt::white, UIControlStateNormal);
    book->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtn.png")), UIControlStateNormal,
        UIEdgeInsets{8, 8, 8, 8});
    book->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtnClick.png")),
        UIControlStateHighlighted, UIEdgeInsets{8, 8, 8, 8});
    cell->setBtnBook(book);
    SearchInterfaceParts::line(prices, QRectF(0, 119, 320, 1), AppPalette::lineGrey());

    // This is how the quotes screen gets hold of the cell it asked for. With no owner, or one of
    // another class, the cast gives null and the cell is reached through the returned list alone.
    if (auto* screen = qobject_cast<PriceViewController*>(owner))
        screen->setPriceCell(cell);
    return {cell};
}
} // namespace

PriceCell::PriceCell(QWidget* parent)
    : UITableViewCell(StyleDefault, kReuseIdentifier, parent)
{
}

PriceCell* PriceCell::loadFromNib(QObject* owner)
{
    // Registration waits for the first load and is skipped afterwards, since the name is then
    // known to the registry.
    if (!NibRegistry::hasNib(kPriceCellNibName))
        NibRegistry::registerNib(kPriceCellNibName, priceCellBuildCellFile);
    return NibRegistry::firstObjectOfType<PriceCell>(kPriceCellNibName, owner);
}

double PriceCell::obtainCellHeightForStoreCount(int count)
{
    // Three stores give 180 + 3 * 26 = 258, the same height expand reaches with three rows. A
    // negative count is treated as no stores.
    return kClosedHeight + kStoreRowHeight * qMax(0, count);
}

void PriceCell::setBtnDiscount(UIButton* button)
{
    m_btnDiscount = button;
    // Storing the button and connecting its tap happen together, so a button assigned here works
    // without further setup. The other two button setters follow the same pattern.
    ViewControllerExt::changeButton(
        button, this, [this](UIControl*) { viewPrivilege(); }, UIControl::TouchUpInside);
}

void PriceCell::setBtnExpandStore(UIButton* button)
{
    m_btnExpandStore = button;
    ViewControllerExt::changeButton(
        button, this, [this](UIControl*) { expandStore(); }, UIControl::TouchUpInside);
}

void PriceCell::setBtnBook(UIButton* button)
{
    m_btnBook = button;
    ViewControllerExt::changeButton(
        button, this, [this](UIControl*) { book(); }, UIControl::TouchUpInside);
}

void PriceCell::show(UILabel* label, const QString& text)
{
    // The outlets are QPointers, so a label that was not assigned or has been destroyed reads as
    // null and the text is simply dropped.
    if (label)
        label->setText(text);
}

void PriceCell::setCompanyName(const QString& name)
{
    show(m_lblCompanyName, name);
}

void PriceCell::setDiscountTitle(const QString& title, int discountId)
{
    // The id is kept before the button is looked at, so discountID() is right even without a
    // button, and an id of 0 replaces the one a reused cell had.
    m_discountID = discountId;
    if (!m_btnDiscount)
        return;
    if (discountId == 0) {
        m_btnDiscount->setHidden(true);
        return;
    }
    m_btnDiscount->setTitle(title, UIControlStateNormal);
    // As wide as its title, up to the firm's name, against the right edge.
    const int width = qMin(200, static_cast<int>(m_btnDiscount->sizeThatFits(QSizeF(1000, 20)).width()) + 12);
    m_btnDiscount->setGeometry(310 - width, m_btnDiscount->y(), width, m_btnDiscount->height());
    m_btnDiscount->setHidden(false);
    ViewExt::strokeWithWidthWithColorWithRadius(m_btnDiscount, 1, QColor(220, 129, 62), 3);
}

void PriceCell::setStoreOverView(const QString& overview)
{
    show(m_lblStoreOverview, overview);
}

void PriceCell::setCostOfCar(const SignedAmount& cost)
{
    show(m_lblCostOfCar, cost.charged().extraText());
}

void PriceCell::setCostOfInsurance(const SignedAmount& cost)
{
    show(m_lblCostOfInsurance, cost.charged().extraText());
}

void PriceCell::setCostOfFee(const SignedAmount& cost)
{
    show(m_lblCostOfFee, cost.charged().extraText());
}

void PriceCell::setTotalPrice(const Amount& price)
{
    // A rental's total of 0 is no price; a reused cell may have had one that was.
    show(m_lblTotalCost, price.totalText());
    // The button is set both ways on each call, so a reused cell that was disabled for a quote
    // without a price becomes bookable again. book() reads this same flag.
    if (m_btnBook)
        m_btnBook->setEnabled(price.isPrice());
}

void PriceCell::setPreAccredit(const Amount& amount)
{
    show(m_lblPreAccredit, QStringLiteral("预授权:") + amount.figure());
}

void PriceCell::setTotalMileage(int mileage)
{
    show(m_lblTotalMileage, OrderDetail_Footer::mileageText(mileage));
}

void PriceCell::setOverMileagePrice(const SignedAmount& price)
{
    show(m_lblOverMileagePrice, OrderDetail_Footer::unitPriceText(price, QStringLiteral("元/公里")));
}

void PriceCell::setOverTimePrice(const SignedAmount& price)
{
    show(m_lblOverTimePrice, OrderDetail_Footer::unitPriceText(price, QStringLiteral("元/小时")));
}

void PriceCell::setStrores(const QStringList& stores, bool needExpand)
{
    // The order matters. Closing first resets m_isExpanded, without which expand() would return
    // early on a reused open cell and keep the old height. The rows must all be in before expand()
    // reads the list's height: two stores make it 52, the cell 232, and the price block's top 112.
    disexpand();
    resetStoresView();
    for (const QString& name : stores)
        addStore(name);
    if (needExpand)
        expand();
}

void PriceCell::resetStoresView()
{
    if (!m_vStores)
        return;
    // Deleting a child widget takes it out of its parent at once, so no old row is left under the
    // new ones that start from the top again.
    for (QWidget* row : ViewExt::subviews(m_vStores))
        delete row;
    // Back to 0, or the next addStore would place its row below the space of the deleted ones.
    ViewExt::setHeight(m_vStores, 0);
}

void PriceCell::addStore(const QString& name)
{
    if (!m_vStores)
        return;
    // The list's height doubles as the insertion point: the first row goes to 0, the second to 26,
    // the third to 52. A row is 25 pt of label and a 1 pt line, which must add up to
    // kStoreRowHeight.
    const int top = m_vStores->height();
    const int width = m_vStores->width();
    auto* label = new InsetsLabel(m_vStores);
    label->setInsets(UIEdgeInsets{0, 10, 0, 10});
    label->setFont(UIFont::systemFontOfSize(14));
    label->setBackgroundColor(Qt::white);
    label->setGeometry(0, top, width, 25);
    label->setText(name);
    // Qt does not show a child by itself when it is added to a parent that is already visible, so
    // the label and its line are shown explicitly.
    label->show();
    SearchInterfaceParts::line(m_vStores, QRectF(0, top + 25, width, 1), kStoreLineGrey)->show();
    ViewExt::setHeight(m_vStores, top + kStoreRowHeight);
    ViewExt::strokeWithWidthWithColorWithRadius(m_vStores, 1, kStoreLineGrey, 1);
}

void PriceCell::expand()
{
    if (m_isExpanded)
        return;
    // With three rows the height is 78, so the cell grows to 258 and the price block moves from 60
    // to 138. An empty list changes no size, yet the cell still counts as open and turns its
    // marker.
    const int storesHeight = m_vStores ? m_vStores->height() : 0;
    resize(width(), kClosedHeight + storesHeight);
    if (m_vPrices && m_vStores)
        m_vPrices->move(m_vPrices->x(), m_vStores->y() + storesHeight);
    if (m_vStores)
        m_vStores->setHidden(false);
    m_isExpanded = true;
    if (m_imvIndicator)
        m_imvIndicator->setHighlighted(true);
}

void PriceCell::disexpand()
{
    if (!m_isExpanded)
        return;
    // The block returns to the list's own top, undoing the move in expand(). The rows and the
    // list's height are left alone, so the same stores can be opened again without being rebuilt.
    if (m_vPrices && m_vStores)
        m_vPrices->move(m_vPrices->x(), m_vStores->y());
    resize(width(), kClosedHeight);
    if (m_vStores)
        m_vStores->setHidden(true);
    m_isExpanded = false;
    if (m_imvIndicator)
        m_imvIndicator->setHighlighted(false);
}

void PriceCell::perform(const Action& action)
{
    // The target also serves as a sign of life: its QPointer turns null when the object is
    // destroyed, and the action, which may have captured that object, is then not run.
    if (m_target && action)
        action(this);
}

void PriceCell::expandStore()
{
    if (m_isExpanded)
        disexpand();
    else
        expand();
    // The action runs after the toggle, so the handler reads the new state from isExpanded(). It
    // is also the last step, as the handler may reload the row and refill this cell.
    perform(m_selExpand);
}

void PriceCell::book()
{
    // book() is public and can be called without a tap, so the disabled state is checked here too.
    // A cell without a book button passes the check.
    if (m_btnBook && !m_btnBook->isEnabled())
        return;
    perform(m_selBook);
}

void PriceCell::viewPrivilege()
{
    // The target is held as a plain QObject, so it must prove to be a view controller inside a
    // navigation stack before anything can be pushed. The new screen is created after this check,
    // so an early return leaves no unused object behind.
    auto* screen = qobject_cast<UIViewController*>(m_target);
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return;
    auto* rules = new PromotionViewController;
    rules->setIdentifier(static_cast<unsigned>(m_discountID));
    rules->setOverview(m_btnDiscount ? m_btnDiscount->titleForState(UIControlStateNormal) : QString());
    navigation->pushViewController(rules, true);
}
