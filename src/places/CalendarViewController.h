#pragma once

#include "core/model/MVTModelDelegate.h"
#include "places/DovoDataSource.h"
#include "places/DovoDateSelectedDelegate.h"
#include "places/DovoViewController.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/models/HolidayDate.h"
#include "places/models/MVTHolidaysModel.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>

#include <optional>

// The date picker: the month calendar limited to a window of days from today, the public
// holidays marked on it and listed under it for the shown weeks. A tap on a day hands it back
// as a HolidayDate, with the holiday's name when it is one, and closes the screen.
class CalendarViewController : public UIViewController,
                               public DovoDataSource,
                               public UITableViewDelegate,
                               public DovoDateSelectedDelegate,
                               public MVTModelDelegate
{
    Q_OBJECT
public:
    enum CalendarType { CalendarTypePickup = 0, CalendarTypeReturn = 1, CalendarTypeArrival = 2 };
    // The windows of the opening screens, in seconds.
    static constexpr double kDomesticWindow = 5184000; // 60 days
    static constexpr double kChauffeurWindow = 8640000; // 100 days
    static constexpr double kOverseasWindow = 31104000; // 360 days

    // initWithType:selectedDate:maxInterval:
    CalendarViewController(
        int type, const std::optional<HolidayDate>& selectedDate, double maxInterval, QObject* parent = nullptr);
    ~CalendarViewController() override;
    // The picker with the window, the delegate set, pushed on the screen's stack; nothing
    // without a stack.
    static void pushFrom(UIViewController* screen, MVTDateSelectorDelegate* delegate, int type,
        const std::optional<HolidayDate>& selectedDate, double maxInterval);

    int calendarType() const { return m_calendarType; }
    double maxInterval() const { return m_maxInterval; }
    QDateTime selectedDate() const { return m_selectedDate; }
    DovoViewController* dovoViewController() const { return m_dovoViewController; }
    MVTHolidaysModel* holidaysModel() const { return m_holidaysModel; }
    QList<HolidayDate> holidayDateAry() const { return m_holidayDateAry; }
    MVTDateSelectorDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MVTDateSelectorDelegate* delegate) { m_delegate = delegate; }

    // The listed holiday of that moment, else an ordinary day.
    HolidayDate matchHolidayDateWith(const QDateTime& date) const;

    void presentingDatesFrom(const QDateTime& from, const QDateTime& to, DovoDataSourceCallbacks* delegate) override;
    QList<QDateTime> markedDatesFrom(const QDateTime& from, const QDateTime& to) override;
    void loadItemsFromDate(const QDateTime& from, const QDateTime& to) override;
    void removeAllItems() override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    void didSelectedDate(const QDateTime& date) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

protected:
    void viewDidLoad() override;
    QList<UIViewController*> childViewControllersForAppearance() const override;

private:
    void reloadTable();

    int m_calendarType;
    double m_maxInterval;
    QDateTime m_selectedDate;
    QPointer<DovoViewController> m_dovoViewController;
    QPointer<MVTHolidaysModel> m_holidaysModel;
    QList<HolidayDate> m_holidayDateAry;
    WeakRef<MVTDateSelectorDelegate> m_delegate;
};
