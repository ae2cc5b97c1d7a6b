/*
 * Lets the user pick a day on a calendar with holidays marked and returns the choice to a
 * delegate. The screen hosts a DovoViewController and serves as its data source, delegate and date
 * receiver, while a holidays model loads in the background. The calendar asks for a span of dates;
 * the model's holidays in that span become both the marks and the rows of the table. A picked day
 * is looked up among those rows, reported and the screen popped.
 */
#include "places/CalendarViewController.h"

#include "core/model/MVTResult.h"
#include "core/ui/ViewControllerExt.h"
#include "places/DovoViewController.h"
#include "places/models/MVTHolidaysModel.h"
#include "platform/system/DeviceClock.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <QVBoxLayout>

namespace
{
QString titleForType(int type)
{
    switch (type) {
    case CalendarViewController::CalendarTypePickup:
        return QStringLiteral("取车日期");
    case CalendarViewController::CalendarTypeReturn:
        return QStringLiteral("还车日期");
    case CalendarViewController::CalendarTypeArrival:
        return QStringLiteral("到达日期");
    default:
        return QStringLiteral("日期选择");
    }
}
} // namespace

// Without a selected date the calendar starts from the current time of the device clock.
CalendarViewController::CalendarViewController(
    int type, const std::optional<HolidayDate>& selectedDate, double maxInterval, QObject* parent)
    : UIViewController(parent)
    , m_calendarType(type)
    , m_maxInterval(maxInterval)
    , m_selectedDate(selectedDate ? selectedDate->date() : DeviceClock::now())
{
    setTitle(titleForType(type));
}

CalendarViewController::~CalendarViewController()
{
    // The model reports to this screen, so it is cut off before the members its reply would use
    // are gone.
    if (m_holidaysModel)
        m_holidaysModel->clearDelegateAndCancel();
    // Leaving before the reply would otherwise keep the indicator on, since respondFromRequestCode
    // is the other place that turns it off.
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
}

void CalendarViewController::pushFrom(UIViewController* screen, MVTDateSelectorDelegate* delegate, int type,
    const std::optional<HolidayDate>& selectedDate, double maxInterval)
{
    UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation)
        return;
    // The picker is created after the stack check, so no screen is left without an owner when
    // there is nowhere to push it.
    auto* picker = new CalendarViewController(type, selectedDate, maxInterval);
    picker->setDelegate(delegate);
    navigation->pushViewController(picker, true);
}

void CalendarViewController::viewDidLoad()
{
    ViewControllerExt::navBackButton(this);
    // The date and the window are handed over at construction; the three roles set next all lead
    // back to this screen.
    m_dovoViewController = new DovoViewController(m_selectedDate, m_maxInterval, this);
    m_dovoViewController->setDelegate(this);
    m_dovoViewController->setDataSource(this);
    m_dovoViewController->setDateSelectedDelegate(this);
    // The calendar fills the screen and resizes with it.
    auto* fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_dovoViewController->view());

    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(true);
    // Loading starts last because the reply reloads the calendar, which has to exist by then.
    m_holidaysModel = new MVTHolidaysModel(this, this);
    m_holidaysModel->startAsyncLoading();
}

QList<UIViewController*> CalendarViewController::childViewControllersForAppearance() const
{
    return m_dovoViewController ? QList<UIViewController*>{m_dovoViewController.data()} : QList<UIViewController*>();
}

void CalendarViewController::respondFromRequestCode(int, int resultCode, MVTModel*)
{
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(false);
    if (resultCode == MVTResult::Success) {
        if (m_dovoViewController)
            m_dovoViewController->reloadData();
        return;
    }
    ViewControllerExt::alertTitle(this, QString(), QStringLiteral("加载节假日信息失败了，请稍后再试。"));
}

void CalendarViewController::presentingDatesFrom(const QDateTime& from, const QDateTime& to, DovoDataSourceCallbacks*)
{
    // loadItemsFromDate appends, so without this the rows of the span shown before would stay
    // above the new ones.
    removeAllItems();
    loadItemsFromDate(from, to);
}

void CalendarViewController::loadItemsFromDate(const QDateTime& from, const QDateTime& to)
{
    if (m_holidaysModel)
        m_holidayDateAry += m_holidaysModel->holidayFromDate(from, to);
    reloadTable();
}

void CalendarViewController::removeAllItems()
{
    m_holidayDateAry.clear();
}

QList<QDateTime> CalendarViewController::markedDatesFrom(const QDateTime& from, const QDateTime& to)
{
    QList<QDateTime> dates;
    if (!m_holidaysModel)
        return dates;
    // The marks come from the model and not from m_holidayDateAry, so asking for them leaves the
    // listed rows as they are, even when the two spans differ.
    for (const HolidayDate& holiday : m_holidaysModel->holidayFromDate(from, to))
        dates.append(holiday.date());
    return dates;
}

void CalendarViewController::reloadTable()
{
    if (m_dovoViewController && m_dovoViewController->tableView())
        m_dovoViewController->tableView()->reloadData();
}

int CalendarViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_holidayDateAry.size());
}

UITableViewCell* CalendarViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("HolidayIdentifier");
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCell::StyleValue1, identifier);
        cell->setAccessoryType(UITableViewCell::AccessoryNone);
        cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    }
    // value() yields a default HolidayDate for a row past the end, so an index left over from a
    // longer list does not read out of bounds.
    cell->textLabel()->setText(m_holidayDateAry.value(indexPath.row).description());
    return cell;
}

HolidayDate CalendarViewController::matchHolidayDateWith(const QDateTime& date) const
{
    for (const HolidayDate& holiday : m_holidayDateAry) {
        // Whole moments are compared: the same day at another time of day does not match and comes
        // back as an ordinary day with an empty name.
        if (holiday.date() == date)
            return holiday;
    }
    return HolidayDate(date, QStringLiteral(""));
}

void CalendarViewController::didSelectedDate(const QDateTime& date)
{
    const HolidayDate chosen = matchHolidayDateWith(date);
    // The delegate is held weakly. If it is gone the choice is dropped, and the screen closes all
    // the same.
    if (MVTDateSelectorDelegate* delegate = m_delegate.get())
        delegate->didSelectedHolidayDate(chosen, m_calendarType);
    ViewControllerExt::pop(this);
}
