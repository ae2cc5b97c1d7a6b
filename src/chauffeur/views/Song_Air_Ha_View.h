#pragma once

#include "chauffeur/views/AirportTripHeader.h"

// The airport drop-off trip header: boarding at the pick-up district, alighting at the
// departure airport, then the date and time. From the interface file "Song_Air_Ha_View".
class Song_Air_Ha_View : public AirportTripHeader
{
    Q_OBJECT
public:
    explicit Song_Air_Ha_View(QWidget* parent = nullptr);

    // The first object of the interface file, or null when it yields none.
    static Song_Air_Ha_View* instanceFromNib();
    // The interface file's builder.
    static Song_Air_Ha_View* build();

    UILabel* isShangchePiont() const { return m_isShangchePiont; }
    void setIsShangchePiont(UILabel* label) { m_isShangchePiont = label; }
    UILabel* isXiacheAir() const { return m_isXiacheAir; }
    void setIsXiacheAir(UILabel* label) { m_isXiacheAir = label; }

    void setShangchePiont(const QString& text) { TripHeaderParts::show(m_isShangchePiont, text); }
    void setXiacheAir(const QString& text) { TripHeaderParts::show(m_isXiacheAir, text); }

private:
    QPointer<UILabel> m_isShangchePiont;
    QPointer<UILabel> m_isXiacheAir;
};
