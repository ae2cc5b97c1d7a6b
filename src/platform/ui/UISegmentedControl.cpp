/*
 * Draws a row of equal-width titled cells and turns mouse presses into a selected index. Titles
 * and enabled flags sit in two parallel lists that have to keep the same length. A press notes the
 * segment under the pointer; a release over that same segment goes to tapSegment, which changes
 * the selection and then sends ValueChanged. Setting the index from code sends nothing.
 */
#include "platform/ui/UISegmentedControl.h"

#include "platform/ui/UIFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

UISegmentedControl::UISegmentedControl(const QStringList& items, QWidget* parent)
    : UIControl(parent)
    , m_titles(items)
    , m_font(UIFont::boldSystemFontOfSize(13))
{
    m_enabled.fill(true, m_titles.size());
    sizeToFit();
}

void UISegmentedControl::setTitle(const QString& title, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_titles[index] = title;
    update();
}

// An index past either end is clamped, so 99 appends. The selection stays with its title: with
// segment 1 selected, inserting at 1 makes it 2. No selection is -1, below every clamped index,
// and stays -1.
void UISegmentedControl::insertSegmentWithTitle(const QString& title, int index)
{
    index = qBound(0, index, numberOfSegments());
    m_titles.insert(index, title);
    m_enabled.insert(index, true);
    if (m_selected >= index)
        ++m_selected;
    update();
}

void UISegmentedControl::removeAllSegments()
{
    m_titles.clear();
    m_enabled.clear();
    m_selected = kNoSegment;
    update();
}

// An index outside the segments clears the selection.
void UISegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    update();
}

void UISegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_enabled[index] = enabled;
    update();
}

// Out-of-range indexes, kNoSegment included, count as disabled, which is how tapSegment turns them
// away.
bool UISegmentedControl::isEnabledForSegmentAtIndex(int index) const
{
    return m_enabled.value(index, false);
}

void UISegmentedControl::setSegmentedControlStyle(Style style)
{
    m_style = style;
    m_font = UIFont::boldSystemFontOfSize(style == StyleBar ? 12 : 13);
    update();
}

void UISegmentedControl::setTintColor(const QColor& color)
{
    m_tintColor = color;
    update();
}

// All segments get the width of the widest title plus 20, at least 30. Three segments whose widest
// title measures 41.2 give 61.2 * 3 = 183.6, rounded up to 184.
void UISegmentedControl::sizeToFit()
{
    const QFontMetricsF metrics(m_font);
    double widest = 30;
    for (const QString& title : std::as_const(m_titles))
        widest = qMax(widest, metrics.horizontalAdvance(title) + 20);
    resize(static_cast<int>(std::ceil(widest * qMax(1, numberOfSegments()))), 30);
}

// With three segments over a width of 200, x = 140 gives 2.1 and so segment 2. At x = 200 the
// quotient is 3, which the clamp brings back to 2.
int UISegmentedControl::segmentAt(double x) const
{
    if (numberOfSegments() == 0 || width() <= 0)
        return kNoSegment;
    return qBound(0, static_cast<int>(x * numberOfSegments() / width()), numberOfSegments() - 1);
}

void UISegmentedControl::tapSegment(int index)
{
    if (!isEnabled() || !isEnabledForSegmentAtIndex(index))
        return;
    const bool changed = m_selected != index;
    m_selected = index;
    update();
    // An action may delete the control, so members are touched afterwards only while this pointer
    // still holds.
    QPointer<UISegmentedControl> self(this);
    // A momentary control tells every tap, even of the same segment.
    if (changed || m_momentary)
        sendActionsForControlEvents(ValueChanged);
    // The selection is cleared only after sending, so the actions can still read the tapped index.
    if (self && m_momentary) {
        m_selected = kNoSegment;
        update();
    }
}

void UISegmentedControl::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    m_pressed = segmentAt(event->position().x());
    update();
    event->accept();
}

void UISegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed state is cleared before the tap is reported, since nothing may touch the control
    // once its actions have run.
    const int pressed = m_pressed;
    m_pressed = kNoSegment;
    update();
    event->accept();
    if (pressed != kNoSegment && rect().contains(event->position().toPoint())
        && segmentAt(event->position().x()) == pressed)
        tapSegment(pressed);
}

void UISegmentedControl::paintEvent(QPaintEvent*)
{
    if (numberOfSegments() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool bar = m_style == StyleBar;
    const QColor tint = m_tintColor.isValid() ? m_tintColor : bar ? QColor(60, 60, 60) : QColor(0, 122, 255);
    // The half-point inset puts the one-point outline on pixel centres.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = bar ? 5 : 6;
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.setClipPath(outline);
    const double segment = box.width() / numberOfSegments();
    painter.setFont(m_font);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF cell(box.left() + i * segment, box.top(), segment, box.height());
        const bool lit = i == m_selected || i == m_pressed;
        QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
        if (bar) {
            fill.setColorAt(0, lit ? tint.darker(160) : tint.lighter(150));
            fill.setColorAt(1, lit ? tint.darker(130) : tint);
        } else {
            fill.setColorAt(0, lit ? tint.lighter(110) : QColor(Qt::white));
            fill.setColorAt(1, lit ? tint : QColor(240, 240, 240));
        }
        painter.fillRect(cell, fill);
        QColor text = bar || lit ? QColor(Qt::white) : tint;
        if (!m_enabled.value(i) || !isEnabled())
            text.setAlpha(90);
        painter.setPen(text);
        painter.drawText(cell, Qt::AlignCenter, m_titles[i]);
        if (i > 0) {
            painter.setPen(bar ? QColor(30, 30, 30) : tint);
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
        }
    }
    // With the clip still on, the outer half of the outline's stroke would be cut off.
    painter.setClipping(false);
    painter.setPen(QPen(bar ? QColor(30, 30, 30) : tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}
