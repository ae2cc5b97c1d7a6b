/*
 * Stacks views in a scroll view, using the content height as the place for the next one. fillView
 * puts a view below that height and then moves it on; the caption and note makers build their view
 * first and pass it there. Without a scroll view the height reads as 0 and nothing is placed.
 */
#include "chauffeur/DaijiaFormLayout.h"

#include "core/ui/CaptionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <QColor>

qreal DaijiaFormLayout::contentHeight() const
{
    return m_scrollView ? m_scrollView->contentSize().height() : 0;
}

void DaijiaFormLayout::growContent(qreal amount) const
{
    if (!m_scrollView)
        return;
    QSizeF content = m_scrollView->contentSize();
    content.setHeight(content.height() + amount);
    m_scrollView->setContentSize(content);
}

void DaijiaFormLayout::fillView(QWidget* view, qreal top, qreal left) const
{
    if (!view || !m_scrollView)
        return;
    QSizeF content = m_scrollView->contentSize();
    ViewExt::setX(view, ViewExt::x(view) + left);
    // With content 200 high, a view at y 0 and 40 high goes to 210 for a top of 10, and the
    // content becomes 250.
    ViewExt::setY(view, ViewExt::y(view) + content.height() + top);
    ViewExt::addSubview(m_scrollView->contentView(), view);
    if (ViewExt::isHidden(view))
        return;
    content.setHeight(ViewExt::maxY(view));
    m_scrollView->setContentSize(content);
}

void DaijiaFormLayout::strokeView(QWidget* view)
{
    ViewExt::strokeWithWidthWithColorWithRadius(view, 1, QColor(200, 200, 200), 0);
}

CaptionView* DaijiaFormLayout::addCaptionView(const QString& title) const
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return nullptr;
    caption->setTitle(title);
    fillView(caption, 10);
    return caption;
}

UILabel* DaijiaFormLayout::genLabelWithTip(const QString& text) const
{
    auto* label = new UILabel;
    ViewExt::setFrame(label, QRectF(0, 0, 300, 0));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(Qt::black);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setText(text);
    // The fit needs the width, font, wrapping and text set above, and fillView needs the fitted
    // height to grow the content.
    label->sizeToFit();
    fillView(label, 5, 10);
    return label;
}
