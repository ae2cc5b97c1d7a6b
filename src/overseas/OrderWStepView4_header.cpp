/*
 * Lays out the head of an order's details in code and fills it through setters. loadFromNib
 * registers buildFile on first use and returns the header it built; buildFile is also what fills
 * the label pointers, so a header made with the constructor alone has none of them and its setters
 * change no text. The deposit panel is built hidden in the place of the fee line, and
 * setOrderIsDeposit makes room for it by growing the header and the box and moving that line down.
 */
#include "overseas/OrderWStepView4_header.h"

#include "core/foundation/Amount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView4HeaderNibName = QStringLiteral("OrderWStepView4_header");
const QColor kOrderWStepView4HeaderOrange(0xFB, 0x61, 0x00);
const QColor kOrderWStepView4HeaderGrey(119, 119, 119);
constexpr qreal kPromptHeight = 26;
constexpr qreal kContainerHeight = 104;

UILabel* orderWStepView4HeaderCaption(QWidget* parent, qreal x, qreal y, qreal width, const QString& text)
{
    return InterfaceParts::label(parent, QRectF(x, y, width, 20), UIFont::systemFontOfSize(14),
        kOrderWStepView4HeaderGrey, UITextAlignmentLeft, text);
}
} // namespace

OrderWStepView4_header::OrderWStepView4_header(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: the e-mail notice across the top, then a white box with the reference,
// the status and the total, the deposit panel (hidden) and the line on what the total holds.
QList<QObject*> OrderWStepView4_header::buildFile(QObject*)
{
    auto* header = new OrderWStepView4_header;
    // 26 for the notice, a gap of 8 and 104 for the box make 138, the height without a deposit.
    header->resize(320, static_cast<int>(kPromptHeight + 8 + kContainerHeight));
    auto* prompt = new InsetsLabel(header);
    prompt->setGeometry(0, 0, 320, static_cast<int>(kPromptHeight));
    prompt->setFont(UIFont::systemFontOfSize(12));
    prompt->setTextColor(QColor(150, 110, 40));
    prompt->setBackgroundColor(QColor(255, 248, 225));
    header->m_lblPrompt = prompt;

    auto* container = new QWidget(header);
    container->setGeometry(10, static_cast<int>(kPromptHeight + 8), 300, static_cast<int>(kContainerHeight));
    ViewExt::setBackgroundColor(container, Qt::white);
    ViewExt::strokeWithWidthWithColor(container, 1, QColor(221, 221, 221));
    header->m_vContainer = container;
    orderWStepView4HeaderCaption(container, 10, 8, 70, QStringLiteral("订单号："));
    header->m_lblOrderNum = InterfaceParts::label(
        container, QRectF(80, 8, 210, 20), UIFont::systemFontOfSize(14), AppPalette::darkText());
    orderWStepView4HeaderCaption(container, 10, 32, 70, QStringLiteral("订单状态："));
    header->m_lblOrderStatue = InterfaceParts::label(
        container, QRectF(80, 32, 210, 20), UIFont::boldSystemFontOfSize(14), kOrderWStepView4HeaderOrange);
    orderWStepView4HeaderCaption(container, 10, 56, 70, QStringLiteral("订单总额："));
    header->m_lblOrderCostRmb = AmountLabel::showWhole(
        InterfaceParts::label(container, QRectF(80, 56, 210, 20), UIFont::boldSystemFontOfSize(17), Qt::red));

    // The panel begins at y 80, as the fee line does, and reaches 114, beyond the box's 104. It
    // can be shown only together with the growth and the shift in setOrderIsDeposit.
    auto* deposit = new QWidget(container);
    deposit->setGeometry(0, 80, 300, kDepositGrowth);
    ViewExt::setBackgroundColor(deposit, QColor(255, 250, 240));
    deposit->setHidden(true);
    header->m_vIsDeposit = deposit;
    orderWStepView4HeaderCaption(deposit, 10, 7, 70, QStringLiteral("已付定金："));
    header->m_lblIsDeposit_rmb = AmountLabel::showWhole(InterfaceParts::label(
        deposit, QRectF(80, 7, 70, 20), UIFont::boldSystemFontOfSize(14), kOrderWStepView4HeaderOrange));
    orderWStepView4HeaderCaption(deposit, 150, 7, 70, QStringLiteral("到店支付："));
    header->m_lblIsArrival_pay_rmb = AmountLabel::showWhole(InterfaceParts::label(
        deposit, QRectF(220, 7, 76, 20), UIFont::boldSystemFontOfSize(14), kOrderWStepView4HeaderOrange));

    header->m_lblOrderfel = InterfaceParts::label(container, QRectF(10, 80, 280, 18), UIFont::systemFontOfSize(11),
        kOrderWStepView4HeaderGrey, UITextAlignmentLeft, QStringLiteral("总额已含基本保险及税费，当地支付的服务另计"));
    return {header};
}

// The registry is asked first, so the builder is registered once however many headers are loaded.
OrderWStepView4_header* OrderWStepView4_header::loadFromNib()
{
    if (!NibRegistry::hasNib(kOrderWStepView4HeaderNibName))
        NibRegistry::registerNib(kOrderWStepView4HeaderNibName, buildFile);
    return NibRegistry::firstObjectOfType<OrderWStepView4_header>(kOrderWStepView4HeaderNibName);
}

// Also writes the e-mail notice, which stays blank until the order has its number.
void OrderWStepView4_header::setOrderNum(const QString& number)
{
    if (m_lblPrompt) {
        m_lblPrompt->setInsets({0, 10, 0, 0});
        m_lblPrompt->setText(QStringLiteral("此订单已发送至您填写的电子邮箱"));
    }
    if (m_lblOrderNum)
        m_lblOrderNum->setText(number);
}

void OrderWStepView4_header::setOrderStatue(const QString& status)
{
    if (m_lblOrderStatue)
        m_lblOrderStatue->setText(status);
}

void OrderWStepView4_header::setOrderCostRmb(const Amount& cost)
{
    // A booked order shows the figure the service recorded, "￥0" too.
    if (m_lblOrderCostRmb)
        m_lblOrderCostRmb->setText(cost.text());
}

// The sizes change relative to what they are, so this is meant to be called once for a header: a
// second call would add another 34 to the height and push the fee line down again.
void OrderWStepView4_header::setOrderIsDeposit(const QVariant& deposit, const QVariant& arrival)
{
    if (m_vIsDeposit)
        m_vIsDeposit->setHidden(false);
    if (m_lblIsDeposit_rmb)
        m_lblIsDeposit_rmb->setText(Amount::read(deposit).text());
    if (m_lblIsArrival_pay_rmb)
        m_lblIsArrival_pay_rmb->setText(Amount::read(arrival).text());
    // The header goes from 138 to 172 and the box from 104 to 138, by the same amount so that the
    // box still ends at the header's lower edge.
    ViewExt::setHeight(this, ViewExt::height(this) + kDepositGrowth);
    // The white box follows the header's height, as it would by its resizing rule on the phone.
    if (m_vContainer)
        ViewExt::setHeight(m_vContainer, ViewExt::height(m_vContainer) + kDepositGrowth);
    // From y 80 to 117, which clears the panel's end at 114 by 3; the line is 18 high and ends at
    // 135, inside the grown box of 138.
    if (m_lblOrderfel)
        ViewExt::setY(m_lblOrderfel, ViewExt::y(m_lblOrderfel) + kFeeLineShift);
}
