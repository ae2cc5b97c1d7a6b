#pragma once

#include "places/models/StoreMapModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

// One store of a detail's store list: name, office hours and address; a tap opens the store
// on the map. From the interface file "OrderDetail_StoreItem".
class OrderDetail_StoreItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    explicit OrderDetail_StoreItem(QWidget* parent = nullptr);

    // The first object of the interface file "OrderDetail_StoreItem", or null.
    static OrderDetail_StoreItem* instanceFromNib();

    UILabel* lblName() const { return m_lblName; }
    void setLblName(UILabel* label) { m_lblName = label; }
    UILabel* lblOfficeTime() const { return m_lblOfficeTime; }
    void setLblOfficeTime(UILabel* label) { m_lblOfficeTime = label; }
    UILabel* lblAddress() const { return m_lblAddress; }
    void setLblAddress(UILabel* label) { m_lblAddress = label; }
    StoreMapModel* storeMapModel() const { return m_storeMapModel; }
    // The row takes the record; the one it held goes.
    void setStoreMapModel(StoreMapModel* model);
    UIViewController* target() const { return m_target; }
    void setTarget(UIViewController* target) { m_target = target; }

    void setStoreName(const QString& name);
    void setOfficeTime(const QString& officeTime);
    // Also sizes the row: 300 pt wide and down to the address's bottom.
    void setStoreAddress(const QString& address);
    QSizeF sizeThatFits(const QSizeF& size) const;
    // The row's tap: the store map of a copy of the record, titled with the store's name and
    // pushed on the target's stack, when there is a record and a stack.
    void onClick();

private:
    QPointer<UILabel> m_lblName;
    QPointer<UILabel> m_lblOfficeTime;
    QPointer<UILabel> m_lblAddress;
    QPointer<StoreMapModel> m_storeMapModel;
    QPointer<UIViewController> m_target;
};
