/*
 * Builds a titled section box in code and registers the builder under a nib name on first use. A
 * caller takes a box, gives it a title, adds a view to its body and then calls sizeToFit. That
 * call comes last, because it derives the height from the body as it stands at that moment.
 */
#include "selfdrive_search/detail/OrderItem.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

namespace
{
const QString kOrderItemNibName = QStringLiteral("OrderItem");
const int kCaptionHeight = 36;
// 36 of title bar and a gap of 4; with the 10 under the body this makes the 50 of kChromeHeight,
// so these numbers change together.
const int kContentTop = 40;

// The interface file: a grey title bar across the top, the body 4 pt below it and 10 pt of
// margin under the body.
QList<QObject*> orderItemBuildItemFile(QObject*)
{
    auto* item = new OrderItem;
    item->resize(OrderItem::kWidth, OrderItem::kChromeHeight);
    ViewExt::setBackgroundColor(item, Qt::white);
    auto* caption = new UIButton(item);
    caption->setGeometry(0, 0, OrderItem::kWidth, kCaptionHeight);
    // Being disabled keeps the bar from taking taps, and it is why titles, colour and image are
    // set for the disabled state: set for another state they would not show.
    caption->setEnabled(false);
    caption->setFont(UIFont::boldSystemFontOfSize(15));
    caption->setTitleColor(AppPalette::darkText(), UIControlStateDisabled);
    caption->setBackgroundImage(ImageLibrary::imageWithColor(AppPalette::pageGrey()), UIControlStateDisabled);
    caption->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    caption->setContentEdgeInsets(UIEdgeInsets{0, 10, 0, 10});
    item->setCaption(caption);
    auto* content = new QWidget(item);
    // The body has no height until a view is added, so an empty box measures just its chrome.
    content->setGeometry(0, kContentTop, OrderItem::kWidth, 0);
    item->setContent(content);
    return {item};
}
} // namespace

OrderItem::OrderItem(QWidget* parent)
    : QWidget(parent)
{
}

OrderItem* OrderItem::orderItemFromNib()
{
    if (!NibRegistry::hasNib(kOrderItemNibName))
        NibRegistry::registerNib(kOrderItemNibName, orderItemBuildItemFile);
    return NibRegistry::firstObjectOfType<OrderItem>(kOrderItemNibName);
}

void OrderItem::setTitle(const QString& title)
{
    if (m_caption)
        m_caption->setTitle(title, UIControlStateDisabled);
}

void OrderItem::setTitleImage(const QPixmap& image)
{
    if (m_caption)
        m_caption->setBackgroundImage(image, UIControlStateDisabled);
}

void OrderItem::addView(QWidget* view)
{
    if (!view || !m_content)
        return;
    // The body follows the latest view, not the tallest: one ending at 80.2 makes it 81 high, a
    // later one ending at 50 makes it 50. Rounding up keeps the last fraction of a point visible.
    m_content->resize(kWidth, static_cast<int>(std::ceil(ViewExt::maxY(view))));
    ViewExt::addSubview(m_content, view);
}

QSizeF OrderItem::sizeThatFits(const QSizeF&) const
{
    // The asked size plays no part: a body 81 high gives 300 by 131, and a missing body counts as
    // 0.
    return QSizeF(kWidth, (m_content ? m_content->height() : 0) + kChromeHeight);
}

void OrderItem::sizeToFit()
{
    const QSizeF fitting = sizeThatFits(size());
    resize(static_cast<int>(fitting.width()), static_cast<int>(std::ceil(fitting.height())));
    ViewExt::strokeWithWidthWithColorWithRadius(this, 1, QColor::fromRgbF(0.65f, 0.65f, 0.65f), 0);
}
