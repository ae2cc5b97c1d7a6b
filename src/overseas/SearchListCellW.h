#pragma once

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>
#include <QString>

#include <memory>

class CarInfoWModel;

// A row of the overseas car list: the car's picture, class and name, seats and doors, the
// gearbox with its icon, the price with the deposit line of cars paid by deposit, a gift mark
// for special offers and the fuel rule. Loaded from the interface file "SearchListCellW" into
// the owner's tableCell outlet.
class SearchListCellW : public UITableViewCell
{
    Q_OBJECT
public:
    static QString nibName() { return QStringLiteral("SearchListCellW"); }
    static QString identifier() { return QStringLiteral("what"); }
    static QString placeholderImageName() { return QStringLiteral("List-DefaultCarPic.png"); }
    static QColor depositPriceColor() { return QColor(138, 177, 56); }
    static QColor priceColor() { return QColor(255, 102, 0); }

    explicit SearchListCellW(QWidget* parent = nullptr);

    static void registerNib();
    // The first object of the interface file, or nothing.
    static SearchListCellW* loadFromNib();

    // Outlets.
    UIImageView* image() const { return m_image; }
    void setImage(UIImageView* view) { m_image = view; }
    UILabel* name() const { return m_name; }
    void setName(UILabel* label) { m_name = label; }
    UILabel* seat() const { return m_seat; }
    void setSeat(UILabel* label) { m_seat = label; }
    UILabel* carDoorLbl() const { return m_carDoorLbl; }
    void setCarDoorLbl(UILabel* label) { m_carDoorLbl = label; }
    UILabel* price() const { return m_price; }
    void setPrice(UILabel* label) { m_price = label; }
    UILabel* prepayPriceLbl() const { return m_prepayPriceLbl; }
    void setPrepayPriceLbl(UILabel* label) { m_prepayPriceLbl = label; }
    UIImageView* giftImage() const { return m_giftImage; }
    void setGiftImage(UIImageView* view) { m_giftImage = view; }
    UILabel* gearLbl() const { return m_gearLbl; }
    void setGearLbl(UILabel* label) { m_gearLbl = label; }
    UIImageView* gearImg() const { return m_gearImg; }
    void setGearImg(UIImageView* view) { m_gearImg = view; }
    UILabel* fuelTipsLbl() const { return m_fuelTipsLbl; }
    void setFuelTipsLbl(UILabel* label) { m_fuelTipsLbl = label; }
    QWidget* fuelTipsView() const { return m_fuelTipsView; }
    void setFuelTipsView(QWidget* view) { m_fuelTipsView = view; }

    void setCellModel(const std::shared_ptr<CarInfoWModel>& car);
    // Only "tj" and "ct" cars paid by deposit ("partpaid") show it, "tj" ones only with offers.
    static bool showsDeposit(const CarInfoWModel& car);

private:
    QPointer<UIImageView> m_image;
    QPointer<UILabel> m_name;
    QPointer<UILabel> m_seat;
    QPointer<UILabel> m_carDoorLbl;
    QPointer<UILabel> m_price;
    QPointer<UILabel> m_prepayPriceLbl;
    QPointer<UIImageView> m_giftImage;
    QPointer<UILabel> m_gearLbl;
    QPointer<UIImageView> m_gearImg;
    QPointer<UILabel> m_fuelTipsLbl;
    QPointer<QWidget> m_fuelTipsView;
};
