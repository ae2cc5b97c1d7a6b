/*
 * Fills three fixed rows with the rental limits. The view is built in code and registered under an
 * interface file name on first use, then fetched through the registry like a loaded file. The
 * builder hands the value labels to the view through its setters, and the texts are written into
 * them later.
 */
#include "selfdrive_search/detail/OrderDetail_Footer.h"

#include "core/foundation/Amount.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderDetailFooterNibName = QStringLiteral("OrderDetail_PriceFooter");

// Makes one row and returns only its value label, since the caption never changes afterwards. The
// value spans 110 to 290, which leaves the same margin of 10 on the right of the 300 wide strip as
// the caption has on the left.
UILabel* addRow(QWidget* footer, int top, const QString& caption)
{
    auto* title = new UILabel(footer);
    title->setGeometry(10, top, 100, 20);
    title->setFont(UIFont::systemFontOfSize(13));
    title->setTextColor(QColor(128, 128, 128));
    title->setText(caption);
    auto* value = new UILabel(footer);
    value->setGeometry(110, top, 180, 20);
    value->setFont(UIFont::systemFontOfSize(13));
    value->setTextColor(AppPalette::darkText());
    value->setTextAlignment(UITextAlignmentRight);
    return value;
}

// The interface file: a 300 x 86 white strip with a line a limit, closed by a grey border,
// so that it reads as the foot of the box above it.
QList<QObject*> buildFooterFile(QObject*)
{
    auto* footer = new OrderDetail_Footer;
    footer->resize(300, 86);
    ViewExt::setBackgroundColor(footer, Qt::white);
    // Rows 20 high start 25 apart; the last ends at 78, 8 above the bottom edge.
    footer->setLblMiliage(addRow(footer, 8, QStringLiteral("每日限行里程")));
    footer->setLblOverMiliage(addRow(footer, 33, QStringLiteral("超里程费用")));
    footer->setLblOverTime(addRow(footer, 58, QStringLiteral("超时费用")));
    ViewExt::strokeWithWidthWithColorWithRadius(footer, 1, QColor::fromRgbF(0.65f, 0.65f, 0.65f), 0);
    return {footer};
}
} // namespace

OrderDetail_Footer::OrderDetail_Footer(QWidget* parent)
    : QWidget(parent)
{
}

OrderDetail_Footer* OrderDetail_Footer::instanceFromNib()
{
    // Registers the builder only when the name is still free, so later calls reuse the entry.
    if (!NibRegistry::hasNib(kOrderDetailFooterNibName))
        NibRegistry::registerNib(kOrderDetailFooterNibName, buildFooterFile);
    return NibRegistry::firstObjectOfType<OrderDetail_Footer>(kOrderDetailFooterNibName);
}

QString OrderDetail_Footer::mileageText(int mileage)
{
    // 200 gives "200公里"; 0 and negative values both count as no limit.
    return mileage > 0 ? QStringLiteral("%1公里").arg(mileage) : QStringLiteral("无限制");
}

QString OrderDetail_Footer::unitPriceText(const SignedAmount& price, const QString& unit)
{
    // A limit's charge of 0 or below means none is charged.
    const Amount charged = price.charged();
    // The unit is added only to a real price, so the wordings for free and unknown amounts stand
    // without it.
    return charged.isPrice() ? charged.figure() + unit : charged.extraText();
}

void OrderDetail_Footer::setTotalMiliage(
    int totalMiliage, const SignedAmount& overMiliage, const SignedAmount& overTime)
{
    if (m_lblMiliage)
        m_lblMiliage->setText(mileageText(totalMiliage));
    if (m_lblOverMiliage)
        m_lblOverMiliage->setText(unitPriceText(overMiliage, QStringLiteral("元/公里")));
    if (m_lblOverTime)
        m_lblOverTime->setText(unitPriceText(overTime, QStringLiteral("元/小时")));
}
