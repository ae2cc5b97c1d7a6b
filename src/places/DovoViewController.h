#pragma once

#include "places/DovoDataSource.h"
#include "places/DovoDataSourceCallbacks.h"
#include "places/DovoDateSelectedDelegate.h"
#include "places/DovoViewDelegate.h"
#include "places/models/DovoLogic.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QDateTime>
#include <QMutex>
#include <QPointer>

class DovoView;

// The month calendar: shows the month of the day it was made with, pages between the months
// that hold the selectable window, marks the data source's days and reports a tapped day of
// the shown month to its date-selection delegate.
class DovoViewController : public UIViewController, public DovoViewDelegate, public DovoDataSourceCallbacks
{
    Q_OBJECT
public:
    static const char* const kDataSourceChangedNotification; // "DovoDataSourceChangedNotification"
    static const char* const kWindowFileName; // "dovo.plist"

    // initWithSelectedDate:withMaxInterval:
    DovoViewController(const QDateTime& selectedDate, double maxInterval, QObject* parent = nullptr);
    // init: the present moment and the default window of 100 days; the stored window is
    // never read back, so no other calendar's window reaches this one.
    explicit DovoViewController(QObject* parent = nullptr);
    ~DovoViewController() override;

    DovoDateSelectedDelegate* dateSelectedDelegate() const { return m_dateSelectedDelegate.get(); }
    void setDateSelectedDelegate(DovoDateSelectedDelegate* delegate) { m_dateSelectedDelegate = delegate; }
    UITableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UITableViewDelegate* delegate);
    DovoDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(DovoDataSource* dataSource);
    DovoLogic* logic() const { return m_logic; }
    UITableView* tableView() const { return m_tableView; }
    DovoView* calendarView() const;
    QDateTime initialDate() const { return m_initialDate; }

    double getMaxInterval() const { return m_maxInterval; }
    // Stores the window and writes it to "dovo.plist", which nothing reads back: the tiles
    // take the window from this calendar.
    void setMaxInterval(double maxInterval);

    void reloadData();
    void clearTable();
    void showAndSelectDate(const QDateTime& date);
    // 00:00 of the day of the selected tile; invalid without one.
    QDateTime selectedDate() const;
    void significantTimeChangeOccurred();
    void didReceiveMemoryWarning() override;

    void loadedDataSource(DovoDataSource* dataSource) override;
    void showPreviousMonth() override;
    void showFollowingMonth() override;
    void didSelectDate(const std::optional<DovoDate>& date) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void startObserving();
    // Pages one month on or back, clearing the table first and selecting the held day after.
    void showMonth(bool following);
    // The grid's day was set by a tap: the choice.
    void gridSelectedDateChanged();
    void selectInitialDate();

    WeakRef<DovoDateSelectedDelegate> m_dateSelectedDelegate;
    WeakRef<UITableViewDelegate> m_delegate;
    WeakRef<DovoDataSource> m_dataSource;
    QPointer<DovoLogic> m_logic;
    QPointer<UITableView> m_tableView;
    QDateTime m_initialDate;
    QDateTime m_selectedDate;
    double m_maxInterval = 0;
    QMutex m_writeLock;
};
