#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// One firm's quote on the quotes-by-company screen: the firm, its discount, a store list
// that opens under the store line, the prices and limits, and the book button. From the
// interface file "PriceCell" (reuse identifier "PriceCell").
class PriceCell : public UITableViewCell
{
    Q_OBJECT
public:
    using Action = std::function<void(PriceCell* cell)>;

    static const QString kReuseIdentifier; // "PriceCell"
    static constexpr int kClosedHeight = 180;
    static constexpr int kStoreRowHeight = 26;

    explicit PriceCell(QWidget* parent = nullptr);

    // Loads the interface file; an owner that is the quotes screen gets the cell as its
    // priceCell.
    static PriceCell* loadFromNib(QObject* owner = nullptr);
    // 180 pt plus 26 pt a store.
    static double obtainCellHeightForStoreCount(int count);

    bool isExpanded() const { return m_isExpanded; }
    int discountID() const { return m_discountID; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelExpand(Action action) { m_selExpand = std::move(action); }
    void setSelBook(Action action) { m_selBook = std::move(action); }

    void setCompanyName(const QString& name);
    // An id of 0 hides the discount button.
    void setDiscountTitle(const QString& title, int discountId);
    void setStoreOverView(const QString& overview);
    void setCostOfCar(const SignedAmount& cost);
    void setCostOfInsurance(const SignedAmount& cost);
    void setCostOfFee(const SignedAmount& cost);
    // The total leads to a booking: without a price (0 or unreadable) the cell books nothing.
    void setTotalPrice(const Amount& price);
    void setPreAccredit(const Amount& amount);
    void setTotalMileage(int mileage);
    void setOverMileagePrice(const SignedAmount& price);
    void setOverTimePrice(const SignedAmount& price);
    // Closes and empties the list, adds a row a name, and opens it when asked to.
    void setStrores(const QStringList& stores, bool needExpand);
    void expand();
    void disexpand();

    // The button actions.
    void expandStore();
    void viewPrivilege();
    void book();

    // Outlets of the interface file.
    UIButton* btnDiscount() const { return m_btnDiscount; }
    void setBtnDiscount(UIButton* button);
    UIButton* btnExpandStore() const { return m_btnExpandStore; }
    void setBtnExpandStore(UIButton* button);
    UIButton* btnBook() const { return m_btnBook; }
    void setBtnBook(UIButton* button);
    UILabel* lblCompanyName() const { return m_lblCompanyName; }
    void setLblCompanyName(UILabel* label) { m_lblCompanyName = label; }
    UILabel* lblStoreOverview() const { return m_lblStoreOverview; }
    void setLblStoreOverview(UILabel* label) { m_lblStoreOverview = label; }
    UILabel* lblCostOfCar() const { return m_lblCostOfCar; }
    void setLblCostOfCar(UILabel* label) { m_lblCostOfCar = label; }
    UILabel* lblCostOfInsurance() const { return m_lblCostOfInsurance; }
    void setLblCostOfInsurance(UILabel* label) { m_lblCostOfInsurance = label; }
    UILabel* lblCostOfFee() const { return m_lblCostOfFee; }
    void setLblCostOfFee(UILabel* label) { m_lblCostOfFee = label; }
    UILabel* lblTotalCost() const { return m_lblTotalCost; }
    void setLblTotalCost(UILabel* label) { m_lblTotalCost = label; }
    UILabel* lblPreAccredit() const { return m_lblPreAccredit; }
    void setLblPreAccredit(UILabel* label) { m_lblPreAccredit = label; }
    UILabel* lblTotalMileage() const { return m_lblTotalMileage; }
    void setLblTotalMileage(UILabel* label) { m_lblTotalMileage = label; }
    UILabel* lblOverMileagePrice() const { return m_lblOverMileagePrice; }
    void setLblOverMileagePrice(UILabel* label) { m_lblOverMileagePrice = label; }
    UILabel* lblOverTimePrice() const { return m_lblOverTimePrice; }
    void setLblOverTimePrice(UILabel* label) { m_lblOverTimePrice = label; }
    QWidget* vStores() const { return m_vStores; }
    void setVStores(QWidget* view) { m_vStores = view; }
    QWidget* vPrices() const { return m_vPrices; }
    void setVPrices(QWidget* view) { m_vPrices = view; }
    UIImageView* imvIndicator() const { return m_imvIndicator; }
    void setImvIndicator(UIImageView* view) { m_imvIndicator = view; }

private:
    static void show(UILabel* label, const QString& text);
    void resetStoresView();
    void addStore(const QString& name);
    void perform(const Action& action);

    bool m_isExpanded = false;
    QPointer<UIButton> m_btnDiscount;
    QPointer<UIButton> m_btnExpandStore;
    QPointer<UIButton> m_btnBook;
    QPointer<UILabel> m_lblCompanyName;
    QPointer<UILabel> m_lblStoreOverview;
    QPointer<UILabel> m_lblCostOfCar;
    QPointer<UILabel> m_lblCostOfInsurance;
    QPointer<UILabel> m_lblCostOfFee;
    QPointer<UILabel> m_lblTotalCost;
    QPointer<UILabel> m_lblPreAccredit;
    QPointer<UILabel> m_lblTotalMileage;
    QPointer<UILabel> m_lblOverMileagePrice;
    QPointer<UILabel> m_lblOverTimePrice;
    QPointer<QWidget> m_vStores;
    QPointer<QWidget> m_vPrices;
    QPointer<UIImageView> m_imvIndicator;
    QPointer<QObject> m_target;
    Action m_selExpand;
    Action m_selBook;
    int m_discountID = 0;
};
