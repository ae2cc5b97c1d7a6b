#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CarInfoWModel;

// The car at the top of a booking abroad: picture, name, kind, seats and boots, the offers or
// the one-way fee, and the price, paid in full or as a deposit with the rest at the counter.
// From the interface file "CarOverview".
class CarOverview : public QWidget
{
    Q_OBJECT
public:
    explicit CarOverview(QWidget* parent = nullptr);

    // The first object of the interface file "CarOverview", or null.
    static CarOverview* loadFromNib();

    // setModel:oneWayrmb: — the fee is the one-way charge in yuan as text, or null.
    void setModel(const CarInfoWModel& car, const QString& oneWayrmb);
    // Without the boots the seats take their place.
    void resizeWhenCarHideen();
    // What a car group is.
    void onClickMore();
    // What a one-way fee is.
    void btn();
    // The picture over the whole window.
    void acPressed();

    UIImageView* imvCar() const { return m_imvCar; }
    UIImageView* imvSupplier() const { return m_imvSupplier; }
    UIImageView* imSeats() const { return m_imSeats; }
    UIImageView* imTrunkS() const { return m_imTrunkS; }
    UIImageView* imTrunkB() const { return m_imTrunkB; }
    UILabel* lblCarName() const { return m_lblCarName; }
    UILabel* lblCarModel() const { return m_lblCarModel; }
    UILabel* lblDayPrice() const { return m_lblDayPrice; }
    UILabel* lblTotalPrice() const { return m_lblTotalPrice; }
    UILabel* lblDays() const { return m_lblDays; }
    UILabel* lblSeats() const { return m_lblSeats; }
    UILabel* lblTrunkS() const { return m_lblTrunkS; }
    UILabel* lblTrunkB() const { return m_lblTrunkB; }
    UILabel* special_offer() const { return m_special_offer; }
    UILabel* lblOnewaycharge() const { return m_lblOnewaycharge; }
    UILabel* lblTcTotalPrice() const { return m_lblTcTotalPrice; }
    UILabel* lblIsDeposit_rmb() const { return m_lblIsDeposit_rmb; }
    UILabel* lblIsArrival_pay_rmb() const { return m_lblIsArrival_pay_rmb; }
    UILabel* lblTcDayPrice() const { return m_lblTcDayPrice; }
    QWidget* priceView() const { return m_priceView; }
    QWidget* tcPriceView() const { return m_tcPriceView; }
    UIButton* helpButton() const { return m_btn; }
    UIButton* clickMore() const { return m_clickMore; }
    QString carImageUrlLocal() const { return m_carImageUrlLocal; }

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<UIImageView> m_imvCar;
    QPointer<UIImageView> m_imvSupplier;
    QPointer<UIImageView> m_imSeats;
    QPointer<UIImageView> m_imTrunkS;
    QPointer<UIImageView> m_imTrunkB;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblCarModel;
    QPointer<UILabel> m_lblDayPrice;
    QPointer<UILabel> m_lblTotalPrice;
    QPointer<UILabel> m_lblDays;
    QPointer<UILabel> m_lblSeats;
    QPointer<UILabel> m_lblTrunkS;
    QPointer<UILabel> m_lblTrunkB;
    QPointer<UILabel> m_special_offer;
    QPointer<UILabel> m_lblOnewaycharge;
    QPointer<UILabel> m_lblTcTotalPrice;
    QPointer<UILabel> m_lblIsDeposit_rmb;
    QPointer<UILabel> m_lblIsArrival_pay_rmb;
    QPointer<UILabel> m_lblTcDayPrice;
    QPointer<QWidget> m_priceView;
    QPointer<QWidget> m_tcPriceView;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_view1;
    QPointer<QWidget> m_view2;
    QPointer<UIButton> m_btn;
    QPointer<UIButton> m_clickMore;
    QString m_carImageUrlLocal;
};
