/*
 * Gathers the state and the steps of a rental search form in one controller. Choices come in
 * through the region, date, checkbox and time picker callbacks and are kept in the m_selected
 * fields, where an empty optional means nothing has been chosen yet. Those fields have public
 * getters but no public setters, while each widget has a setter, because the view is connected
 * from outside. The private show methods and pushSearchList take no arguments, so they depend on
 * the fields being filled before they are called. Keep BaseViewController first among the bases:
 * Qt's moc expects the QObject base in that place.
 */
#pragma once

#include "core/ui/BaseViewController.h"
#include "core/ui/CheckboxDelegate.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "places/models/HolidayDate.h"
#include "places/models/Region.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

#include <QPointer>
#include <QString>

#include <optional>

// "国际租车": the search form of cars abroad. The pick-up country, city and point, and with
// "我要异地还车" on a return country, city and point of their own; the pick-up and return days
// and times. The form keeps its choices in the main store, checks them in Beijing time and
// pushes the car list.
class InquireOViewController : public BaseViewController,
                               public MVTRegionSelectorDelegate,
                               public MVTDateSelectorDelegate,
                               public CheckboxDelegate
{
    Q_OBJECT
public:
    // These limits are whole hours or whole days, as their names say, and are compile-time
    // constants, so changing one means recompiling whatever includes this header.
    static constexpr int kAdvanceHours = 4;
    static constexpr int kDefaultAfterDays = 30;
    static constexpr int kReturnAfterDays = 5;
    // Separate from kReturnAfterDays on purpose of value: 2 days here against 5 there, so the two
    // gaps cannot stand in for each other.
    static constexpr int kPickedReturnAfterDays = 2;
    // In seconds, so 0.25 is 250 ms. Qt's own timers and animations count in whole milliseconds
    // and would need the value multiplied by 1000; passed as it is, it would be cut to 0.
    static constexpr double kSwitchSeconds = 0.25;
    // A function instead of a static QString object, so there is no constructor to run at program
    // start and no dependence on the order of static initialisation. The id and the name below are
    // separate literals with nothing to tie them, so change them together.
    static QString defaultCountryId() { return QStringLiteral("10158"); }
    static QString defaultCountryName() { return QStringLiteral("美国"); }
    static QString defaultTime() { return QStringLiteral("10:00"); }

    // Explicit, so a QObject pointer is not silently turned into a controller. With a parent
    // given, Qt's object tree deletes the controller along with that parent, so nobody else should
    // keep it beyond then.
    explicit InquireOViewController(QObject* parent = nullptr);
    ~InquireOViewController() override;

    // The form as entered.
    std::optional<Region> selectedRentCountry() const { return m_selectedRentCountry; }
    // Returns a copy of the optional, so changing the result leaves the form as it was. Test it
    // before reading: value() on an empty optional throws, and dereferencing one is undefined.
    std::optional<Region> selectedRentCity() const { return m_selectedRentCity; }
    std::optional<Region> selectedRentPoint() const { return m_selectedRentPoint; }
    std::optional<Region> selectedReturnCountry() const { return m_selectedReturnCountry; }
    std::optional<Region> selectedReturnCity() const { return m_selectedReturnCity; }
    std::optional<Region> selectedReturnPoint() const { return m_selectedReturnPoint; }
    std::optional<HolidayDate> selectedRentDate() const { return m_selectedRentDate; }
    std::optional<HolidayDate> selectedReturnDate() const { return m_selectedReturnDate; }
    QString selectedRentTime() const { return m_selectedRentTime; }
    QString selectedReturnTime() const { return m_selectedReturnTime; }
    bool isOff() const { return m_isOff; }
    int timeFlag() const { return m_timeFlag; }
    // Hands out a raw pointer from a QPointer. It is null before a picker is set and again after
    // the picker is destroyed, so ask for it each time and check it instead of storing it.
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }
    CheckboxView* isOffsiteCBox() const { return m_isOffsiteCBox; }

    // Outlets of the interface file.
    UIScrollView* scrollView() const { return m_scrollView; }
    // Stores the widget without taking ownership. Setting another widget, or null, does not delete
    // the former one; its Qt parent stays responsible for it. The other outlet setters work in the
    // same way.
    void setScrollView(UIScrollView* view) { m_scrollView = view; }
    QWidget* conditionsView() const { return m_conditionsView; }
    void setConditionsView(QWidget* view) { m_conditionsView = view; }
    QWidget* returnconditionsView() const { return m_returnconditionsView; }
    void setReturnconditionsView(QWidget* view) { m_returnconditionsView = view; }
    QWidget* timeconditionsView() const { return m_timeconditionsView; }
    void setTimeconditionsView(QWidget* view) { m_timeconditionsView = view; }
    UILabel* rentCountryLabel() const { return m_rentCountryLabel; }
    void setRentCountryLabel(UILabel* label) { m_rentCountryLabel = label; }
    UILabel* rentCityLabel() const { return m_rentCityLabel; }
    void setRentCityLabel(UILabel* label) { m_rentCityLabel = label; }
    UILabel* rentPiontLabel() const { return m_rentPiontLabel; }
    void setRentPiontLabel(UILabel* label) { m_rentPiontLabel = label; }
    UILabel* returnCountryLabel() const { return m_returnCountryLabel; }
    void setReturnCountryLabel(UILabel* label) { m_returnCountryLabel = label; }
    UILabel* returnCityLabel() const { return m_returnCityLabel; }
    void setReturnCityLabel(UILabel* label) { m_returnCityLabel = label; }
    UILabel* returnPiontLabel() const { return m_returnPiontLabel; }
    void setReturnPiontLabel(UILabel* label) { m_returnPiontLabel = label; }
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
    UIImageView* imgVRentDateBG() const { return m_imgVRentDateBG; }
    void setImgVRentDateBG(UIImageView* view) { m_imgVRentDateBG = view; }
    UIImageView* imgVRentTimeBG() const { return m_imgVRentTimeBG; }
    void setImgVRentTimeBG(UIImageView* view) { m_imgVRentTimeBG = view; }
    UIImageView* imgVReturnDateBG() const { return m_imgVReturnDateBG; }
    void setImgVReturnDateBG(UIImageView* view) { m_imgVReturnDateBG = view; }
    UIImageView* imgVReturnTimeBG() const { return m_imgVReturnTimeBG; }
    void setImgVReturnTimeBG(UIImageView* view) { m_imgVReturnTimeBG = view; }
    UILabel* prompt() const { return m_prompt; }
    void setPrompt(UILabel* label) { m_prompt = label; }
    UIButton* search() const { return m_search; }
    void setSearch(UIButton* button) { m_search = button; }

    // Actions of the interface file.
    void go2SelectRentCountry();
    // These actions are ordinary member functions, not declared as slots, so connect them by
    // function pointer or lambda; the string form with SLOT() would not find them.
    void go2SelectRentCity();
    void go2SelectRentPiont();
    void go2SelectReturnCountry();
    void go2SelectReturnCity();
    void go2SelectReturnPiont();
    void go2SelectRentDate();
    void go2SelectReturnDate();
    void go2SelectRentTime();
    void go2SelectReturnTime();
    void actionDoSearching();

    // The picker of the region type, unless the place it depends on is missing.
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    // The region is a plain reference, not an optional, so this call cannot express "nothing
    // chosen". Copy it into a field if it has to outlast the call; type is the only argument that
    // tells which field is meant.
    void didSelectedRegion(const Region& region, int type) override;
    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    // Unlike the region and date calls this one has no type argument, so the text alone does not
    // tell whether the pick-up or the return time is being edited.
    void willBeginSelectTime(const QString& time);
    // The picker arrives by its general type; what only a TimeActionSheetPicker offers has to be
    // reached through a cast or through m_timeActionSheetPicker.
    void actionSheetDone(ActionSheetPicker* picker);
    // The one-way switch: its state and the layout of the form with or without the return rows.
    void checkedChange(CheckboxView* checkbox, bool value) override;

    // An alert without title with "好".
    void showPromptDialog(const QString& message);
    // Loading and saving must agree on what is stored: a choice added to one has to be added to
    // the other, or it is lost between visits.
    void loadSearchesFromLoc();
    void saveSearchesToLoc();
    // The order is both dates, both times, the pick-up places, then the return places.
    // Neighbouring arguments share a type, so the compiler accepts a swapped pair, such as the
    // return day before the pick-up day, without a warning.
    void displayLocHistory(const std::optional<HolidayDate>& rentDate, const std::optional<HolidayDate>& returnDate,
        const QString& rentTime, const QString& returnTime, const std::optional<Region>& rentCountry,
        const std::optional<Region>& rentCity, const std::optional<Region>& rentPiont,
        const std::optional<Region>& returnCountry, const std::optional<Region>& returnCity,
        const std::optional<Region>& returnPiont);
    void genTimeActionSheetPicker();
    void displayLayers();
    void addIsOffsiteCheckBox();
    void setIsOffsiteCBoxStatus();

protected:
    void viewDidLoad() override;
    // The scroll view fills the page at any screen size.
    void viewDidLayoutSubviews() override;

private:
    // The day at the time of day, read as Beijing clocks show it.
    static QDateTime beijingInstant(const HolidayDate& day, const QString& time);
    // The date methods take no value, so assign m_selectedRentDate or m_selectedReturnDate first
    // and call them afterwards; in the other order the labels would show the previous day.
    void showRentDate();
    void showReturnDate();
    void showTimes();
    void showReturnCountry();
    void showReturnCity();
    void showReturnPoint();
    void pushSearchList();

    // Pick-up and return places are held as two independent sets of country, city and point.
    // Nothing in the types ties a city to its country, so code that changes a country has to deal
    // with the city and point below it.
    std::optional<Region> m_selectedRentCountry;
    std::optional<Region> m_selectedRentCity;
    std::optional<Region> m_selectedRentPoint;
    std::optional<Region> m_selectedReturnCountry;
    std::optional<Region> m_selectedReturnCity;
    std::optional<Region> m_selectedReturnPoint;
    // A moment of the trip is split in two, a day here and a text such as "10:00" below. Comparing
    // moments needs both halves: beijingInstant joins them, and 10:00 in Beijing, which is UTC+8,
    // is 02:00 UTC on the same day wherever the device is.
    std::optional<HolidayDate> m_selectedRentDate;
    std::optional<HolidayDate> m_selectedReturnDate;
    // Has no initialiser, so it starts as a null string; the value of defaultTime() is not there
    // until some step assigns it.
    QString m_selectedRentTime;
    QString m_selectedReturnTime;
    // Kept apart from the checkbox, so the state can still be read when m_isOffsiteCBox is null.
    bool m_isOff = false;
    int m_timeFlag = 0;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    QPointer<CheckboxView> m_isOffsiteCBox;

    // The outlets are QPointers: each turns null by itself when its widget is destroyed, and none
    // deletes its widget. Check an outlet before use, since it is also null until its setter has
    // run.
    QPointer<UIScrollView> m_scrollView;
    QPointer<QWidget> m_conditionsView;
    QPointer<QWidget> m_returnconditionsView;
    QPointer<QWidget> m_timeconditionsView;
    QPointer<UILabel> m_rentCountryLabel;
    QPointer<UILabel> m_rentCityLabel;
    QPointer<UILabel> m_rentPiontLabel;
    QPointer<UILabel> m_returnCountryLabel;
    QPointer<UILabel> m_returnCityLabel;
    QPointer<UILabel> m_returnPiontLabel;
    QPointer<UILabel> m_rentMonthLabel;
    QPointer<UILabel> m_rentDayLabel;
    QPointer<UILabel> m_rentWeekLabel;
    QPointer<UILabel> m_rentHolidyLabel;
    QPointer<UILabel> m_rentTimeLabel;
    QPointer<UILabel> m_returnMonthLabel;
    QPointer<UILabel> m_returnDayLabel;
    QPointer<UILabel> m_returnWeekLabel;
    QPointer<UILabel> m_returnHolidyLabel;
    QPointer<UILabel> m_returnTimeLabel;
    QPointer<UIImageView> m_imgVRentDateBG;
    QPointer<UIImageView> m_imgVRentTimeBG;
    QPointer<UIImageView> m_imgVReturnDateBG;
    QPointer<UIImageView> m_imgVReturnTimeBG;
    QPointer<UILabel> m_prompt;
    QPointer<UIButton> m_search;
};
