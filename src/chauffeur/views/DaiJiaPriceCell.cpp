/*
 * Builds a price card and fills it in. build creates the labels, dotted leaders and buttons at
 * fixed places, and the setters then write the values, passing over parts that no longer exist.
 * The mileage and the two extra fees share layoutValue, which fits the value label to its text and
 * gives the freed width to the leader. Button taps return through book and setCountBtn to perform,
 * which runs the stored action.
 */
#include "chauffeur/views/DaiJiaPriceCell.h"

#include "core/foundation/Amount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <QStringList>

namespace
{
const QString kDaiJiaPriceCellNibName = QStringLiteral("DaiJiaPriceCell");
const QColor kDaiJiaPriceCellGrey(136, 136, 136);
const QColor kPrice(255, 102, 0);
const QString kBar = QStringLiteral("｜");

using Parts = InterfaceParts;
} // namespace

DaiJiaPriceCell::DaiJiaPriceCell(QWidget* parent)
    : UITableViewCell(StyleDefault, identifier(), parent)
{
}

void DaiJiaPriceCell::registerNib()
{
    if (!NibRegistry::hasNib(kDaiJiaPriceCellNibName))
        NibRegistry::registerNib(kDaiJiaPriceCellNibName, [](QObject*) { return QList<QObject*>{build()}; });
}

DaiJiaPriceCell* DaiJiaPriceCell::build()
{
    auto* cell = new DaiJiaPriceCell;
    cell->resize(320, static_cast<int>(kHeight));
    QWidget* content = cell->contentView();
    cell->m_vPrices = new QWidget(content);
    ViewExt::setFrame(cell->m_vPrices, QRectF(10, 5, 300, kHeight - 10));
    ViewExt::setBackgroundColor(cell->m_vPrices, Qt::white);
    ViewExt::strokeWithWidthWithColor(cell->m_vPrices, 1, AppPalette::borderGrey());
    QWidget* box = cell->m_vPrices;
    cell->m_lblCompanyName
        = Parts::label(box, QRectF(10, 6, 180, 22), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
    cell->m_lblTotalCost = AmountLabel::showWhole(
        Parts::label(box, QRectF(190, 4, 100, 26), UIFont::boldSystemFontOfSize(18), kPrice, UITextAlignmentRight));
    // Caption, leader and value of the three figures.
    const struct {
        // Pointers to members let one loop create the parts of each row and store them in the
        // right fields of the cell.
        const char* caption;
        QPointer<UIImageView> DaiJiaPriceCell::*dashed;
        QPointer<UILabel> DaiJiaPriceCell::*value;
    } rows[] = {
        {"包含里程", &DaiJiaPriceCell::m_dashed1, &DaiJiaPriceCell::m_lblTotalMileage},
        {"超公里费", &DaiJiaPriceCell::m_dashed2, &DaiJiaPriceCell::m_lblOverMileagePrice},
        {"超时费", &DaiJiaPriceCell::m_dashed3, &DaiJiaPriceCell::m_lblOverTimePrice},
    };
    // The rows start at 32, 52 and 72, so the last one ends at 90, just above the car colour at
    // 94.
    qreal y = 32;
    for (const auto& row : rows) {
        Parts::label(box, QRectF(10, y, 64, 18), UIFont::systemFontOfSize(13), kDaiJiaPriceCellGrey,
            UITextAlignmentLeft, QString::fromUtf8(row.caption));
        // The leader shows as much of the dots as its width takes.
        auto* dashed = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("Order-Dashed.png")), box);
        dashed->setContentMode(UIViewContentModeLeft);
        // The leader runs from x 76 to 180, where the value label starts. layoutValue counts on
        // the two touching.
        ViewExt::setFrame(dashed, QRectF(76, y + 1, 104, 16));
        cell->*row.dashed = dashed;
        cell->*row.value = Parts::label(
            box, QRectF(180, y, 110, 18), UIFont::systemFontOfSize(14), AppPalette::darkText(), UITextAlignmentRight);
        y += 20;
    }
    cell->m_lblCarColor
        = Parts::label(box, QRectF(10, 94, 140, 18), UIFont::systemFontOfSize(13), kDaiJiaPriceCellGrey);
    cell->m_lblOrdFee = Parts::label(box, QRectF(10, 114, 190, 18), UIFont::systemFontOfSize(12), kDaiJiaPriceCellGrey);
    cell->m_lblScCarCount = Parts::label(box, QRectF(150, 94, 70, 18), UIFont::systemFontOfSize(13), kPrice);
    cell->m_imgScCarCount = Parts::image(box, QRectF(222, 96, 9, 14), QStringLiteral("RowArrowCell-Arrow.png"));
    // Spans x 150 to 234 and so covers both the count label and the arrow, which ends at 231; a
    // tap on either counts.
    cell->m_btnScCarCount = Parts::button(box, QRectF(150, 92, 84, 22), cell, [cell] { cell->setCountBtn(cell); });
    cell->m_btnBook = Parts::barButton(
        box, QRectF(220, 104, 70, 30), QStringLiteral("预订"), cell, [cell] { cell->book(cell); }, true);
    return cell;
}

void DaiJiaPriceCell::setCompanyName(const QString& name)
{
    if (m_lblCompanyName)
        m_lblCompanyName->setText(name);
}

void DaiJiaPriceCell::setTotalMileage(int kilometres, int hours)
{
    // Only the distance decides: a day without a distance limit has its hours all the same.
    if (kilometres <= 0) {
        if (m_lblTotalMileage)
            m_lblTotalMileage->setText(QStringLiteral("无限制"));
        return;
    }
    // 100 kilometres and 8 hours read "100公里/8小时".
    layoutValue(m_lblTotalMileage, m_dashed1, m_isDashed1, QStringLiteral("%1公里/%2小时").arg(kilometres).arg(hours));
}

void DaiJiaPriceCell::setOverMileagePrice(const SignedAmount& price)
{
    showFee(m_lblOverMileagePrice, m_dashed2, m_isDashed2, price, QStringLiteral("元/公里"), QStringLiteral("无限制"));
}

void DaiJiaPriceCell::setOverTimePrice(const SignedAmount& price)
{
    showFee(m_lblOverTimePrice, m_dashed3, m_isDashed3, price, QStringLiteral("元/小时"), QStringLiteral("免费"));
}

// Tells three cases apart: a readable fee that is not charged shows the word given in uncharged, a
// charged one its figure and unit, and an unreadable one a text of its own. The first case leaves
// the frames of the label and leader as they are.
void DaiJiaPriceCell::showFee(UILabel* label, UIImageView* dashed, bool& widened, const SignedAmount& fee,
    const QString& unit, const QString& uncharged)
{
    if (fee.isReadable() && !fee.isCharged()) {
        if (label)
            label->setText(uncharged);
        return;
    }
    // A fee that cannot be read is no free one: it waits to be confirmed, and takes the room its
    // text needs as a figure does.
    layoutValue(label, dashed, widened, fee.isCharged() ? fee.magnitude().figure() + unit : Amount::unreadableText());
}

// Worked example for a fresh cell and a text 60 wide: the label spans 180 to 290 and the leader is
// 104 wide. The leader grows to 104 + 110 - 60 = 154 and ends at 230. The label becomes 80 wide
// and starts at 210, so its right-aligned text begins at 230, where the dots stop.
void DaiJiaPriceCell::layoutValue(UILabel* label, UIImageView* dashed, bool& widened, const QString& text)
{
    if (!label)
        return;
    // The font must be the one build gives the value labels, or the measured width would not match
    // the text drawn.
    const qreal textWidth
        = LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(14), QSizeF(300, 1000), UILineBreakModeWordWrap)
              .width();
    const QRectF frame = ViewExt::frame(label);
    // The leader grows only once per cell, because the sum relies on the label's first width. In
    // the example above, a second call with the same text would find a label of 80 and add another
    // 20 to the leader.
    if (!widened && dashed) {
        const QRectF leader = ViewExt::frame(dashed);
        ViewExt::setFrame(
            dashed, QRectF(leader.topLeft(), QSizeF(leader.width() + frame.width() - textWidth, leader.height())));
        widened = true;
    }
    // The right edge is kept, so the values stay in line at 290 whatever their length; the extra
    // 20 is spare room on the left.
    ViewExt::setFrame(label, QRectF(frame.right() - textWidth - 20, frame.y(), textWidth + 20, frame.height()));
    label->setText(text);
}

// The booking button is usable only when the amount is a price. It is set before the label is
// looked at, so a missing label does not stop it.
void DaiJiaPriceCell::setTotalPrice(const Amount& price)
{
    if (m_btnBook)
        m_btnBook->setEnabled(price.isPrice());
    if (!m_lblTotalCost)
        return;
    m_lblTotalCost->setText(price.totalText());
}

void DaiJiaPriceCell::setCarColor(const QString& colour)
{
    if (!m_lblCarColor)
        return;
    // Set in both directions, so a cell filled again with a colour shows the label that an empty
    // one had hidden.
    m_lblCarColor->setHidden(colour.isEmpty());
    if (!colour.isEmpty())
        m_lblCarColor->setText(QStringLiteral("主车:%1").arg(colour));
}

// With no further cars the label, the button and the arrow go together, so no tappable spot is
// left behind. A count of 2 shows "副车:2辆".
void DaiJiaPriceCell::setScCarCount(int count)
{
    for (QWidget* part : {static_cast<QWidget*>(m_lblScCarCount.data()), static_cast<QWidget*>(m_btnScCarCount.data()),
             static_cast<QWidget*>(m_imgScCarCount.data())}) {
        if (part)
            part->setHidden(count == 0);
    }
    if (count != 0 && m_lblScCarCount)
        m_lblScCarCount->setText(QStringLiteral("副车:%1辆").arg(count));
}

// Each name after the first brings its bar along, so without oil the text starts with a bar that
// has to come off. Driver and meal alone give "｜驾｜餐", which becomes "驾｜餐"; with oil it is "油｜驾｜餐".
// Nothing included gives an empty text.
QString DaiJiaPriceCell::feeText(
    bool oil, bool driver, bool package, bool bridge, bool parking, bool insurance, bool meal, bool dpp)
{
    QString text = oil ? QStringLiteral("油") : QString();
    const std::pair<bool, const char*> others[] = {{driver, "驾"}, {package, "套餐"}, {bridge, "路"}, {parking, "停"},
        {insurance, "险"}, {meal, "餐"}, {dpp, "异"}};
    for (const auto& [included, name] : others) {
        if (included)
            text += kBar + QString::fromUtf8(name);
    }
    if (text.startsWith(kBar))
        text.remove(0, kBar.size());
    return text;
}

void DaiJiaPriceCell::setOrdFee(
    bool oil, bool driver, bool package, bool bridge, bool parking, bool insurance, bool meal, bool dpp)
{
    if (m_lblOrdFee)
        m_lblOrdFee->setText(feeText(oil, driver, package, bridge, parking, insurance, meal, dpp));
}

// Needs both a living target and an action, and otherwise ignores the tap. The action receives the
// cell, not the target, so one action can serve many cells.
void DaiJiaPriceCell::perform(const Action& action)
{
    if (m_target && action)
        action(this);
}

void DaiJiaPriceCell::book(QObject*)
{
    perform(m_selBook);
}

void DaiJiaPriceCell::setCountBtn(QObject*)
{
    perform(m_selCountBtn);
}

void DaiJiaPriceCell::viewPrivilege(QObject*) { }
