#pragma once

#include "chauffeur/DaiJiaAirportFormController.h"

// The airport drop-off search form: the departure airport with its city, then where the
// traveller is picked up.
class UnderAirportViewController : public DaiJiaAirportFormController
{
    Q_OBJECT
public:
    explicit UnderAirportViewController(const QString& nibName = QString(), QObject* parent = nullptr);

    std::optional<Region> selectedReturnCityAir() const { return airport(); }
    std::optional<Region> selectedRentPointCity() const { return district(); }

    UILabel* isReturnCityAirLabel() const { return airportLabel(); }
    UIButton* isReturnCityAirButton() const { return airportButton(); }
    UILabel* isCityPointLabel() const { return districtLabel(); }
    UIButton* isCityPointButton() const { return districtButton(); }

    void go2SelectRentCityPoint() { go2SelectDistrict(); }
    void go2SelectReturntAir() { go2SelectAirportList(); }
};
