/*
 * Shows columns of rows as wheels, one scroll view per component, with an overlay on top for the
 * shading and the selection band. rebuild() matches the wheels to the data source, loadWheel()
 * reads row counts and heights, and layoutWheels() sets sizes and offsets. While a wheel scrolls,
 * layoutRows() keeps views for just the rows in sight and recycles the others. When it comes to
 * rest, settle() centres the nearest row and reports a new selection; a tap picks its row through
 * chooseRowAt().
 */
#include "platform/ui/UIPickerView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{
constexpr double kFrame = 10;
constexpr double kUIPickerViewGap = 4;
constexpr double kDefaultRowHeight = 44;
// Marks the labels the picker makes itself. layoutRows() relies on the mark to cast a recycled
// view back to UILabel and to tell such labels from the delegate's own views.
const char* const kTitleRow = "pickerTitleRow";
} // namespace

UIPickerView::UIPickerView(QWidget* parent)
    : QWidget(parent)
    , m_overlay(new QWidget(this))
{
    // The overlay covers the wheels, so it must let touches through to them. It is a plain widget
    // whose painting is done in eventFilter().
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->installEventFilter(this);
    resize(320, 216);
}

UIPickerView::~UIPickerView()
{
    // The wheels go with this widget; they must not call back into it while it is being torn down.
    for (Wheel& wheel : m_wheels)
        wheel.scrollView->setDelegate(nullptr);
}

void UIPickerView::setDataSource(UIPickerViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    rebuild();
}

void UIPickerView::setDelegate(UIPickerViewDelegate* delegate)
{
    m_delegate = delegate;
    rebuild();
}

void UIPickerView::setShowsSelectionIndicator(bool shows)
{
    m_showsSelectionIndicator = shows;
    m_overlay->update();
}

int UIPickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_wheels[component].rows : 0;
}

QSizeF UIPickerView::rowSizeForComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return QSizeF();
    return QSizeF(m_wheels[component].width, m_wheels[component].rowHeight);
}

// Null also for a row that is scrolled out of sight, since such rows hold no view.
QWidget* UIPickerView::viewForRowForComponent(int row, int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return nullptr;
    return m_wheels[component].rowViews.value(row, nullptr);
}

int UIPickerView::selectedRowInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents() || m_wheels[component].rows == 0)
        return -1;
    return m_wheels[component].selected;
}

UIScrollView* UIPickerView::wheelForComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_wheels[component].scrollView : nullptr;
}

// The space above a centred row. With a height of 216 and rows of 44 it is 86, so row 0 rests at
// offset -86 and row 3 at 3 * 44 - 86 = 46.
double UIPickerView::insetFor(const Wheel& wheel) const
{
    return (height() - wheel.rowHeight) / 2;
}

void UIPickerView::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Wheel& wheel = m_wheels[component];
    if (row < 0 || row >= wheel.rows)
        return;
    // Stored before scrolling, so that when the wheel comes to rest settle() finds the row already
    // selected and does not report it to the delegate.
    wheel.selected = row;
    wheel.scrollView->setContentOffset(QPointF(0, row * wheel.rowHeight - insetFor(wheel)), animated);
}

void UIPickerView::reloadAllComponents()
{
    rebuild();
}

void UIPickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    loadWheel(component);
    // The wheels are all laid out again, because the widths of the others depend on what this one
    // asks for.
    layoutWheels();
}

// Makes one scroll view per component and loads each.
void UIPickerView::rebuild()
{
    UIPickerViewDataSource* source = m_dataSource.get();
    const int count = source ? qMax(0, source->numberOfComponentsInPickerView(this)) : 0;
    // Existing wheels are kept and surplus ones dropped from the end. Their delegate is cleared
    // because deleteLater() leaves the scroll view alive for a while, and it must not report to a
    // picker that no longer lists it.
    while (numberOfComponents() > count) {
        m_wheels.back().scrollView->setDelegate(nullptr);
        m_wheels.back().scrollView->deleteLater();
        m_wheels.pop_back();
    }
    while (numberOfComponents() < count) {
        Wheel wheel;
        wheel.scrollView = new UIScrollView(this);
        wheel.scrollView->setDelegate(this);
        // The scroll view tells a tap from a drag; where the tap was is kept from its press.
        wheel.scrollView->installEventFilter(this);
        // The tap handler captures the scroll view itself, not the local Wheel, which goes out of
        // scope; the component is looked up from it when the tap comes.
        UIScrollView* scrollView = wheel.scrollView;
        new UITapGestureRecognizer(
            scrollView, [this, scrollView](UITapGestureRecognizer*) { chooseRowAt(scrollView, m_pressPos); });
        wheel.scrollView->show();
        m_wheels.push_back(wheel);
    }
    for (int c = 0; c < count; ++c)
        loadWheel(c);
    layoutWheels();
    // New wheels are stacked above older siblings, so the overlay has to be brought back to the
    // top.
    m_overlay->raise();
}

void UIPickerView::chooseRowAt(UIScrollView* scrollView, const QPointF& point)
{
    const int component = componentOf(scrollView);
    if (component < 0)
        return;
    Wheel& wheel = m_wheels[component];
    // The point is relative to the scroll view, and adding the offset turns it into a place in the
    // content. At rest on row 0 (offset -86, rows of 44), a tap at 150 lands at 64, which is row
    // 1, while a tap at 50 lands at -36, above the first row, and is ignored.
    const double y = point.y() + scrollView->contentOffset().y();
    if (wheel.rows == 0 || y < 0 || y >= wheel.rows * wheel.rowHeight)
        return;
    const int row = static_cast<int>(std::floor(y / wheel.rowHeight));
    // Compared before selectRow() overwrites the selection. A tap on the selected row still
    // centres it but reports nothing; a new row is reported right here, as settle() will later see
    // no change.
    const bool changed = row != wheel.selected;
    selectRow(row, component, true);
    if (!changed)
        return;
    if (UIPickerViewDelegate* delegate = m_delegate.get())
        delegate->pickerViewDidSelectRowInComponent(this, row, component);
}

// Refreshes one wheel's data but places nothing, so layoutWheels() has to follow. Current row
// views go to the spare list to be filled again, and a selection beyond the new end moves to the
// last row: 7 becomes 4 when 5 rows remain.
void UIPickerView::loadWheel(int component)
{
    Wheel& wheel = m_wheels[component];
    for (QWidget* view : std::as_const(wheel.rowViews)) {
        view->hide();
        wheel.spare.append(view);
    }
    wheel.rowViews.clear();
    UIPickerViewDataSource* source = m_dataSource.get();
    UIPickerViewDelegate* delegate = m_delegate.get();
    wheel.rows = source ? qMax(0, source->pickerViewNumberOfRowsInComponent(this, component)) : 0;
    const double height = delegate ? delegate->pickerViewRowHeightForComponent(this, component) : -1;
    // A height of zero or less, or no delegate at all, means the default; this also keeps the
    // divisions by rowHeight valid.
    wheel.rowHeight = height > 0 ? height : kDefaultRowHeight;
    wheel.selected = qBound(0, wheel.selected, qMax(0, wheel.rows - 1));
}

void UIPickerView::layoutWheels()
{
    const int count = numberOfComponents();
    if (count == 0)
        return;
    // With a width of 320 and three wheels, 320 - 20 - 8 = 292 is available. If one asks for 100
    // and the others for nothing, those two share the rest at 96 each, and the wheels start at 10,
    // 114 and 214.
    const double available = width() - 2 * kFrame - (count - 1) * kUIPickerViewGap;
    UIPickerViewDelegate* delegate = m_delegate.get();
    double fixed = 0;
    int flexible = 0;
    for (int c = 0; c < count; ++c) {
        const double asked = delegate ? delegate->pickerViewWidthForComponent(this, c) : -1;
        m_wheels[c].width = asked;
        if (asked > 0)
            fixed += asked;
        else
            ++flexible;
    }
    const double share = flexible > 0 ? qMax(0.0, (available - fixed) / flexible) : 0;
    double x = kFrame;
    for (int c = 0; c < count; ++c) {
        Wheel& wheel = m_wheels[c];
        if (wheel.width <= 0)
            wheel.width = share;
        wheel.scrollView->setGeometry(
            static_cast<int>(std::round(x)), 0, static_cast<int>(std::round(wheel.width)), height());
        const double inset = insetFor(wheel);
        wheel.scrollView->setContentInset(UIEdgeInsets{inset, 0, inset, 0});
        wheel.scrollView->setContentSize(QSizeF(wheel.width, wheel.rows * wheel.rowHeight));
        // The inset depends on the picker's height, so the offset is worked out again to keep the
        // selected row centred after a resize.
        wheel.scrollView->setContentOffset(QPointF(0, wheel.selected * wheel.rowHeight - inset));
        // Called directly so that the rows are filled even if the offset did not change.
        layoutRows(c);
        x += wheel.width + kUIPickerViewGap;
    }
    m_overlay->setGeometry(rect());
    m_overlay->raise();
}

void UIPickerView::layoutRows(int component)
{
    Wheel& wheel = m_wheels[component];
    const double top = wheel.scrollView->contentOffset().y();
    // At offset -86 with a height of 216 and rows of 44, first is -2 raised to 0 and last is
    // floor(130 / 44) = 2, so rows 0 to 2 get views. An empty wheel has last at -1 and gets none.
    const int first = qMax(0, static_cast<int>(std::floor(top / wheel.rowHeight)));
    const int last = qMin(wheel.rows - 1, static_cast<int>(std::floor((top + height()) / wheel.rowHeight)));
    // Rows out of sight are recycled first, so their views are ready for the rows coming in below.
    for (auto it = wheel.rowViews.begin(); it != wheel.rowViews.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            wheel.spare.append(it.value());
            it = wheel.rowViews.erase(it);
        } else {
            ++it;
        }
    }
    UIPickerViewDelegate* delegate = m_delegate.get();
    for (int row = first; row <= last; ++row) {
        if (wheel.rowViews.contains(row))
            continue;
        // A spare view is offered to the delegate, which may return it, another view or null; null
        // falls back to a label with the row's title.
        QWidget* reuse = wheel.spare.isEmpty() ? nullptr : wheel.spare.takeLast();
        QWidget* view
            = delegate ? delegate->pickerViewViewForRowForComponentReusingView(this, row, component, reuse) : nullptr;
        if (!view) {
            const QString title
                = delegate ? delegate->pickerViewTitleForRowForComponent(this, row, component) : QString();
            // Just a view carrying the mark is known to be a UILabel; a delegate's spare view must
            // not be cast.
            auto* label = reuse && reuse->property(kTitleRow).toBool() ? static_cast<UILabel*>(reuse) : nullptr;
            if (!label) {
                label = new UILabel;
                label->setProperty(kTitleRow, true);
                label->setFont(UIFont::boldSystemFontOfSize(20));
                label->setTextAlignment(UITextAlignmentCenter);
            }
            label->setText(title);
            view = label;
        }
        // A spare view that was not taken goes back to the list, so it stays available and is not
        // lost.
        if (reuse && reuse != view)
            wheel.spare.append(reuse);
        if (view->parentWidget() != wheel.scrollView->contentView())
            view->setParent(wheel.scrollView->contentView());
        // Touches pass through the row to the scroll view, which needs them for dragging and taps.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The picker's labels take the current row size each time they are handed out, as it may
        // have changed since their last use. Delegate views are resized just when they have no
        // size of their own.
        if (view->property(kTitleRow).toBool() || view->width() <= 0 || view->height() <= 0)
            view->resize(static_cast<int>(wheel.width), static_cast<int>(wheel.rowHeight));
        // Delegate views keep their own frame within the row, as the phone's picker does.
        const int x = view->property(kTitleRow).toBool() ? 0 : view->x();
        // Centred within the row's height: a 30-high view in row 2 of 44-high rows goes to 88 + 7
        // = 95.
        view->move(x, static_cast<int>(std::round(row * wheel.rowHeight + (wheel.rowHeight - view->height()) / 2)));
        view->show();
        wheel.rowViews.insert(row, view);
    }
}

int UIPickerView::componentOf(const UIScrollView* scrollView) const
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (m_wheels[c].scrollView == scrollView)
            return c;
    }
    // Reached for null and for a scroll view that rebuild() has dropped; callers take -1 as a
    // reason to do nothing.
    return -1;
}

void UIPickerView::scrollViewDidScroll(UIScrollView* scrollView)
{
    const int component = componentOf(scrollView);
    if (component >= 0)
        layoutRows(component);
}

void UIPickerView::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    // If the wheel is still going to coast, settling waits for scrollViewDidEndDecelerating().
    if (!willDecelerate)
        settle(componentOf(scrollView));
}

void UIPickerView::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    settle(componentOf(scrollView));
}

void UIPickerView::scrollViewDidEndScrollingAnimation(UIScrollView* scrollView)
{
    settle(componentOf(scrollView));
}

// A wheel at rest snaps to the nearest row; a new rest row from the user is told to the delegate.
void UIPickerView::settle(int component)
{
    if (component < 0)
        return;
    Wheel& wheel = m_wheels[component];
    if (wheel.rows == 0)
        return;
    const double inset = insetFor(wheel);
    const double offset = wheel.scrollView->contentOffset().y();
    // With an inset of 86 and rows of 44, an offset of -30 gives 56 / 44 = 1.27, so row 1, whose
    // target is -42. The bound keeps a wheel pulled past either end on a real row.
    const int row = qBound(0, static_cast<int>(std::lround((offset + inset) / wheel.rowHeight)), wheel.rows - 1);
    const double target = row * wheel.rowHeight - inset;
    // Off target, the wheel is sent there and the selection waits; the end of that animation calls
    // settle() again. The half-point tolerance keeps rounding from setting off one snap after
    // another.
    if (std::abs(target - offset) > 0.5) {
        wheel.scrollView->setContentOffset(QPointF(0, target), true);
        return;
    }
    if (row == wheel.selected)
        return;
    // Stored before the delegate is told, so it already reads the new row if it asks for the
    // selection.
    wheel.selected = row;
    if (UIPickerViewDelegate* delegate = m_delegate.get())
        delegate->pickerViewDidSelectRowInComponent(this, row, component);
}

void UIPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWheels();
    m_overlay->setGeometry(rect());
}

void UIPickerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(44, 47, 56));
    for (const Wheel& wheel : m_wheels)
        painter.fillRect(wheel.scrollView->geometry(), Qt::white);
}

bool UIPickerView::eventFilter(QObject* watched, QEvent* event)
{
    // The press is merely noted, not consumed, so the scroll view still handles it. The position
    // is in that scroll view's coordinates, as chooseRowAt() expects.
    if (event->type() == QEvent::MouseButtonPress && componentOf(qobject_cast<UIScrollView*>(watched)) >= 0)
        m_pressPos = static_cast<QMouseEvent*>(event)->position();
    if (watched != m_overlay || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    // The wheels' rounding: darker towards the top and bottom edges, and the band of the chosen rows.
    QPainter painter(m_overlay);
    const double h = m_overlay->height();
    for (const Wheel& wheel : m_wheels) {
        const QRectF column(wheel.scrollView->geometry());
        // The shade runs over the full height and is clear between 30 and 70 percent, so the
        // middle rows keep their colours.
        QLinearGradient shade(0, 0, 0, h);
        shade.setColorAt(0, QColor(0, 0, 0, 150));
        shade.setColorAt(0.3, QColor(0, 0, 0, 0));
        shade.setColorAt(0.7, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 150));
        painter.fillRect(column, shade);
    }
    if (m_showsSelectionIndicator && !m_wheels.empty()) {
        // One band crosses all the wheels and takes its height from the first. With a height of
        // 216 and rows of 44 it runs from 86 to 130, which is where insetFor() centres the
        // selected row.
        const double rowHeight = m_wheels.front().rowHeight;
        const QRectF band(kFrame / 2, (h - rowHeight) / 2, m_overlay->width() - kFrame, rowHeight);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(110, 120, 150, 200), 1));
        painter.setBrush(QColor(150, 165, 210, 70));
        painter.drawRoundedRect(band, 3, 3);
    }
    // The overlay's paint event ends here, since its drawing is complete.
    return true;
}
