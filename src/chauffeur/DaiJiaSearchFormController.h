#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/MVTDateSelectorDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "places/models/HolidayDate.h"
#include "places/models/Region.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

#include <optional>

class DaiJiaSearchListViewController;
class SharedPreference;

// What the four chauffeur search forms share: the title and the service type id their
// searches send, the day and time rows, the store that brings the last search back at the
// first appearance, the 6-hour check in Beijing time, the filter flag and the hand-over of
// the common conditions to the quote list.
class DaiJiaSearchFormController : public BaseViewController,
                                   public MVTRegionSelectorDelegate,
                                   public MVTDateSelectorDelegate,
                                   public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr int kAdvanceHours = 6;
    static constexpr int kStoredDayHours = 2;
    static constexpr int kDefaultAfterDays = 7;
    static QString defaultTime() { return QStringLiteral("10:00"); }
    static QString defaultCityId() { return QStringLiteral("310100"); }
    static QString defaultCityName() { return QStringLiteral("上海"); }
    static QString defaultDistrictId() { return QStringLiteral("310113"); }
    static QString defaultDistrictName() { return QStringLiteral("宝山区"); }
    static QString tooEarlyMessage();

    ~DaiJiaSearchFormController() override;

    bool isFirstAppear() const { return m_firstAppear; }
    void setFirstAppear(bool firstAppear) { m_firstAppear = firstAppear; }
    bool isFiltersBrand() const { return m_isFiltersBrand; }
    std::optional<HolidayDate> selectedDate() const { return m_selectedDate; }
    QString selectedTime() const { return m_selectedTime; }
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }

    // Outlets of the interface file.
    QWidget* conditionsView() const { return m_conditionsView; }
    void setConditionsView(QWidget* view) { m_conditionsView = view; }
    UILabel* isDateLabel() const { return m_isDateLabel; }
    void setIsDateLabel(UILabel* label) { m_isDateLabel = label; }
    UIButton* isDateButton() const { return m_isDateButton; }
    void setIsDateButton(UIButton* button) { m_isDateButton = button; }
    UILabel* isTimeLabel() const { return m_isTimeLabel; }
    void setIsTimeLabel(UILabel* label) { m_isTimeLabel = label; }
    UIButton* isTimeButton() const { return m_isTimeButton; }
    void setIsTimeButton(UIButton* button) { m_isTimeButton = button; }
    UILabel* rentMonthLabel() const { return m_rentMonthLabel; }
    void setRentMonthLabel(UILabel* label) { m_rentMonthLabel = label; }
    UILabel* rentDayLabel() const { return m_rentDayLabel; }
    void setRentDayLabel(UILabel* label) { m_rentDayLabel = label; }
    UILabel* rentWeekLabel() const { return m_rentWeekLabel; }
    void setRentWeekLabel(UILabel* label) { m_rentWeekLabel = label; }
    UILabel* rentHolidyLabel() const { return m_rentHolidyLabel; }
    void setRentHolidyLabel(UILabel* label) { m_rentHolidyLabel = label; }
    UIImageView* imgVRentDateBG() const { return m_imgVRentDateBG; }
    void setImgVRentDateBG(UIImageView* view) { m_imgVRentDateBG = view; }
    UIImageView* imgVRentTimeBG() const { return m_imgVRentTimeBG; }
    void setImgVRentTimeBG(UIImageView* view) { m_imgVRentTimeBG = view; }

    // Actions of the interface file.
    void go2SelectDate();
    void go2SelectTime();
    virtual void actionDoSearching() = 0;

    void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) override;
    void didSelectedHolidayDate(const HolidayDate& date, int type) override;
    void willBeginSelectTime(const QString& time);
    void actionSheetDone(ActionSheetPicker* picker);
    // Called back by the quote list when the traveller opens its filter screen.
    void isShai();

    virtual void loadSearchesFromLoc() = 0;
    virtual void saveSearchesToLoc() = 0;
    void genTimeActionSheetPicker();
    void displayLayers();
    void showPromptDialog(const QString& message);
    void showPromptDialog(const QString& title, const QString& message);

protected:
    DaiJiaSearchFormController(
        const QString& nibName, const QString& title, const QString& serviceTypeId, QObject* parent);

    QString serviceTypeId() const { return m_serviceTypeId; }
    void setServiceTypeId(const QString& serviceTypeId) { m_serviceTypeId = serviceTypeId; }
    virtual SharedPreference* store() const = 0;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The time parts some forms keep besides "HH:mm".
    virtual void timeChosen(const QString& hour, const QString& minute);
    void setIsFiltersBrand(bool flag) { m_isFiltersBrand = flag; }
    void setSelectedTime(const QString& time) { m_selectedTime = time; }
    // The picker of the region type, set up as every form does, pushed; null without a stack.
    void pushPicker(UIViewController* picker);

    // The stored day while it starts at least 2 hours from now, else a week from today;
    // the stored time or "10:00"; the filter flag. Then the labels of both.
    void restoreDayTimeAndFlag();
    // Day, holiday, time and filter flag put; the caller commits.
    void putDayTimeAndFlag() const;
    // The start, read as Beijing clocks show it, less than 6 hours from now.
    bool startsTooSoon() const;
    void displayDate(const HolidayDate& date);
    void displayTime();
    // Fills what every form hands over, then pushes the list and saves.
    void pushQuoteList(DaiJiaSearchListViewController* list);

private:
    QString m_serviceTypeId;
    bool m_firstAppear = true;
    bool m_isFiltersBrand = false;
    std::optional<HolidayDate> m_selectedDate;
    QString m_selectedTime;
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    QPointer<QWidget> m_conditionsView;
    QPointer<UILabel> m_isDateLabel;
    QPointer<UIButton> m_isDateButton;
    QPointer<UILabel> m_isTimeLabel;
    QPointer<UIButton> m_isTimeButton;
    QPointer<UILabel> m_rentMonthLabel;
    QPointer<UILabel> m_rentDayLabel;
    QPointer<UILabel> m_rentWeekLabel;
    QPointer<UILabel> m_rentHolidyLabel;
    QPointer<UIImageView> m_imgVRentDateBG;
    QPointer<UIImageView> m_imgVRentTimeBG;
};
