#pragma once

#include "places/DovoViewDelegate.h"
#include "places/models/DovoDate.h"
#include "places/models/DovoLogic.h"
#include "platform/base/WeakRef.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

class DovoMonthView;
#include "places/DovoTileView.h"
class QAbstractAnimation;

// The month grid: two month views that slide over each other when the month changes, and
// the touches on the days. A tap on a selectable day of the shown month selects it and sets
// `selectedDate`, which the controller reports as the choice; a tap on a neighbouring
// month's day pages there first; a vertical swipe pages.
class DovoGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 322;
    enum SlideDirection { SlideNone = 0, SlideUp = 1, SlideDown = 2 };

    DovoGridView(const QRectF& frame, DovoLogic* logic, DovoViewDelegate* delegate, QWidget* parent = nullptr);
    ~DovoGridView() override;

    DovoMonthView* frontMonthView() const { return m_frontMonthView; }
    DovoMonthView* backMonthView() const { return m_backMonthView; }
    DovoTileView* selectedTile() const { return m_selectedTile; }
    void setSelectedTile(DovoTileView* tile);
    DovoTileView* highlightedTile() const { return m_highlightedTile; }
    void setHighlightedTile(DovoTileView* tile);
    bool isTransitioning() const { return m_transitioning; }
    std::optional<DovoDate> selectedDate() const { return m_selectedDate; }
    // Every setting is reported, the same day again too: a second tap is a choice again.
    void setSelectedDate(const std::optional<DovoDate>& date);
    QPointF startPoint() const { return m_startPoint; }
    QPointF movePoint() const { return m_movePoint; }

    void selectDate(const DovoDate& date);
    void markTilesForDates(const QList<DovoDate>& dates);
    void slideUp() { slide(SlideUp); }
    void slideDown() { slide(SlideDown); }
    void jumpToSelectedMonth() { slide(SlideNone); }
    void slide(SlideDirection direction);
    // As high as the front month view.
    void sizeToFit();

    // The day tile under a point of this view, or nothing.
    DovoTileView* tileAtPoint(const QPointF& point) const;

signals:
    void selectedDateChanged(const std::optional<DovoDate>& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void tapOn(DovoTileView* tile);
    void swapMonthViews();
    void finishSlide();

    QPointer<DovoLogic> m_logic;
    WeakRef<DovoViewDelegate> m_delegate;
    DovoMonthView* m_frontMonthView = nullptr;
    DovoMonthView* m_backMonthView = nullptr;
    QPointer<DovoTileView> m_selectedTile;
    QPointer<DovoTileView> m_highlightedTile;
    bool m_transitioning = false;
    std::optional<DovoDate> m_selectedDate;
    QPointF m_startPoint;
    QPointF m_movePoint;
    QPointer<QAbstractAnimation> m_animation;
};
