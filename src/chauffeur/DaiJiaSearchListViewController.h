#pragma once

#include "core/ui/BaseViewController.h"
#include "places/models/HolidayDate.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The chauffeur quote list as far as it goes for now: it takes the search a form hands over
// and shows it; the quotes come later. The form stays its target, not owned, and hears of the
// filter screen through the callback.
class DaiJiaSearchListViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit DaiJiaSearchListViewController(QObject* parent = nullptr);

    QString daijiaTyId;
    QString daijiaDate;
    std::optional<HolidayDate> selectedDate;
    QString hour;
    QString minute;
    QString daijiaCityId;
    int daijiaCityPointId = 0;
    QString daijiaDay;
    int daijiaColorId = 0;
    QString daiJiaColorName;
    int isRentCityId = 0;
    int isRentCityAirId = 0;
    int isRentCityPointId = 0;
    int isRetunCityId = 0;
    int isRetunCityPointId = 0;
    int isRetunCityAirId = 0;
    QString daiJiaCity;
    QString daiJiaRentCity;
    QString daiJiaCityPointName;
    QString daiJiaCityAir;
    bool isFiltersBrand = false;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setIsShai(std::function<void()> callback) { m_isShai = std::move(callback); }
    // What the filter screen will do on opening: the form's callback, while the form is there.
    void performIsShai();

    // The hand-over as shown, one "name: value" line each.
    QString conditionsText() const;
    UILabel* conditionsLabel() const { return m_conditionsLabel; }

protected:
    void loadView() override;

private:
    QPointer<QObject> m_target;
    std::function<void()> m_isShai;
    QPointer<UILabel> m_conditionsLabel;
};
