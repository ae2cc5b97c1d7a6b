/*
 * Builds the list of extra services out of labels made in code. Each label is wrapped to its text,
 * handed to the base class for stacking, and the view is fitted again at its present width after
 * each addition.
 */
#include "selfdrive_search/detail/OrderDetail_ExtraServices.h"

#include "core/foundation/Amount.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace
{
UILabel* makeLabel(const QString& text, int x, int width, double fontSize, const QColor& color)
{
    auto* label = new UILabel;
    label->setGeometry(x, 0, width, 0);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeWordWrap);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(QColor());
    label->setText(text);
    return label;
}
} // namespace

OrderDetail_ExtraServices::OrderDetail_ExtraServices(QWidget* parent)
    : StackedView(parent)
{
}

UILabel* OrderDetail_ExtraServices::makeTitleLabel(const QString& text)
{
    return makeLabel(text, 10, 280, 14, QColor(160, 160, 160));
}

void OrderDetail_ExtraServices::stackLabel(UILabel* label)
{
    // Labels start with height 0, so they get their height before they are stacked.
    LabelExt::wrapWithOrientation(label, 1);
    stackSubview(label);
}

void OrderDetail_ExtraServices::addServicesTitle(const QString& title, float price, const QString& content)
{
    // Both values go into one arg() call, so a "%2" inside a service name stays as it is.
    stackLabel(makeTitleLabel(QStringLiteral("√ %1（+%2元）").arg(title, Amount::fromYuan(price).figure())));
    // Indented by 10 more than the title but 10 narrower, so both end at 290.
    stackLabel(makeLabel(content, 20, 270, 13, QColor(72, 72, 72)));
    sizeToFitWidth(width());
}

void OrderDetail_ExtraServices::noData()
{
    UILabel* label = makeTitleLabel(QStringLiteral("该公司没有提供增值服务"));
    label->sizeToFit();
    stackSubview(label);
    sizeToFitWidth(width());
}
