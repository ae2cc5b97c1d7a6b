/*
 * Lays out a row of buttons, views and spaces by hand and paints the bar behind them. The adding
 * methods append an Item to m_items and lead to layoutItems, as does a resize of the bar. An Item
 * is a view, a flexible space, or a fixed space, which has neither a view nor the flexible flag.
 * Style, translucency and tint affect only the painting, so their setters just ask for a repaint.
 */
#include "platform/ui/UIToolbar.h"

#include "platform/system/DeviceInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

#include <QPainter>

#include <cmath>

namespace
{
constexpr double kBarHeight = 44;
constexpr double kUIToolbarMargin = 6;
// Goes between neighbouring items that are not flexible, even when a flexible space lies between
// them.
constexpr double kSpacing = 8;

// A rounded bar-button face drawn once per colour and stretched by its caps.
QPixmap buttonFace(const QColor& top, const QColor& bottom, const QColor& border)
{
    QPixmap pixmap(21, 30);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 30);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 20, 29), 5, 5);
    return pixmap;
}
} // namespace

UIToolbar::UIToolbar(QWidget* parent)
    : QWidget(parent)
{
    resize(320, static_cast<int>(kBarHeight));
}

void UIToolbar::setBarStyle(BarStyle style)
{
    m_barStyle = style;
    update();
}

void UIToolbar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    update();
}

void UIToolbar::setTintColor(const QColor& color)
{
    m_tintColor = color;
    update();
}

UIButton* UIToolbar::addItemWithTitle(const QString& title, ItemStyle style)
{
    auto* button = new UIButton;
    button->setTitle(title, UIControlStateNormal);
    button->setFont(UIFont::boldSystemFontOfSize(13));
    button->setTitleShadowColor(QColor(0, 0, 0, 120), UIControlStateNormal);
    button->setTitleShadowOffset(QSizeF(0, -1));
    if (style != ItemStylePlain) {
        const bool done = style == ItemStyleDone;
        const QPixmap normal = done ? buttonFace(QColor(72, 140, 240), QColor(25, 95, 215), QColor(10, 40, 110))
                                    : buttonFace(QColor(90, 90, 90), QColor(35, 35, 35), QColor(15, 15, 15));
        const QPixmap pressed = done ? buttonFace(QColor(25, 80, 190), QColor(20, 60, 160), QColor(10, 40, 110))
                                     : buttonFace(QColor(40, 40, 40), QColor(20, 20, 20), QColor(10, 10, 10));
        // The size has to match the pixmap that buttonFace draws.
        const UIEdgeInsets caps = UIEdgeInsets::stretchableCaps(QSizeF(21, 30), 10, 15);
        button->setBackgroundImage(normal, UIControlStateNormal, caps);
        button->setBackgroundImage(pressed, UIControlStateHighlighted, caps);
    }
    button->setTitleColor(QColor(255, 255, 255, 110), UIControlStateDisabled);
    button->setContentEdgeInsets(UIEdgeInsets{0, 10, 0, 10});
    // Measured once title, font and insets are set; the width is then raised to at least 48 and
    // the height fixed at 30.
    button->sizeToFit();
    button->resize(qMax(48, button->width()), 30);
    addCustomView(button);
    return button;
}

UIButton* UIToolbar::addSystemItem(SystemItem item)
{
    if (item == SystemItemDone)
        return addItemWithTitle(QStringLiteral("完成"), ItemStyleDone);
    return addItemWithTitle(QStringLiteral("取消"), ItemStyleBordered);
}

void UIToolbar::addCustomView(QWidget* view)
{
    if (!view)
        return;
    view->setParent(this);
    // setParent hides a widget, so it has to be shown again.
    view->show();
    m_items.append(Item{view, false, 0});
    layoutItems();
}

void UIToolbar::addFlexibleSpace()
{
    m_items.append(Item{nullptr, true, 0});
    layoutItems();
}

void UIToolbar::addFixedSpace(double width)
{
    m_items.append(Item{nullptr, false, width});
    layoutItems();
}

void UIToolbar::removeAllItems()
{
    // Deletion waits for the event loop, so a button's own action may empty the bar.
    for (const Item& item : std::as_const(m_items)) {
        if (item.view)
            item.view->deleteLater();
    }
    m_items.clear();
}

QList<QWidget*> UIToolbar::itemViews() const
{
    QList<QWidget*> views;
    for (const Item& item : m_items) {
        if (item.view)
            views.append(item.view);
    }
    return views;
}

QSizeF UIToolbar::sizeThatFits(const QSizeF& size) const
{
    // The height passed in is ignored, and a width of 0 or less means the screen's width.
    return QSizeF(size.width() > 0 ? size.width() : DeviceInfo::screenSize().width(), kBarHeight);
}

// The first pass adds up the fixed widths, the second places the items. With two 48-wide buttons
// around a flexible space in a 320-wide bar, used is 12 + 96 + 8 = 116 and share is 204, so the
// second button starts at 6 + 48 + 204 + 8 = 266 and ends at 314, one margin short of the edge.
// When the items need more than the bar has, share is 0. An item that changes its own width later
// needs another call.
void UIToolbar::layoutItems()
{
    double used = 2 * kUIToolbarMargin;
    int flexible = 0;
    int spaced = 0;
    for (const Item& item : std::as_const(m_items)) {
        if (item.flexible) {
            ++flexible;
            continue;
        }
        used += item.view ? item.view->width() : item.fixedWidth;
        ++spaced;
    }
    used += qMax(0, spaced - 1) * kSpacing;
    const double share = flexible > 0 ? qMax(0.0, (width() - used) / flexible) : 0;
    double x = kUIToolbarMargin;
    bool first = true;
    for (const Item& item : std::as_const(m_items)) {
        if (item.flexible) {
            x += share;
            continue;
        }
        if (!first)
            x += kSpacing;
        first = false;
        if (item.view) {
            // x stays fractional and only the position is rounded, so rounding errors do not add
            // up along the bar.
            item.view->move(static_cast<int>(std::round(x)), (height() - item.view->height()) / 2);
            x += item.view->width();
        } else {
            x += item.fixedWidth;
        }
    }
}

void UIToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void UIToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    // A valid tint replaces the gradient of the style, but the line along the top still follows
    // the style.
    if (m_tintColor.isValid()) {
        fill.setColorAt(0, m_tintColor.lighter(130));
        fill.setColorAt(1, m_tintColor);
    } else if (m_barStyle == BarStyleDefault) {
        fill.setColorAt(0, QColor(176, 188, 205));
        fill.setColorAt(1, QColor(109, 132, 162));
    } else {
        const int alpha = m_translucent || m_barStyle == BarStyleBlackTranslucent ? 215 : 255;
        fill.setColorAt(0, QColor(70, 70, 70, alpha));
        fill.setColorAt(0.5, QColor(25, 25, 25, alpha));
        fill.setColorAt(1, QColor(0, 0, 0, alpha));
    }
    painter.fillRect(rect(), fill);
    painter.setPen(m_barStyle == BarStyleDefault ? QColor(45, 55, 70) : QColor(0, 0, 0));
    painter.drawLine(0, 0, width(), 0);
}
