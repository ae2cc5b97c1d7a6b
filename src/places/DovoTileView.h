#pragma once

#include "places/models/DovoDate.h"

#include <QPointF>
#include <QWidget>

#include <optional>

// One day of the month grid, drawn by its state: today, selected, an ordinary day of the
// shown month, or dimmed (a day of a neighbouring month or outside the selectable window).
class DovoTileView : public QWidget
{
    Q_OBJECT
public:
    enum Type { TypeRegular = 0, TypeAdjacent = 1, TypeToday = 2 };
    static constexpr int kWidth = 46;
    static constexpr int kHeight = 44;

    explicit DovoTileView(const QRectF& frame, QWidget* parent = nullptr);

    std::optional<DovoDate> date() const { return m_date; }
    void setDate(const std::optional<DovoDate>& date);
    QPointF origin() const { return m_origin; }
    bool isSelected() const { return m_flags.selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_flags.highlighted; }
    void setHighlighted(bool highlighted);
    bool isMarked() const { return m_flags.marked; }
    void setMarked(bool marked);
    Type type() const { return static_cast<Type>(m_flags.type); }
    void setType(Type type);
    bool belongsToAdjacentMonth() const { return type() == TypeAdjacent; }
    bool isToday() const { return type() == TypeToday; }

    // The selectable window in seconds; the calendar gives it from its logic.
    double maxInterval() const { return m_maxInterval; }
    void setMaxInterval(double maxInterval) { m_maxInterval = maxInterval; }
    // The day is within the window (from today to its last day).
    bool isValidDate() const;

    // Back to its place and size, no day, every flag clear.
    void resetState();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Grows by one point left, right and down while selected or today, as the image has a border.
    void grow(bool bigger);
    bool drawsEnlarged() const { return m_flags.selected || m_flags.type == TypeToday; }

    std::optional<DovoDate> m_date;
    QPointF m_origin;
    struct {
        unsigned selected : 1;
        unsigned highlighted : 1;
        unsigned marked : 1;
        unsigned type : 2;
    } m_flags{0, 0, 0, 0};
    double m_maxInterval;
};
