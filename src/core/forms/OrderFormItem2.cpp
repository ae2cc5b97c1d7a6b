/*
 * Builds a title-and-amount line in code and fills it for an order page. loadFromNib registers the
 * builder only when the name is still free, then asks the registry for the line. The amount
 * arrives as an Amount, which supplies its own wording when it could not be read.
 */
#include "core/forms/OrderFormItem2.h"

#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"

namespace
{
const QString kOrderFormItem2NibName = QStringLiteral("OrderFormItem2");

// The interface file: a 300 x 30 line, the title at the left and the orange amount at the right.
QList<QObject*> orderFormItem2BuildItemFile(QObject*)
{
    auto* item = new OrderFormItem2;
    item->resize(300, 30);
    auto* title = new UILabel(item);
    title->setGeometry(10, 5, 170, 20);
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTextColor(AppPalette::darkText());
    item->setLblTitle(title);
    auto* price = new UILabel(item);
    price->setGeometry(180, 5, 110, 20);
    price->setFont(UIFont::boldSystemFontOfSize(14));
    price->setTextColor(QColor(255, 102, 0));
    price->setTextAlignment(UITextAlignmentRight);
    // The line keeps the label that showWhole returns, so later price texts go to that one.
    item->setLblPrice(AmountLabel::showWhole(price));
    return {item};
}
} // namespace

OrderFormItem2::OrderFormItem2(QWidget* parent)
    : QWidget(parent)
{
}

OrderFormItem2* OrderFormItem2::loadFromNib()
{
    if (!NibRegistry::hasNib(kOrderFormItem2NibName))
        NibRegistry::registerNib(kOrderFormItem2NibName, orderFormItem2BuildItemFile);
    return NibRegistry::firstObjectOfType<OrderFormItem2>(kOrderFormItem2NibName);
}

void OrderFormItem2::setTitle(const QString& title)
{
    if (m_lblTitle)
        m_lblTitle->setText(title);
}

void OrderFormItem2::setPrice(const Amount& price, const QString& symbol)
{
    // An unreadable amount is shown without the symbol, as its figure is then a sentence and no
    // number. 19950 fen with "￥" gives "￥ 199.5".
    if (m_lblPrice)
        m_lblPrice->setText(price.isReadable() ? QStringLiteral("%1 %2").arg(symbol, price.figure()) : price.figure());
}

void OrderFormItem2::setPrices(const Amount& price)
{
    if (m_lblPrice)
        m_lblPrice->setText(price.figure());
}
