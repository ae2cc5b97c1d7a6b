/*
 * Builds one title-and-text line in code and fills it for an order page. loadFromNib registers the
 * builder on first use and takes the line from the registry; the builder hands its two labels over
 * through the setters. Filling then works on those labels alone: the title is fitted to its text,
 * and the height of the text label becomes the height of the whole line. A label that is missing
 * is skipped.
 */
#include "core/forms/OrderFormItem1.h"

#include "core/foundation/ObjectExt.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderFormItem1NibName = QStringLiteral("OrderFormItem1");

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
    // The full-width colon is added here, so callers pass the bare title: "车型" shows as "车型：".
    m_lblTitle->setText(QStringLiteral("%1：").arg(title));
    m_lblTitle->sizeToFit();
}

void OrderFormItem1::setField(const QVariant& field)
{
    if (!m_lblField)
        return;
    // "(null)" means nothing to a customer reading the order.
    const bool absent = !field.isValid() || field.isNull();
    // The order matters: the text is set first, then wrapped, and only then is the label's height
    // copied to the line.
    m_lblField->setText(absent ? QString() : ObjectExt::describeValue(field));
    LabelExt::wrapWithOrientation(m_lblField, 1);
    ViewExt::setHeight(this, ViewExt::height(m_lblField));
}
