#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// One supplier's quotation on the car quote page: supplier, included distance and time, the
// prices beyond them, the total, the main car's colour, what the price includes and the
// secondary cars, with a booking button and one that opens the secondary cars. The three
// values after a dashed leader take the width of their text, the leader the rest.
class DaiJiaPriceCell : public UITableViewCell
{
    Q_OBJECT
public:
    using Action = std::function<void(DaiJiaPriceCell* cell)>;
    static QString identifier() { return QStringLiteral("DaiJiaPriceCell"); }
    static constexpr qreal kHeight = 150;

    explicit DaiJiaPriceCell(QWidget* parent = nullptr);
    // The interface file "DaiJiaPriceCell".
    static void registerNib();
    static DaiJiaPriceCell* build();

    bool isDashed1() const { return m_isDashed1; }
    bool isDashed2() const { return m_isDashed2; }
    bool isDashed3() const { return m_isDashed3; }
    UILabel* lblCompanyName() const { return m_lblCompanyName; }
    UILabel* lblOverMileagePrice() const { return m_lblOverMileagePrice; }
    UILabel* lblOverTimePrice() const { return m_lblOverTimePrice; }
    UILabel* lblTotalCost() const { return m_lblTotalCost; }
    UILabel* lblTotalMileage() const { return m_lblTotalMileage; }
    QWidget* vPrices() const { return m_vPrices; }
    UILabel* lblCarColor() const { return m_lblCarColor; }
    UILabel* lblOrdFee() const { return m_lblOrdFee; }
    UILabel* lblScCarCount() const { return m_lblScCarCount; }
    UIButton* btnScCarCount() const { return m_btnScCarCount; }
    UIImageView* imgScCarCount() const { return m_imgScCarCount; }
    UIImageView* dashed1() const { return m_dashed1; }
    UIImageView* dashed2() const { return m_dashed2; }
    UIImageView* dashed3() const { return m_dashed3; }
    UIButton* btnBook() const { return m_btnBook; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelBook(Action action) { m_selBook = std::move(action); }
    void setSelCountBtn(Action action) { m_selCountBtn = std::move(action); }

    void setCompanyName(const QString& name);
    void setTotalMileage(int kilometres, int hours);
    // "无限制" for 0 or less, "价格待确认" for a fee that cannot be read.
    void setOverMileagePrice(const SignedAmount& price);
    // "免费" for 0 or less, "价格待确认" for a fee that cannot be read.
    void setOverTimePrice(const SignedAmount& price);
    // An unreadable price shows "价格待确认" and takes the booking button away.
    void setTotalPrice(const Amount& price);
    void setCarColor(const QString& colour);
    void setScCarCount(int count);
    // setOrdFee:setDriverFee:setPackage:setBridgeFee:setParkingFee:setInsuranceFee:setMealFee:setDpp:
    void setOrdFee(bool oil, bool driver, bool package, bool bridge, bool parking, bool insurance, bool meal, bool dpp);
    static QString feeText(
        bool oil, bool driver, bool package, bool bridge, bool parking, bool insurance, bool meal, bool dpp);

    void book(QObject* sender);
    void setCountBtn(QObject* sender);
    void viewPrivilege(QObject* sender);

private:
    void perform(const Action& action);
    // The value after its leader: the label keeps its right edge and takes the text's width
    // and 20 points, the leader takes what the label gave up, once per cell.
    void layoutValue(UILabel* label, UIImageView* dashed, bool& widened, const QString& text);
    // A fee per unit after its leader; uncharged is the text of 0 or less.
    void showFee(UILabel* label, UIImageView* dashed, bool& widened, const SignedAmount& fee, const QString& unit,
        const QString& uncharged);

    bool m_isDashed1 = false;
    bool m_isDashed2 = false;
    bool m_isDashed3 = false;
    QPointer<UILabel> m_lblCompanyName;
    QPointer<UILabel> m_lblOverMileagePrice;
    QPointer<UILabel> m_lblOverTimePrice;
    QPointer<UILabel> m_lblTotalCost;
    QPointer<UILabel> m_lblTotalMileage;
    QPointer<QWidget> m_vPrices;
    QPointer<UILabel> m_lblCarColor;
    Action m_selBook;
    Action m_selCountBtn;
    QPointer<UILabel> m_lblOrdFee;
    QPointer<QObject> m_target;
    QPointer<UILabel> m_lblScCarCount;
    QPointer<UIButton> m_btnScCarCount;
    QPointer<UIImageView> m_imgScCarCount;
    QPointer<UIImageView> m_dashed1;
    QPointer<UIImageView> m_dashed2;
    QPointer<UIImageView> m_dashed3;
    QPointer<UIButton> m_btnBook;
};
