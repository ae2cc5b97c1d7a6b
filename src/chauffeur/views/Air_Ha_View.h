#pragma once

#include "chauffeur/views/AirportTripHeader.h"

// The airport pick-up trip header: boarding at the arrival airport, alighting at the
// destination district, then the date and time. From the interface file "Air_Ha_View".
class Air_Ha_View : public AirportTripHeader
{
    Q_OBJECT
public:
    explicit Air_Ha_View(QWidget* parent = nullptr);

    // The first object of the interface file, or null when it yields none.
    static Air_Ha_View* instanceFromNib();
    // The interface file's builder.
    static Air_Ha_View* build();

    UILabel* isShangcheAir() const { return m_isShangcheAir; }
    void setIsShangcheAir(UILabel* label) { m_isShangcheAir = label; }
    UILabel* isXiahchePiont() const { return m_isXiahchePiont; }
    void setIsXiahchePiont(UILabel* label) { m_isXiahchePiont = label; }

    void setShangcheAir(const QString& text) { TripHeaderParts::show(m_isShangcheAir, text); }
    void setXiachePiont(const QString& text) { TripHeaderParts::show(m_isXiahchePiont, text); }

private:
    QPointer<UILabel> m_isShangcheAir;
    QPointer<UILabel> m_isXiahchePiont;
};
