/*
 * Adds a district and a number of days to the city form, whose base class keeps the city and the
 * service type. The widgets come in through setters, and the overrides for loading, saving,
 * picking and searching tie the added values into the base class's flow.
 */
#pragma once

#include "chauffeur/DaiJiaCityFormController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

// The daily-chauffeur search form: city and district, day, time and number of days.
class DailyChauffeurListViewController : public DaiJiaCityFormController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    explicit DailyChauffeurListViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    // The service type id is "4" from the constructor until setIsDailyId changes it; the region
    // pickers receive it.
    QString isDailyId() const { return serviceTypeId(); }
    void setIsDailyId(const QString& id) { setServiceTypeId(id); }
    std::optional<Region> selectedPointCity() const { return m_selectedPointCity; }
    QString selectedDay() const { return m_selectedDay; }

    UITextField* isDayTextField() const { return m_isDayTextField; }
    // Also makes the form the field's delegate, without which edits would not be filtered.
    void setIsDayTextField(UITextField* field);
    UIButton* increaseDayBtn() const { return m_increaseDayBtn; }
    void setIncreaseDayBtn(UIButton* button) { m_increaseDayBtn = button; }
    UIButton* decreaseDayBtn() const { return m_decreaseDayBtn; }
    void setDecreaseDayBtn(UIButton* button) { m_decreaseDayBtn = button; }
    UIButton* isHiddenButton() const { return m_isHiddenButton; }
    void setIsHiddenButton(UIButton* button) { m_isHiddenButton = button; }

    void go2SelectCityPoint();
    void changeRentDay(UIButton* sender);
    void hiddenTextField();
    void actionDoSearching() override;

    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void didSelectedRegion(const Region& region, int type) override;
    void textFieldDidBeginEditing(UITextField* textField) override;
    // Digits only, and no more days than the service books.
    bool textFieldShouldChangeCharactersInRange(
        UITextField* textField, int location, int length, const QString& replacement) override;

    void loadSearchesFromLoc() override;
    void saveSearchesToLoc() override;

protected:
    SharedPreference* store() const override;
    // Left empty because displayCityAndDistrict writes both names into the city label; the city
    // alone would overwrite the district.
    void displayCity() override { }

private:
    void displayCityAndDistrict();

    // Empty means that no district is chosen, and a search with a city is refused then.
    std::optional<Region> m_selectedPointCity;
    // Kept as text, as it stands in the field, and checked when it is loaded and again before a
    // search.
    QString m_selectedDay;
    // The guarded pointers turn null when a widget is deleted, so the methods test them before
    // use.
    QPointer<UITextField> m_isDayTextField;
    QPointer<UIButton> m_increaseDayBtn;
    QPointer<UIButton> m_decreaseDayBtn;
    QPointer<UIButton> m_isHiddenButton;
};
