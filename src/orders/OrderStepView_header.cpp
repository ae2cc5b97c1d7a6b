/*
 * Builds the top block of the order page in code, registered under an interface file's name, and
 * fills it from the model. The status decides the size: its measured height sets the status area,
 * the notice moves to the foot of that area, and the block then ends where the area ends. The pay
 * button starts hidden and is shown or hidden by fillFromModel(). Its press goes through onPay()
 * to whatever selector the page has set.
 */
#include "orders/OrderStepView_header.h"

#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderStepViewHeaderNibName = QStringLiteral("OrderStepView_header");
const QColor kOrderStepViewHeaderOrange(0xFB, 0x61, 0x00);

UILabel* orderStepViewHeaderMakeLabel(QWidget* parent, const QRect& frame, const QFont& font, const QColor& colour)
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}
} // namespace

OrderStepView_header::OrderStepView_header(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a white status area inset 10 pt, the number and the pay button on its
// first line, the status and the total under them, the e-mail notice along its foot.
QList<QObject*> OrderStepView_header::buildFile(OrderStepView_header* header)
{
    header->resize(320, 10 + kOneLineAreaHeight);
    auto* container = new QWidget(header);
    container->setGeometry(10, 10, 300, kOneLineAreaHeight);
    ViewExt::setBackgroundColor(container, Qt::white);
    ViewExt::strokeWithWidthWithColor(container, 1, QColor(221, 221, 221));
    header->m_vContainer = container;
    // The caption does not change, so no member keeps it; its parent owns it.
    orderStepViewHeaderMakeLabel(container, QRect(10, 8, 60, 20), UIFont::systemFontOfSize(14), QColor(119, 119, 119))
        ->setText(QStringLiteral("订单号："));
    header->m_lblOrderNum = orderStepViewHeaderMakeLabel(
        container, QRect(70, 8, 140, 20), UIFont::systemFontOfSize(14), AppPalette::darkText());
    // One line of the status stays within 20 pt, two within 40.
    UILabel* status = orderStepViewHeaderMakeLabel(
        container, QRect(10, 32, 170, 20), UIFont::boldSystemFontOfSize(13), kOrderStepViewHeaderOrange);
    status->setNumberOfLines(0);
    header->m_lblOrderStatue = status;
    UILabel* cost
        = orderStepViewHeaderMakeLabel(container, QRect(180, 32, 110, 20), UIFont::boldSystemFontOfSize(17), Qt::red);
    cost->setTextAlignment(UITextAlignmentRight);
    header->m_lblOrderCostRmb = AmountLabel::showWhole(cost);
    auto* prompt = new InsetsLabel(container);
    // The notice takes the last 22 points of the area, so it starts at 94 - 22 = 72.
    // setOrderStatue() moves it when the area grows.
    prompt->setGeometry(0, kOneLineAreaHeight - 22, 300, 22);
    prompt->setFont(UIFont::systemFontOfSize(12));
    prompt->setTextColor(QColor(119, 119, 119));
    prompt->setBackgroundColor(QColor(248, 248, 248));
    header->m_lblPrompt = prompt;
    auto* pay = new UIButton(container);
    // The number ends at 70 + 140 = 210, four points before the button, so a wider number label
    // would run under it.
    pay->setGeometry(214, 5, 76, 26);
    pay->setTitle(QStringLiteral("在线支付"), UIControlStateNormal);
    pay->setTitleColor(Qt::white, UIControlStateNormal);
    pay->setTitleColor(QColor(255, 255, 255, 140), UIControlStateDisabled);
    pay->setFont(UIFont::boldSystemFontOfSize(14));
    ViewExt::setBackgroundColor(pay, kOrderStepViewHeaderOrange);
    // Stays hidden until a model that may be paid online is filled in.
    pay->setHidden(true);
    pay->addTarget(
        header, [header](UIControl*) { header->onPay(); }, UIControl::TouchUpInside);
    header->m_payBtn = pay;
    return {header};
}

OrderStepView_header* OrderStepView_header::loadFromNib()
{
    // Registered on first use and not again; the function given here makes a fresh header whenever
    // the registry calls it.
    if (!NibRegistry::hasNib(kOrderStepViewHeaderNibName))
        NibRegistry::registerNib(
            kOrderStepViewHeaderNibName, [](QObject*) { return buildFile(new OrderStepView_header); });
    return NibRegistry::firstObjectOfType<OrderStepView_header>(kOrderStepViewHeaderNibName);
}

void OrderStepView_header::setOrderStatue(const QString& status)
{
    if (!m_lblOrderStatue || !m_vContainer)
        return;
    // The order matters: the text is set and wrapped before the label is fitted to it, and the
    // fitted height is capped before it is compared. A height of 20 or less keeps the area at 94,
    // with the notice at 72 and the block 104 high. Anything above gives 100, 78 and 110. Text
    // past 40 points does not enlarge the block further.
    m_lblOrderStatue->setText(status);
    LabelExt::wrapWithOrientation(m_lblOrderStatue, 1);
    m_lblOrderStatue->sizeToFit();
    if (ViewExt::height(m_lblOrderStatue) > kStatusMaxHeight)
        ViewExt::setHeight(m_lblOrderStatue, kStatusMaxHeight);
    const bool twoLines = ViewExt::height(m_lblOrderStatue) > 20;
    ViewExt::setHeight(m_vContainer, twoLines ? kTwoLineAreaHeight : kOneLineAreaHeight);
    if (m_lblPrompt)
        ViewExt::setY(m_lblPrompt, ViewExt::height(m_vContainer) - ViewExt::height(m_lblPrompt));
    fitToContainer();
}

void OrderStepView_header::setOrderNum(const QString& number)
{
    // The notice gets its text here, together with the number, so a header without a number set
    // has an empty notice.
    if (m_lblPrompt) {
        m_lblPrompt->setInsets({0, 10, 0, 0});
        m_lblPrompt->setText(QStringLiteral("此订单已发送至您填写的电子邮箱"));
    }
    if (m_lblOrderNum)
        m_lblOrderNum->setText(number);
}

void OrderStepView_header::setOrderCostRmb(const Amount& cost)
{
    // A booked order shows the figure the service recorded, "￥0" too.
    if (m_lblOrderCostRmb)
        m_lblOrderCostRmb->setText(cost.text());
}

void OrderStepView_header::fillFromModel(const VadedoOrderDetails* model)
{
    // Without a model the header keeps what it showed before.
    if (!model)
        return;
    setOrderCostRmb(model->tpInt());
    setOrderNum(model->snStr());
    setOrderStatue(model->stStr());
    // Set either way, so filling the header again can also take the button back.
    if (m_payBtn)
        m_payBtn->setHidden(!model->mayPayOnline());
}

void OrderStepView_header::onPay()
{
    // The target is held weakly and turns null when it is destroyed, so a selector that captured
    // it is not run after that.
    if (m_target && m_selector)
        m_selector();
}

void OrderStepView_header::fitToContainer()
{
    // The bottom edge includes the 10 points above the area: 10 + 94 = 104. It has to run after
    // the area has its new height.
    if (m_vContainer)
        ViewExt::setHeight(this, ViewExt::maxY(m_vContainer));
}
