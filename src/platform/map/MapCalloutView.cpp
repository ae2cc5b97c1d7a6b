/*
 * Lays out and paints a bubble with an arrow below it, and borrows an accessory widget while it is
 * open. show() sizes the bubble and reparents the accessory into it; release() returns the
 * accessory to its former parent. placeTipAt() relies on the width that show() has set, so it
 * comes after it, and leaves the arrow's position in m_tipX for paintEvent().
 */
#include "platform/map/MapCalloutView.h"

#include "platform/map/MapView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace
{
// Both the arrow's height and half the width of its base.
const qreal kArrow = 10;
const qreal kMapCalloutViewPadding = 10;
const QFont titleFont()
{
    return UIFont::boldSystemFontOfSize(15);
}
const QFont subtitleFont()
{
    return UIFont::systemFontOfSize(12);
}
} // namespace

MapCalloutView::MapCalloutView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

UIButton* MapCalloutView::detailDisclosureButton()
{
    auto* button = new UIButton;
    button->setImage(MapView::bundleImage(QStringLiteral("callout_detail.png")), UIControlStateNormal);
    button->resize(29, 31);
    return button;
}

void MapCalloutView::show(const QString& title, const QString& subtitle, QWidget* accessory)
{
    // Must come before the parent is read below: if the same accessory is passed again, its parent
    // would otherwise be this bubble and the real owner would be lost.
    release();
    m_title = title;
    m_subtitle = subtitle;
    const qreal textWidth = std::max(
        QFontMetricsF(titleFont()).horizontalAdvance(title), QFontMetricsF(subtitleFont()).horizontalAdvance(subtitle));
    qreal width = kMapCalloutViewPadding * 2 + textWidth;
    if (accessory) {
        m_accessoryOwner = accessory->parentWidget();
        m_accessory = accessory;
        accessory->setParent(this);
        width += accessory->width() + kMapCalloutViewPadding / 2;
    }
    // Text 100 wide with an accessory 29 wide gives 20 + 100 + 29 + 5 = 154; wider content stops
    // at kMaxWidth and paintEvent elides the text.
    width = std::clamp(width, 60.0, static_cast<qreal>(kMaxWidth));
    resize(qCeil(width), kHeight + qRound(kArrow));
    if (accessory) {
        accessory->move(
            qRound(width - kMapCalloutViewPadding / 2 - accessory->width()), (kHeight - accessory->height()) / 2);
        // Changing a widget's parent hides it, so it has to be shown again.
        accessory->show();
        accessory->raise();
    }
    QWidget::show();
    raise();
    update();
}

void MapCalloutView::release()
{
    if (m_accessory) {
        m_accessory->hide();
        m_accessory->setParent(m_accessoryOwner);
        m_accessory->hide();
    }
    m_accessory = nullptr;
    m_accessoryOwner = nullptr;
}

void MapCalloutView::placeTipAt(const QPointF& tip)
{
    const int available = parentWidget() ? parentWidget()->width() : width();
    int left = qRound(tip.x() - width() / 2.0);
    // Keeps 4 points free at the sides; the inner max keeps the upper bound from falling below the
    // lower one in a narrow parent. With a tip at 30, a width of 154 and a parent of 320, left
    // goes from -47 to 4 and m_tipX becomes 26.
    left = std::clamp(left, 4, std::max(4, available - width() - 4));
    move(left, qRound(tip.y()) - height());
    m_tipX = tip.x() - left;
    update();
}

void MapCalloutView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble(0.5, 0.5, width() - 1, kHeight - 1);
    QPainterPath path;
    path.addRoundedRect(bubble, 8, 8);
    // Keeps the arrow's base, 10 to either side of the tip, within the bubble's width.
    const qreal tip = std::clamp(m_tipX, 12.0, width() - 12.0);
    QPainterPath arrow;
    arrow.moveTo(tip - kArrow, kHeight - 1);
    arrow.lineTo(tip, kHeight + kArrow - 1);
    arrow.lineTo(tip + kArrow, kHeight - 1);
    arrow.closeSubpath();
    // The arrow starts half a point inside the bubble, so the union has one outline with no line
    // across the arrow's base.
    path = path.united(arrow);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(QColor(30, 30, 30, 225));
    painter.drawPath(path);

    const qreal right = (m_accessory ? m_accessory->x() : width()) - kMapCalloutViewPadding / 2;
    const QRectF textArea(kMapCalloutViewPadding, 0, std::max(0.0, right - kMapCalloutViewPadding), kHeight);
    painter.setPen(Qt::white);
    painter.setFont(titleFont());
    const QFontMetricsF titleMetrics(titleFont());
    if (m_subtitle.isEmpty()) {
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
            titleMetrics.elidedText(m_title, Qt::ElideRight, textArea.width()));
        return;
    }
    painter.drawText(QRectF(textArea.left(), 4, textArea.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, textArea.width()));
    painter.setFont(subtitleFont());
    painter.setPen(QColor(220, 220, 220));
    painter.drawText(QRectF(textArea.left(), 23, textArea.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(subtitleFont()).elidedText(m_subtitle, Qt::ElideRight, textArea.width()));
}
