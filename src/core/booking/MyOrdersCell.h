#pragma once

#include "core/foundation/Amount.h"
#include "core/ui/InsetsLabel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILineBreakMode.h"
#include "platform/ui/UITableViewCell.h"

#include <QPointer>
#include <QString>

#include <optional>

// One order of the order lists: service badge, car and supplier, pick-up and return times
// and stores, order number, order time, status and cost. The row grows with store names
// that wrap. From the interface file "MyOrdersCell".
class MyOrdersCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBaseHeight = 150;
    // One line of a store name.
    static constexpr int kStoreLineHeight = 18;

    explicit MyOrdersCell(
        Style style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    // The first object of the interface file "MyOrdersCell", or null.
    static MyOrdersCell* loadFromNib();
    // The row height for two store names measured in system font 13 within 180 x 100 points
    // (an absent or blank name measures 0).
    static double obatainHeightWithRentStore(
        const QString& rentStore, const QString& returnStore, UILineBreakMode mode);
    // The row height for store names of the given heights.
    static double heightForStoreHeights(double rentStoreHeight, double returnStoreHeight);

    // An absent text hides the badge.
    void setServiceType(const QString& serviceType);
    void setCarName(const QString& carName);
    // An absent text hides the supplier where it is.
    void setSupplier(const QString& supplier);
    void setRentDate(const QString& rentDate);
    void setReturnDate(const QString& returnDate);
    void setRentStore(const QString& rentStore);
    void setReturnStore(const QString& returnStore);
    void setOrderNo(const QString& orderNo);
    // At most the first 16 characters: a time with seconds shows without them.
    void setOrderDate(const QString& orderDate);
    // "价格待确认" for an amount the order list could not read.
    void setOrderCost(const Amount& orderCost);
    void setOrderStatue(const QString& orderStatue);
    // Back to the empty 320 x 150 layout, before a reused cell is filled again.
    void reset();
    void relocateCarName();

    InsetsLabel* lblServiceType() const { return m_lblServiceType; }
    UILabel* lblCarName() const { return m_lblCarName; }
    UILabel* lblSupplier() const { return m_lblSupplier; }
    UILabel* lblRentDate() const { return m_lblRentDate; }
    UILabel* lblRentStore() const { return m_lblRentStore; }
    UILabel* lblReturnDate() const { return m_lblReturnDate; }
    UILabel* lblReturnStore() const { return m_lblReturnStore; }
    UILabel* lblOrderNo() const { return m_lblOrderNo; }
    UILabel* lblOrderDate() const { return m_lblOrderDate; }
    UILabel* lblOrderStatue() const { return m_lblOrderStatue; }
    UILabel* lblOrderCost() const { return m_lblOrderCost; }
    QWidget* vContainer() const { return m_vContainer; }

    void layoutSubviews() override;

private:
    static QList<QObject*> buildFile(QObject* owner);
    static bool isAbsentStore(const QString& store);
    static void fitStore(UILabel* label, const QString& store);
    UILabel* addLabel(QWidget* parent, const QRect& frame, double fontSize, const QColor& color);
    void renewHeight();

    QPointer<InsetsLabel> m_lblServiceType;
    QPointer<UILabel> m_lblCarName;
    QPointer<UILabel> m_lblSupplier;
    QPointer<UILabel> m_lblRentDate;
    QPointer<UILabel> m_lblRentStore;
    QPointer<UILabel> m_lblReturnDate;
    QPointer<UILabel> m_lblReturnStore;
    QPointer<UILabel> m_lblOrderNo;
    QPointer<UILabel> m_lblOrderDate;
    QPointer<UILabel> m_lblOrderStatue;
    QPointer<UILabel> m_lblOrderCost;
    QPointer<QWidget> m_vContainer;
};
