#include "core/forms/OrderFormItem1.h"

#include "core/foundation/ObjectExt.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

namespace
{
const QString kOrderFormItem1NibName = QStringLiteral("OrderFormItem1");
const double kOrderFormItem1Unbounded = 10000;

// The interface file: a 300 x 24 line, the grey title at the left and the text beside it.
QList<QObject*> buildItemFile(QObject*)
{
    auto* item = new OrderFormItem1;
    item->resize(300, 24);
    auto* title = new UILabel(item);
    title->setGeometry(10, 0, 90, 24);
    title->setFont(UIFont::systemFontOfSize(14));
    title->setTextColor(QColor(119, 119, 119));
    item->setLblTitle(title);
    auto* field = new UILabel(item);
    field->setGeometry(100, 0, 190, 24);
    field->setFont(UIFont::systemFontOfSize(14));
    field->setTextColor(AppPalette::darkText());
    field->setNumberOfLines(0);
    item->setLblField(field);
    return {item};
}
} // namespace

OrderFormItem1::OrderFormItem1(QWidget* parent)
    : QWidget(parent)
{
}

OrderFormItem1* OrderFormItem1::loadFromNib()
{
    if (!NibRegistry::hasNib(kOrderFormItem1NibName))
        NibRegistry::registerNib(kOrderFormItem1NibName, buildItemFile);
    return NibRegistry::firstObjectOfType<OrderFormItem1>(kOrderFormItem1NibName);
}

void OrderFormItem1::setTitle(const QString& title)
{
    if (!m_lblTitle)
        return;
    m_lblTitle->setTextAlignment(UITextAlignmentLeft);
    m_lblTitle->setText(QStringLiteral("%1：").arg(title));
    m_lblTitle->sizeToFit();
}

void OrderFormItem1::setField(const QVariant& field)
{
    if (!m_lblField)
        return;
    // "(null)" means nothing to a customer reading the order.
    const bool absent = !field.isValid() || field.isNull();
    m_lblField->setText(absent ? QString() : ObjectExt::describeValue(field));
    // The field keeps its whole box and only its height follows the text: cut down to the
    // measured width of one value, it leaves drawing no room beyond what measuring gave (the
    // last letter of a value that cannot break, an e-mail, is what goes), and it would
    // measure the next value in that width.
    if (!m_lblField->text().isEmpty()) {
        const QSizeF needed = m_lblField->sizeThatFits(QSizeF(m_fieldWidth, kOrderFormItem1Unbounded));
        m_lblField->resize(m_fieldWidth, static_cast<int>(std::ceil(needed.height())));
    }
    ViewExt::setHeight(this, ViewExt::height(m_lblField));
}

void OrderFormItem1::setLblField(UILabel* label)
{
    m_lblField = label;
    m_fieldWidth = label ? label->width() : 0;
}
