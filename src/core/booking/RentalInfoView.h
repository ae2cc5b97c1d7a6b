#pragma once

#include "core/ui/InsetsLabel.h"
#include "platform/ui/UILabel.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

// The pick-up and return summary of a booking: for each end the place, its sub-region, and
// the month, day, weekday and time. From the interface file "RentalInfoView".
class RentalInfoView : public QWidget
{
    Q_OBJECT
public:
    // The height without sub-regions.
    static constexpr int kHeightWithoutSubRegions = 86;

    explicit RentalInfoView(QWidget* parent = nullptr);

    // The first object of the interface file "RentalInfoView", or null.
    static RentalInfoView* instanceFromNib();

    // Fills both ends (dates as "yyyy-MM-dd HH:mm"; a sub-region may be absent), then draws the
    // border. The only operation owners call; the others are its steps.
    void setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(
        const QString& rentRegion, const QString& rentSubRegion, const QString& rentDate, const QString& returnRegion,
        const QString& returnSubRegion, const QString& returnDate);
    void setRentDateStr(const QString& rentDate, const QString& returnDate);
    // An invalid date leaves its end's date labels empty.
    void setRentDate(const QDateTime& rentDate, const QDateTime& returnDate);
    void setRentRegionReturnRegion(const QString& rentRegion, const QString& returnRegion);
    // Both present: the labels show them, as high as the taller needs; else both hide.
    void setRentSubRegion(const QString& rentSubRegion, const QString& returnSubRegion);

    UILabel* lblRentCountry() const { return m_rent.country; }
    UILabel* lblReturnCountry() const { return m_return.country; }
    InsetsLabel* lblRentRegion() const { return m_rent.region; }
    InsetsLabel* lblReturnRegion() const { return m_return.region; }
    UILabel* lblRentMonth() const { return m_rent.month; }
    UILabel* lblRentDay() const { return m_rent.day; }
    UILabel* lblRentWeek() const { return m_rent.week; }
    UILabel* lblRentTime() const { return m_rent.time; }
    UILabel* lblReturnMonth() const { return m_return.month; }
    UILabel* lblReturnDay() const { return m_return.day; }
    UILabel* lblReturnWeek() const { return m_return.week; }
    UILabel* lblReturnTime() const { return m_return.time; }

private:
    // The labels of one end.
    struct End {
        QPointer<UILabel> country;
        QPointer<InsetsLabel> region;
        QPointer<UILabel> month;
        QPointer<UILabel> day;
        QPointer<UILabel> week;
        QPointer<UILabel> time;
    };
    // The interface file: the pick-up end at the left, the return end at the right.
    static QList<QObject*> buildFile(QObject* owner);
    void buildEnd(End& end, int left);
    static void fillDate(const End& end, const QDateTime& date);

    End m_rent;
    End m_return;
};
