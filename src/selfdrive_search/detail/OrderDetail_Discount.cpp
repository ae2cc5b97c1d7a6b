/*
 * Shows a discount as two wrapping labels, one under the other. Both text setters go through one
 * helper that sets the text, wraps the label and lays out the whole view again, so title and
 * content may be set in either order.
 */
#include "selfdrive_search/detail/OrderDetail_Discount.h"

#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

OrderDetail_Discount::OrderDetail_Discount(QWidget* parent)
    : QWidget(parent)
{
    resize(kWidth, 0);
    m_title = makeLabel(QColor(160, 160, 160));
    m_content = makeLabel(Qt::black);
}

UILabel* OrderDetail_Discount::makeLabel(const QColor& color)
{
    auto* label = new UILabel(this);
    label->setGeometry(10, 0, kWidth, 0);
    label->setBackgroundColor(QColor());
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeWordWrap);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(color);
    return label;
}

void OrderDetail_Discount::showText(UILabel* label, const QString& text)
{
    if (!label)
        return;
    label->setText(text);
    // Wrapping comes before the layout, which reads the label heights.
    LabelExt::wrapWithOrientation(label, 1);
    sizeToFit();
}

void OrderDetail_Discount::setTitleString(const QString& title)
{
    showText(m_title, title);
}

void OrderDetail_Discount::setContentString(const QString& content)
{
    showText(m_content, content);
}

void OrderDetail_Discount::noData()
{
    showText(m_title, QStringLiteral("没有适用于本次订单的优惠活动"));
}

QSizeF OrderDetail_Discount::sizeThatFits(const QSizeF&) const
{
    return QSizeF(kWidth, m_content ? ViewExt::maxY(m_content) : 0);
}

void OrderDetail_Discount::sizeToFit()
{
    // The content follows the title's height: a title 32 high puts it at 42, and a content 48 high
    // then makes the view 90 high.
    if (m_content && m_title)
        m_content->move(m_content->x(), m_title->height() + 10);
    const QSizeF fitting = sizeThatFits(size());
    resize(static_cast<int>(fitting.width()), static_cast<int>(std::ceil(fitting.height())));
}
