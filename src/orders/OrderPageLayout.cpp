/*
 * Stacks blocks and rows by plain frame arithmetic, with no layout manager. The height of the
 * container is the cursor: each addition reads it, goes below it and raises it, the scroll view's
 * content height serving the blocks and a body's own height its rows. A body should therefore have
 * its rows before addSection places it, since rows added later do not push down what already
 * follows. Collapsing a section shifts the later blocks and the content height by the same
 * distance, which keeps the cursor right for further additions.
 */
#include "orders/OrderPageLayout.h"

#include "core/forms/OrderFormItem1.h"
#include "core/forms/OrderFormItem2.h"
#include "core/ui/CaptionView.h"
#include "orders/OberserCheckbox.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr qreal kPageWidth = 320;
}

OrderPageLayout::OrderPageLayout(UIScrollView* scrollView, const QString& blankField)
    : m_scrollView(scrollView)
    , m_blankField(blankField)
{
}

void OrderPageLayout::fillViewInScrollView(QWidget* block, UIScrollView* scrollView) const
{
    if (!block || !scrollView)
        return;
    QWidget* content = scrollView->contentView();
    const QSizeF contentSize = scrollView->contentSize();
    // With a content height of 100 the next block starts at 110; if it is 40 high, the content
    // height becomes 150.
    if (!ViewExt::subviews(content).isEmpty())
        ViewExt::setY(block, contentSize.height() + kGap);
    ViewExt::addSubview(content, block);
    // A hidden block gets its place but does not move the cursor, so the next block lands on the
    // same y. With content 100 and a hidden body 40 high, both start at 110; showing the body
    // later moves the next one by 50 to 160, just below it.
    if (!ViewExt::isHidden(block))
        scrollView->setContentSize(QSizeF(contentSize.width(), ViewExt::maxY(block)));
}

void OrderPageLayout::fillViewInParent(QWidget* row, QWidget* body)
{
    if (!row || !body)
        return;
    // A first row 44 high at y 0 makes the body 44 high; a second one then starts at 54 and, at
    // the same height, makes it 98.
    if (!ViewExt::subviews(body).isEmpty())
        ViewExt::setY(row, ViewExt::height(body) + kGap);
    ViewExt::setHeight(body, ViewExt::maxY(row));
    ViewExt::addSubview(body, row);
}

CaptionView* OrderPageLayout::addCaptionView(const QString& title) const
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return nullptr;
    caption->setTitle(title);
    // No delegate yet: the body to collapse is not known here, and addOberverFromView sets the
    // observer once it is.
    caption->addRightControlWithDelegate(nullptr);
    if (CheckboxView* control = caption->rightControl())
        control->setSelected(true);
    fillViewInScrollView(caption, m_scrollView);
    return caption;
}

void OrderPageLayout::addItem1WithTitle(const QString& title, const QString& field, QWidget* parentView) const
{
    OrderFormItem1* item = OrderFormItem1::loadFromNib();
    if (!item)
        return;
    item->setTitle(title);
    item->setField(field.isEmpty() ? m_blankField : field);
    fillViewInParent(item, parentView);
}

void OrderPageLayout::addItem2WithTitle(
    const QString& title, const Amount& price, const QString& symbol, QWidget* parentView)
{
    OrderFormItem2* item = OrderFormItem2::loadFromNib();
    if (!item)
        return;
    item->setTitle(title);
    if (symbol.isEmpty())
        item->setPrices(price);
    else
        item->setPrice(price, symbol);
    fillViewInParent(item, parentView);
}

void OrderPageLayout::addOberverFromView(QWidget* body, CaptionView* caption) const
{
    if (!body || !caption || !caption->rightControl())
        return;
    // The callback keeps a guarded pointer instead of this layout object, so it does not depend on
    // the layout's lifetime. Once the scroll view is gone the pointer is null and
    // moveBackViewFromView returns at once.
    QPointer<UIScrollView> scrollView = m_scrollView;
    auto* observer = new OberserCheckbox(
        body, [scrollView](QWidget* changed, bool visible) { moveBackViewFromView(changed, scrollView, visible); });
    caption->rightControl()->setDelegate(observer);
}

void OrderPageLayout::moveBackViewFromView(QWidget* body, UIScrollView* scrollView, bool type)
{
    if (!body || !scrollView)
        return;
    // This relies on the subviews being listed in the order they were placed: whatever comes after
    // the body in the list is taken to lie below it. A body that is not in the content moves
    // nothing.
    const QList<QWidget*> blocks = ViewExt::subviews(scrollView->contentView());
    const qsizetype index = blocks.indexOf(body);
    if (index < 0)
        return;
    // A body 90 high gives +100 when shown and -100 when hidden. The height is read at each
    // switch, so it has to be the same both times for the blocks to return to their old places.
    const qreal distance = (type ? 1 : -1) * (ViewExt::height(body) + kGap);
    for (qsizetype i = index + 1; i < blocks.size(); ++i)
        ViewExt::setY(blocks.at(i), ViewExt::y(blocks.at(i)) + distance);
    growContent(scrollView, distance);
}

QList<QObject*> OrderPageLayout::loadNibNamed(const QString& name)
{
    return NibRegistry::loadNibNamed(name);
}

void OrderPageLayout::addSection(const QString& title, QWidget* body) const
{
    // The caption goes in first because the order of placing is the order on the page. If its nib
    // does not load it is null, and the body is still placed, just without a switch.
    CaptionView* caption = addCaptionView(title);
    addOberverFromView(body, caption);
    fillViewInScrollView(body, m_scrollView);
}

QWidget* OrderPageLayout::newBody(qreal height)
{
    auto* body = new QWidget;
    // The casts cut off fractions, so a height of 44.5 becomes 44.
    body->resize(static_cast<int>(kPageWidth), static_cast<int>(height));
    return body;
}

void OrderPageLayout::growContent(UIScrollView* scrollView, qreal amount)
{
    const QSizeF size = scrollView->contentSize();
    scrollView->setContentSize(QSizeF(size.width(), size.height() + amount));
}
