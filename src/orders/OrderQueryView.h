#pragma once

#include "orders/MyOrderViewDelegate.h"
#include "orders/OrderRowTable.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

class DaijiaOrderList;
class OrderWList;

// The look-up form (a text, domestic or overseas) over the table of its matches. A match
// opens on the navigation it was given; a single match opens as soon as it is shown.
class OrderQueryView : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kDomestic = 1;
    static constexpr int kInternational = 3;

    // withController:
    explicit OrderQueryView(UINavigationController* navigationController, QWidget* parent = nullptr);

    UILabel* orderLabel() const { return m_orderLabel; }
    UITextField* orderTextField() const { return m_orderTextField; }
    UIButton* selfSelBtn() const { return m_selfSelBtn; }
    UIButton* selWbtn() const { return m_selWbtn; }
    UIButton* queryBtn() const { return m_queryBtn; }
    UIButton* backgroundBtn() const { return m_backgroundBtn; }
    UITableView* tableView() const { return m_tableView; }
    UINavigationController* navigationController() const { return m_navigationController; }
    MyOrderViewDelegate* myOrderDelegate() const { return m_myOrderDelegate.get(); }
    void setMyOrderDelegate(MyOrderViewDelegate* delegate) { m_myOrderDelegate = delegate; }
    int isSelect() const { return m_isSelect; }
    void setIsSelect(int isSelect) { m_isSelect = isSelect; }
    const QList<OrderRow>& tableArray() const { return m_table.rows(); }

    void generateSubViews();
    // Ticks the box of the kind (1 domestic, 3 overseas); other values change nothing.
    void Select(int kind);
    void selfSelBtnPressed(QObject* sender = nullptr);
    void selWbtnPressed(QObject* sender = nullptr);
    void queryBtnPressed();
    void backBtnPressed();
    // An answer's rows. Without rows the user learns nothing was found, unless the transfer
    // failed, which the asker reports itself.
    void setCurrentOrderList(const DaijiaOrderList& list);
    void setCurrentWOrderList(const OrderWList& list);
    void showMsg(const QString& text);

    bool textFieldShouldReturn(UITextField* textField) override;

private:
    void tick(UIButton* pressed, UIButton* other, int kind, const QString& instruction);
    void showRows(QList<OrderRow> rows, int resultCode);

    QPointer<UINavigationController> m_navigationController;
    WeakRef<MyOrderViewDelegate> m_myOrderDelegate;
    QPointer<UILabel> m_orderLabel;
    QPointer<UITextField> m_orderTextField;
    QPointer<UIButton> m_selfSelBtn;
    QPointer<UIButton> m_selWbtn;
    QPointer<UIButton> m_queryBtn;
    QPointer<UIButton> m_backgroundBtn;
    QPointer<UITableView> m_tableView;
    OrderRowTable m_table;
    int m_isSelect = kDomestic;
};
