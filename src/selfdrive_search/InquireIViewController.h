/*
 * Holds the state behind the inquiry form and the ways in and out of it. The interface file sets
 * the outlets and calls the go2 actions; each opens a picker, whose answer comes back through a
 * delegate method or actionSheetDone into the m_selected members. The last search is kept apart in
 * the m_isSelectedSear members, and SearchTexts gives both the same shape for storing. The form
 * has to be loaded before the first appearance, which relies on the loaded flag.
 */
#pragma once

#include "core/ui/BaseViewController.h"
#include "core/ui/CheckboxDelegate.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "places/models/HolidayDate.h"
#include "places/models/Region.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIActionSheetDelegate.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "selfdrive_search/SearchListViewControllerDelegate.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <optional>

class SharedPreference;

// The domestic self-drive inquiry: pick-up and return cities, days and times of a search.
// It remembers the form in the main store and the last search that reached the result list
// in a store of its own, offers the located city once per installation, warns of one-way
// fees, checks the times in Beijing time and pushes the result list.
class InquireIViewController : public BaseViewController,
                               public MVTRegionSelectorDelegate,
                               public MVTDateSelectorDelegate,
                               public SearchListViewControllerDelegate,
                               public CheckboxDelegate,
                               public UIAlertViewDelegate,
                               public UIActionSheetDelegate
{
    Q_OBJECT
public:
    // Least time from now to the pick-up. The same span decides whether a stored pick-up day is
    // still used.
    static constexpr int kAdvanceHours = 2;
    // Least time from pick-up to return; exactly four hours is accepted.
    static constexpr int kShortestHours = 4;
    // Days from pick-up to return wherever the code sets the return day itself.
    static constexpr int kReturnAfterDays = 2;
    // Days from today to the pick-up when no stored day can be used, which puts the default return
    // nine days ahead.
    static constexpr int kDefaultAfterDays = 7;
    // Used when no city is stored or located. It also marks a form whose city may be replaced: the
    // located city is offered only while the pick-up has this id.
    static QString defaultCityId() { return QStringLiteral("345"); }
    static QString defaultCityName() { return QStringLiteral("上海"); }
    // The key under which the prompt's on or off state is kept, not a text on the screen.
    static QString oneWayPrompt() { return QStringLiteral("异地还车费"); }

    explicit InquireIViewController(QObject* parent = nullptr);
    ~InquireIViewController() override;

    bool didSelfAppear() const { return m_didSelfAppear; }
    bool didLocateSuccess() const { return m_didLocateSuccess; }
    bool hadUserSelected() const { return m_hadUserSelected; }
    bool isFirstAppear() const { return m_isFirstAppear; }
    bool isSelectedSear() const { return m_isSelectedSear; }

    // Outlets of the interface file.
    QWidget* conditionsView() const { return m_conditionsView; }
    // viewDidLoad draws the border around this view, so it has to be set by then for the border to
    // appear.
    void setConditionsView(QWidget* view) { m_conditionsView = view; }
    UIImageView* imgVRentDateBG() const { return m_imgVRentDateBG; }
    void setImgVRentDateBG(UIImageView* view) { m_imgVRentDateBG = view; }
    UIImageView* imgVRentTimeBG() const { return m_imgVRentTimeBG; }
    void setImgVRentTimeBG(UIImageView* view) { m_imgVRentTimeBG = view; }
    UIImageView* imgVReturnDateBG() const { return m_imgVReturnDateBG; }
    void setImgVReturnDateBG(UIImageView* view) { m_imgVReturnDateBG = view; }
    UIImageView* imgVReturnTimeBG() const { return m_imgVReturnTimeBG; }
    void setImgVReturnTimeBG(UIImageView* view) { m_imgVReturnTimeBG = view; }
    UILabel* rentCityLabel() const { return m_rentCityLabel; }
    void setRentCityLabel(UILabel* label) { m_rentCityLabel = label; }
    UILabel* rentMonthLabel() const { return m_rentMonthLabel; }
    void setRentMonthLabel(UILabel* label) { m_rentMonthLabel = label; }
    UILabel* rentDayLabel() const { return m_rentDayLabel; }
    void setRentDayLabel(UILabel* label) { m_rentDayLabel = label; }
    UILabel* rentWeekLabel() const { return m_rentWeekLabel; }
    void setRentWeekLabel(UILabel* label) { m_rentWeekLabel = label; }
    UILabel* rentHolidyLabel() const { return m_rentHolidyLabel; }
    void setRentHolidyLabel(UILabel* label) { m_rentHolidyLabel = label; }
    UILabel* rentTimeLabel() const { return m_rentTimeLabel; }
    void setRentTimeLabel(UILabel* label) { m_rentTimeLabel = label; }
    UILabel* returnCityLabel() const { return m_returnCityLabel; }
    void setReturnCityLabel(UILabel* label) { m_returnCityLabel = label; }
    UILabel* returnMonthLabel() const { return m_returnMonthLabel; }
    void setReturnMonthLabel(UILabel* label) { m_returnMonthLabel = label; }
    UILabel* returnDayLabel() const { return m_returnDayLabel; }
    void setReturnDayLabel(UILabel* label) { m_returnDayLabel = label; }
    UILabel* returnWeekLabel() const { return m_returnWeekLabel; }
    void setReturnWeekLabel(UILabel* label) { m_returnWeekLabel = label; }
    UILabel* returnHolidyLabel() const { return m_returnHolidyLabel; }
    void setReturnHolidyLabel(UILabel* label) { m_returnHolidyLabel = label; }
    UILabel* returnTimeLabel() const { return m_returnTimeLabel; }
    void setReturnTimeLabel(UILabel* label) { m_returnTimeLabel = label; }

    // The form as entered.
    std::optional<Region> selectedRentCity() const { return m_selectedRentCity; }
    std::optional<Region> selectedReturnCity() const { return m_selectedReturnCity; }
    std::optional<HolidayDate> selectedRentDate() const { return m_selectedRentDate; }
    std::optional<HolidayDate> selectedReturnDate() const { return m_selectedReturnDate; }
    QString selectedRentTime() const { return m_selectedRentTime; }
    QString selectedReturnTime() const { return m_selectedReturnTime; }
    int timeFlag() const { return m_timeFlag; }
    // Null until viewDidLoad has made the picker.
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    int companIndex() const { return m_companIndex; }

    // The last search run.
    std::optional<Region> isSelectedSearrentCity() const { return m_isSelectedSearrentCity; }
    std::optional<Region> isSelectedSearreturnCity() const { return m_isSelectedSearreturnCity; }
    // This and the other texts of the last search stay empty unless the first appearance has read
    // a stored search.
    QString isSelectedSearrentDate() const { return m_isSelectedSearrentDate; }
    QString isSelectedSearreturnDate() const { return m_isSelectedSearreturnDate; }
    QString isSelectedSearrentHoliday() const { return m_isSelectedSearrentHoliday; }
    QString isSelectedSearreturnHoliday() const { return m_isSelectedSearreturnHoliday; }
    QString isSelectedSearrentTime() const { return m_isSelectedSearrentTime; }
    QString isSelectedSearreturnTime() const { return m_isSelectedSearreturnTime; }

    // Actions of the interface file.
    void go2SelectRentCity();
    void go2SelectReturnCity();
    void go2SelectRentDate();
    void go2SelectReturnDate();
    void go2SelectRentTime();
    void go2SelectReturnTime();
    void actionDoSearching();

    // Only region and type have an effect here; the other arguments are ignored.
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void didSelectedRegion(const Region& region, int type) override;
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    // With the pick-up type this sets the return day as well.
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    // Works for the side named by m_timeFlag, so the caller has to set that first.
    void willBeginSelectTime(const QString& time);
    // Ignores a picker that isn't a TimeActionSheetPicker.
    void actionSheetDone(ActionSheetPicker* picker);

    // Takes an empty text, a plain number or pieces parted by '|', and writes the search to the
    // last-search store.
    void isSucess(const QString& text) override;
    void checkedChange(CheckboxView* checkbox, bool value) override;
    // The last-search reminder.
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    // The located-city offer.
    void actionSheetClickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex) override;
    void locateSuccess();

    // Replaces every condition of the form, so changes that were not saved are lost.
    void loadSearchesFromLoc();
    void saveSearchesToLoc();
    // Each part only when given; the time labels always show the form's times.
    void displayLocHistory(const std::optional<HolidayDate>& rentDate, const std::optional<HolidayDate>& returnDate,
        const QString& rentTime, const QString& returnTime, const std::optional<Region>& rentCity,
        const std::optional<Region>& returnCity);
    // Uses up this controller's one offer, even if the cities give no reason to show the sheet.
    void showLocatedChoice();
    void showLastSearchReminder();
    void actionDoIsSvaeSearching();
    // The alerts and sheet on screen, while they are.
    UIAlertView* lastSearchReminder() const { return m_lastSearchReminder; }
    UIActionSheet* locatedChoiceSheet() const { return m_locatedChoiceSheet; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // One search's conditions as the stores keep them, each text under its form key.
    struct SearchTexts {
        // An absent city or day is held as empty texts, and storing an empty text removes its key.
        QString rentCityId, rentCityName, returnCityId, returnCityName;
        QString rentDate, rentHoliday, returnDate, returnHoliday;
        QString rentTime, returnTime;
    };
    // Reads the form at the moment of the call; later edits don't reach the copy.
    SearchTexts formTexts() const;
    SearchTexts lastSearchTexts() const;

    // The day at the time of day, read as Beijing clocks show it.
    static QDateTime beijingInstant(const HolidayDate& day, const QString& time);
    static bool locatedCityKnown();
    void displayDate(const HolidayDate& date, UILabel* month, UILabel* day, UILabel* week, UILabel* holiday);
    void displayCities();
    void pushSearchList(const Region& rentCity, const Region& returnCity, const QString& rentDate,
        const QString& returnDate, const QString& rentTime, const QString& returnTime);
    void showOneWayPrompt();
    void readLastSearch();
    // The search under its keys behind the prefix, then "companindex" and "isSelectedSear".
    void writeForm(SharedPreference* store, const QString& prefix, const SearchTexts& search) const;
    void takeLocatedCity();

    // True between viewWillAppear and viewWillDisappear; it decides whether a located city is
    // offered at once or later.
    bool m_didSelfAppear = false;
    // Stays true once a located city with id and name has been reported.
    bool m_didLocateSuccess = false;
    // Goes up when a city is picked and also when the located city is offered, which keeps that
    // offer from coming twice.
    bool m_hadUserSelected = false;
    // Falls at the end of the first viewWillAppear and never rises again.
    bool m_isFirstAppear = true;
    // Whether a search has been run. The initial true lasts only until viewDidLoad puts the stored
    // value here, or false if none is stored.
    bool m_isSelectedSear = true;
    // The outlets are guarded pointers that start null and read null again once their view is
    // destroyed, so the city and time labels are tested before each use.
    QPointer<QWidget> m_conditionsView;
    QPointer<UIImageView> m_imgVRentDateBG;
    QPointer<UIImageView> m_imgVRentTimeBG;
    QPointer<UIImageView> m_imgVReturnDateBG;
    QPointer<UIImageView> m_imgVReturnTimeBG;
    QPointer<UILabel> m_rentCityLabel;
    QPointer<UILabel> m_rentMonthLabel;
    QPointer<UILabel> m_rentDayLabel;
    QPointer<UILabel> m_rentWeekLabel;
    QPointer<UILabel> m_rentHolidyLabel;
    QPointer<UILabel> m_rentTimeLabel;
    QPointer<UILabel> m_returnCityLabel;
    QPointer<UILabel> m_returnMonthLabel;
    QPointer<UILabel> m_returnDayLabel;
    QPointer<UILabel> m_returnWeekLabel;
    QPointer<UILabel> m_returnHolidyLabel;
    QPointer<UILabel> m_returnTimeLabel;
    // Empty only before loadSearchesFromLoc has run, as are the return city and both days; nothing
    // clears them afterwards.
    std::optional<Region> m_selectedRentCity;
    std::optional<Region> m_selectedReturnCity;
    std::optional<HolidayDate> m_selectedRentDate;
    // Its distance from the pick-up is checked when a search starts, not when a day is picked.
    std::optional<HolidayDate> m_selectedReturnDate;
    // Both times have to read as "HH:mm" for beijingInstant.
    QString m_selectedRentTime;
    QString m_selectedReturnTime;
    // 0 while the time sheet is for the pick-up and 1 while it is for the return.
    int m_timeFlag = 0;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    // The number of companies filtered on, as isSucess counted it or a store returned it. It is
    // written along with each save to either store.
    int m_companIndex = 0;
    // The last search as readLastSearch found it; a search run later goes to the store and doesn't
    // change these members.
    std::optional<Region> m_isSelectedSearrentCity;
    std::optional<Region> m_isSelectedSearreturnCity;
    QString m_isSelectedSearrentDate;
    QString m_isSelectedSearreturnDate;
    QString m_isSelectedSearrentHoliday;
    QString m_isSelectedSearreturnHoliday;
    QString m_isSelectedSearrentTime;
    QString m_isSelectedSearreturnTime;
    // What the list shown last was given: the last-search store records this search.
    std::optional<SearchTexts> m_listSearch;
    // Tells the reminder's clicks from another alert's; the destructor detaches this alert but
    // doesn't delete it.
    QPointer<UIAlertView> m_lastSearchReminder;
    // Tells the offer's clicks from another sheet's; the destructor deletes this sheet if it still
    // exists.
    QPointer<UIActionSheet> m_locatedChoiceSheet;
    // Keeps a second viewDidLoad before the first appearance from adding the observer twice.
    bool m_observerRegistered = false;
};
