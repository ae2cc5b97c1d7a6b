/*
 * Draws a centred row of dots and turns a tap into a step of one page. Drawing and tapping use the
 * same dot size and gap, so the two must change together.
 */
#include "platform/ui/UIPageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr double kDot = 7;
constexpr double kUIPageControlGap = 9;
} // namespace

UIPageControl::UIPageControl(QWidget* parent)
    : UIControl(parent)
{
    resize(320, 36);
}

void UIPageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // The current page stays within range: page 4 becomes 2 when the count drops to 3, and 0 when
    // there are no pages.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    update();
}

void UIPageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void UIPageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void UIPageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled() && rect().contains(event->position().toPoint()) && m_pages > 1) {
        // With 5 pages in a width of 320 the row is 5 * 7 + 4 * 9 = 71 wide and starts at 124.5.
        // The centre of dot 2 is at 124.5 + 32 + 3.5 = 160, so a tap at 200 goes to page 3. On the
        // last page the same step is held back by the bound and no action is sent.
        const double total = m_pages * kDot + (m_pages - 1) * kUIPageControlGap;
        const double currentX = (width() - total) / 2 + m_current * (kDot + kUIPageControlGap) + kDot / 2;
        const int page = qBound(0, m_current + (event->position().x() > currentX ? 1 : -1), m_pages - 1);
        if (page != m_current) {
            // An action may delete this control, so the guard is checked before the base class is
            // called.
            QPointer<UIPageControl> self(this);
            setCurrentPage(page);
            sendActionsForControlEvents(ValueChanged);
            if (!self)
                return;
        }
    }
    UIControl::mouseReleaseEvent(event);
}

void UIPageControl::paintEvent(QPaintEvent*)
{
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double total = m_pages * kDot + (m_pages - 1) * kUIPageControlGap;
    double x = (width() - total) / 2;
    const double y = (height() - kDot) / 2;
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? QColor(Qt::white) : QColor(255, 255, 255, 90));
        painter.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kDot + kUIPageControlGap;
    }
}
