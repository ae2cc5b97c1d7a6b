/*
 * Runs the month calendar: DovoLogic holds which month is shown, DovoView draws it, and the data
 * source supplies the marked days and the table's rows. A page turn, a day change or a data source
 * notification moves or refreshes the logic first, then the view, and ends in reloadData, which
 * asks the source about the logic's current fromDate to toDate. The day reselected after paging is
 * m_initialDate, not the day last tapped. The delegates and the source are held weakly, so each
 * use checks for null.
 */
#include "places/DovoViewController.h"

#include "core/storage/FileHelpers.h"
#include "places/DovoGridView.h"
#include "places/DovoTileView.h"
#include "places/DovoView.h"
#include "places/models/DovoDateAdditions.h"
#include "places/models/DovoLogic.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PlistCodec.h"
#include "platform/system/DeviceClock.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

const char* const DovoViewController::kDataSourceChangedNotification = "DovoDataSourceChangedNotification";
const char* const DovoViewController::kWindowFileName = "dovo.plist";

namespace
{
const KeptFile kDovoWindowFile{AppPaths::documentsPath, QString::fromLatin1(DovoViewController::kWindowFileName)};
} // namespace

DovoViewController::DovoViewController(const QDateTime& selectedDate, double maxInterval, QObject* parent)
    : UIViewController(parent)
    , m_initialDate(selectedDate)
    , m_selectedDate(selectedDate)
{
    setMaxInterval(maxInterval);
    // The logic must exist before startObserving, because that call loads the view and loadView
    // hands m_logic to it.
    m_logic = new DovoLogic(selectedDate, maxInterval, this);
    startObserving();
}

DovoViewController::DovoViewController(QObject* parent)
    : DovoViewController(DeviceClock::now(), DovoLogic::kDefaultMaxInterval, parent)
{
}

DovoViewController::~DovoViewController()
{
    // Both observers are lambdas that capture this, so they must not outlive the controller.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DovoViewController::startObserving()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, QString::fromLatin1(DeviceClock::kSignificantTimeChangeNotification),
        [this](const QVariant&, const QVariantMap&) { significantTimeChangeOccurred(); });
    center.addObserver(this, QString::fromLatin1(kDataSourceChangedNotification),
        [this](const QVariant&, const QVariantMap&) { reloadData(); });
    // Observing the grid's day makes the view there and then.
    view();
    // The signal is connected after view() has run viewDidLoad, so the selection of the initial
    // day made there does not reach the date-selection delegate.
    if (DovoView* calendar = calendarView())
        connect(calendar->gridView(), &DovoGridView::selectedDateChanged, this,
            &DovoViewController::gridSelectedDateChanged);
}

DovoView* DovoViewController::calendarView() const
{
    // Uses viewIfLoaded, so asking for the calendar does not build it; the callers get null until
    // the view exists.
    return qobject_cast<DovoView*>(viewIfLoaded());
}

void DovoViewController::setMaxInterval(double maxInterval)
{
    m_maxInterval = maxInterval;
    QMutexLocker lock(&m_writeLock);
    FileHelpers::writeAtomically(
        kDovoWindowFile.path(), PlistCodec::toXml(QVariantMap{{QStringLiteral("maxInterval"), maxInterval}}));
}

void DovoViewController::setDataSource(DovoDataSource* dataSource)
{
    if (m_dataSource.get() == dataSource)
        return;
    // The view is loaded in the constructor, so a source set later is passed on to the table here.
    // The marked days follow with the next reloadData.
    m_dataSource = dataSource;
    if (m_tableView)
        m_tableView->setDataSource(dataSource);
}

void DovoViewController::setDelegate(UITableViewDelegate* delegate)
{
    if (m_delegate.get() == delegate)
        return;
    m_delegate = delegate;
    if (m_tableView)
        m_tableView->setDelegate(delegate);
}

void DovoViewController::loadView()
{
    if (title().isEmpty())
        setTitle(QStringLiteral("Calendar"));
    setView(new DovoView(UIScreen::mainScreen()->bounds(), this, m_logic));
}

void DovoViewController::viewDidLoad()
{
    DovoView* view = calendarView();
    m_tableView = view->tableView();
    m_tableView->setDataSource(m_dataSource.get());
    m_tableView->setDelegate(m_delegate.get());
    selectInitialDate();
    reloadData();
    m_tableView->reloadData();
}

void DovoViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (m_tableView)
        m_tableView->reloadData();
}

void DovoViewController::selectInitialDate()
{
    if (DovoView* view = calendarView())
        view->selectDate(DovoDate::dateFromNSDate(m_initialDate));
}

void DovoViewController::reloadData()
{
    if (!m_logic)
        return;
    DovoDataSource* source = m_dataSource.get();
    // Marks the days and takes over the selection at once, without waiting for
    // presentingDatesFrom. The source receives this controller as its callbacks and can call
    // loadedDataSource again through them.
    loadedDataSource(source);
    if (source) {
        source->markedDatesFrom(m_logic->fromDate(), m_logic->toDate());
        source->presentingDatesFrom(m_logic->fromDate(), m_logic->toDate(), this);
    }
}

void DovoViewController::loadedDataSource(DovoDataSource* dataSource)
{
    DovoView* view = calendarView();
    if (!view || !m_logic)
        return;
    if (dataSource) {
        QList<DovoDate> marked;
        for (const QDateTime& date : dataSource->markedDatesFrom(m_logic->fromDate(), m_logic->toDate()))
            marked.append(DovoDate::dateFromNSDate(date));
        view->markTilesForDates(marked);
    }
    didSelectDate(view->gridView()->selectedTile() ? view->gridView()->selectedTile()->date() : std::nullopt);
}

void DovoViewController::clearTable()
{
    if (DovoDataSource* source = m_dataSource.get())
        source->removeAllItems();
    if (m_tableView)
        m_tableView->reloadData();
}

void DovoViewController::showPreviousMonth()
{
    if (m_logic && m_logic->canPrevious())
        showMonth(false);
}

void DovoViewController::showFollowingMonth()
{
    if (m_logic && m_logic->canNext())
        showMonth(true);
}

void DovoViewController::showMonth(bool following)
{
    // The callers have checked m_logic and the paging bounds. The logic must change month before
    // reloadData, or the source would be asked for the days of the month just left.
    clearTable();
    DovoView* view = calendarView();
    if (following) {
        m_logic->advanceToFollowingMonth();
        view->slideUp();
    } else {
        m_logic->retreatToPreviousMonth();
        view->slideDown();
    }
    reloadData();
    view->selectDate(DovoDate::dateFromNSDate(m_initialDate));
}

void DovoViewController::didSelectDate(const std::optional<DovoDate>& date)
{
    m_selectedDate = date ? date->NSDate() : QDateTime();
}

void DovoViewController::gridSelectedDateChanged()
{
    // The day is read from the grid's selected tile, so the delegate gets an invalid QDateTime
    // when no tile is selected or the tile has no date.
    if (DovoDateSelectedDelegate* delegate = m_dateSelectedDelegate.get())
        delegate->didSelectedDate(selectedDate());
}

QDateTime DovoViewController::selectedDate() const
{
    const DovoView* view = calendarView();
    const DovoTileView* tile = view ? view->gridView()->selectedTile() : nullptr;
    return tile && tile->date() ? tile->date()->NSDate() : QDateTime();
}

void DovoViewController::showAndSelectDate(const QDateTime& date)
{
    DovoView* view = calendarView();
    // A request made during a slide is dropped, not queued. m_initialDate stays as it was, so the
    // next page turn selects that day again and not this one.
    if (!view || view->isSliding() || !m_logic)
        return;
    m_logic->moveToMonthForDate(date);
    view->jumpToSelectedMonth();
    view->selectDate(DovoDate::dateFromNSDate(date));
    reloadData();
}

void DovoViewController::significantTimeChangeOccurred()
{
    DovoView* view = calendarView();
    if (!view || !m_logic)
        return;
    // Today, the dimmed days and the paging bounds move on with the date.
    m_logic->recalculateVisibleDays();
    view->jumpToSelectedMonth();
    view->selectDate(DovoDate::dateFromNSDate(m_initialDate));
    reloadData();
}

void DovoViewController::didReceiveMemoryWarning()
{
    // From here on the tapped day is the one that paging and day changes reselect. Without a
    // selection the earlier day is kept.
    if (selectedDate().isValid())
        m_initialDate = selectedDate();
}
