#pragma once

#include "places/models/DovoDate.h"

#include <QList>
#include <QWidget>

class DovoTileView;

// A fixed grid of 7 x 6 day tiles showing one month with the days of its neighbours that
// fill its first and last weeks; only the rows in use count towards its height.
class DovoMonthView : public QWidget
{
    Q_OBJECT
public:
    explicit DovoMonthView(const QRectF& frame, QWidget* parent = nullptr);

    unsigned numWeeks() const { return m_numWeeks; }
    QList<DovoTileView*> tiles() const { return m_tiles; }
    // The window every tile judges its day by.
    void setMaxInterval(double maxInterval);

    void showDates(const QList<DovoDate>& mainDates, const QList<DovoDate>& leadingAdjacentDates,
        const QList<DovoDate>& trailingAdjacentDates);
    // The first tile of that day, neighbouring months included; nothing when none shows it.
    DovoTileView* tileForDate(const DovoDate& date) const;
    DovoTileView* firstTileOfMonth() const;
    // Marks are cleared only when the month's days are shown anew.
    void markTilesForDates(const QList<DovoDate>& dates);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DovoTileView*> m_tiles;
    unsigned m_numWeeks = 0;
};
