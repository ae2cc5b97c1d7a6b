#pragma once

#include "chauffeur/DaiJiaSearchFormController.h"

#include <QPointer>
#include <QString>

#include <optional>

// The daily-hire and wedding forms: a service city in row 1, the start kept also as its hour
// and minute, which both hand to the quote list.
class DaiJiaCityFormController : public DaiJiaSearchFormController
{
    Q_OBJECT
public:
    std::optional<Region> selectedCity() const { return m_selectedCity; }
    QString hour() const { return m_hour; }
    QString minute() const { return m_minute; }

    UILabel* isCityLabel() const { return m_isCityLabel; }
    void setIsCityLabel(UILabel* label) { m_isCityLabel = label; }
    UIButton* isCityButton() const { return m_isCityButton; }
    void setIsCityButton(UIButton* button) { m_isCityButton = button; }

    void go2SelectCity();
    void didSelectedRegion(const Region& region, int type) override;

protected:
    using DaiJiaSearchFormController::DaiJiaSearchFormController;

    void timeChosen(const QString& hour, const QString& minute) override;
    // The stored city (the defaults without one), day, time and its parts and the filter flag.
    // The store holds a city.
    bool restoreCityDayAndTime();
    // City, time parts, day, time and flag put; the caller commits.
    void putCityDayAndTime() const;
    // What both hand over alike: city, hour and minute.
    void fillQuoteList(DaiJiaSearchListViewController* list) const;
    // The city and whatever follows it in row 1.
    virtual void displayCity() = 0;

private:
    std::optional<Region> m_selectedCity;
    QString m_hour;
    QString m_minute;
    QPointer<UILabel> m_isCityLabel;
    QPointer<UIButton> m_isCityButton;
};
