#pragma once

#include "selfdrive_search/detail/StackedView.h"

#include <QPointer>
#include <QString>

class StoreMapModel;
class UIViewController;

// A detail's list of stores, a row each, 300 pt wide; the rows open their store's map on
// the target's navigation stack.
class OrderDetail_Stores : public StackedView
{
    Q_OBJECT
public:
    // initWithTarget:
    explicit OrderDetail_Stores(UIViewController* target, QWidget* parent = nullptr);

    UIViewController* target() const { return m_target; }

    // The row takes the record.
    void addStoreItemWithName(
        const QString& name, const QString& officeTime, const QString& address, StoreMapModel* model);

protected:
    qreal fixedWidth() const override;

private:
    QPointer<UIViewController> m_target;
};
