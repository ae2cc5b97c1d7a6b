#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"
#include "chauffeur/models/CityAirport.h"
#include "core/ui/ActionSheetPicker.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

// The airport pick-up and drop-off forms, twins that differ in which end the airport is:
// row 1 is the airport with its city, row 2 the city and district at the other end. After a
// new airport the other end must be chosen anew (on pick-up as soon as the city changes).
class DaiJiaAirportFormController : public DaiJiaSearchFormController,
                                    public UIPickerViewDataSource,
                                    public UIPickerViewDelegate
{
    Q_OBJECT
public:
    static QString airportListKey() { return QStringLiteral("机场"); }

    ~DaiJiaAirportFormController() override;

    bool isPickUp() const { return m_pickUp; }
    QString isAirportId() const { return serviceTypeId(); }
    void setIsAirportId(const QString& id) { setServiceTypeId(id); }
    // The airport's city, the other end's city and district.
    std::optional<Region> selectedRentCity() const { return m_selectedRentCity; }
    std::optional<Region> selectedReturnCity() const { return m_selectedReturnCity; }
    std::optional<Region> district() const { return m_district; }
    std::optional<Region> airport() const { return m_airport; }
    CityAirport* cityAirport() const { return m_cityAirport; }
    ActionSheetPicker* sheetPicker() const { return m_sheetPicker; }

    // Outlets of the interface file: the two rows, and the airport and district of the list
    // picker, which the layout keeps out of sight.
    UILabel* isRentCityLabel() const { return m_isRentCityLabel; }
    void setIsRentCityLabel(UILabel* label) { m_isRentCityLabel = label; }
    UIButton* isRentCityButton() const { return m_isRentCityButton; }
    void setIsRentCityButton(UIButton* button) { m_isRentCityButton = button; }
    UILabel* isReturnCityLabel() const { return m_isReturnCityLabel; }
    void setIsReturnCityLabel(UILabel* label) { m_isReturnCityLabel = label; }
    UIButton* isReturnCityButton() const { return m_isReturnCityButton; }
    void setIsReturnCityButton(UIButton* button) { m_isReturnCityButton = button; }
    UILabel* airportLabel() const { return m_airportLabel; }
    void setAirportLabel(UILabel* label) { m_airportLabel = label; }
    UIButton* airportButton() const { return m_airportButton; }
    void setAirportButton(UIButton* button) { m_airportButton = button; }
    UILabel* districtLabel() const { return m_districtLabel; }
    void setDistrictLabel(UILabel* label) { m_districtLabel = label; }
    UIButton* districtButton() const { return m_districtButton; }
    void setDistrictButton(UIButton* button) { m_districtButton = button; }

    // Actions of the interface file.
    void go2SelectRentCity();
    void go2SelectReturntCity();
    // Asks for districts alone, which these forms do not open.
    void go2SelectDistrict();
    // The airport list picker of the airport's city on pick-up, the other city on drop-off.
    void go2SelectAirportList();
    void actionDoSearching() override;

    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void didSelectedRegion(const Region& region, int type) override;
    void willBeginSelectAir();
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void cityAirActionSheetPicker();
    void actionCardSheetDone(ActionSheetPicker* sheet);

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

    void loadSearchesFromLoc() override;
    void saveSearchesToLoc() override;

protected:
    // The store keys of the airport and of the district, which the twins keep apart.
    struct EndKeys {
        QString airportId;
        QString airportName;
        QString districtId;
        QString districtName;
    };
    DaiJiaAirportFormController(const QString& nibName, bool pickUp, QObject* parent);

    SharedPreference* store() const override;

private:
    const EndKeys& endKeys() const;
    QString airportListCityId() const;
    void displayRows();
    // Row 2 waiting for the other end, which the new airport or city emptied.
    void clearOtherEnd();

    const bool m_pickUp;
    std::optional<Region> m_selectedRentCity;
    std::optional<Region> m_airport;
    std::optional<Region> m_selectedReturnCity;
    std::optional<Region> m_district;
    QPointer<CityAirport> m_cityAirport;
    // The city whose airports the held list holds.
    QString m_cityAirportCityId;
    QPointer<ActionSheetPicker> m_sheetPicker;
    QPointer<UILabel> m_isRentCityLabel;
    QPointer<UIButton> m_isRentCityButton;
    QPointer<UILabel> m_isReturnCityLabel;
    QPointer<UIButton> m_isReturnCityButton;
    QPointer<UILabel> m_airportLabel;
    QPointer<UIButton> m_airportButton;
    QPointer<UILabel> m_districtLabel;
    QPointer<UIButton> m_districtButton;
};
