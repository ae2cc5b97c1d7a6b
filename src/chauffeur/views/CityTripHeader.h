#pragma once

#include "chauffeur/views/TripHeaderParts.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// What the city-bound trip headers share: the city, the date and the time.
class CityTripHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CityTripHeader(QWidget* parent = nullptr);

    UILabel* isCityLabel() const { return m_isCityLabel; }
    void setIsCityLabel(UILabel* label) { m_isCityLabel = label; }
    UILabel* isDateLabel() const { return m_isDateLabel; }
    void setIsDateLabel(UILabel* label) { m_isDateLabel = label; }
    UILabel* isTimeLabel() const { return m_isTimeLabel; }
    void setIsTimeLabel(UILabel* label) { m_isTimeLabel = label; }

    void setCity(const QString& text) { TripHeaderParts::show(m_isCityLabel, text); }
    void setDate(const QString& text) { TripHeaderParts::show(m_isDateLabel, text); }
    void setTime(const QString& text) { TripHeaderParts::show(m_isTimeLabel, text); }

protected:
    // Row `index` with the city label of the width.
    QWidget* buildCityRow(int index, qreal width);
    // Row `index` with the date and time labels.
    QWidget* buildWhenRow(int index);

private:
    QPointer<UILabel> m_isCityLabel;
    QPointer<UILabel> m_isDateLabel;
    QPointer<UILabel> m_isTimeLabel;
};
