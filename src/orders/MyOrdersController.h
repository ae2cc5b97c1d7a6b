#pragma once

#include "core/model/MVTModelDelegate.h"
#include "core/ui/BaseViewController.h"
#include "orders/OrderRowTable.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

#include <QPointer>

#include <memory>

// "我的订单": the signed-in user's domestic orders and the overseas orders booked from this
// phone, both loaded each time the screen shows. The domestic tab wins when it has orders,
// else the overseas one; with none at all the look-up opens, once per screen. A list the
// service refused is told in its words, never as an empty one, but for a guest's domestic
// list: asked for without a sign-in, it has no orders to tell of.
class MyOrdersController : public BaseViewController, public MVTModelDelegate, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "MyOrdersController";
    static constexpr int kInternational = 0;
    static constexpr int kDomestic = 1;

    explicit MyOrdersController(QObject* parent = nullptr);
    ~MyOrdersController() override;

    DaijiaOrderList* daijiaOrderList() const { return m_daijiaOrderList.get(); }
    OrderWList* orderWList() const { return m_orderWList.get(); }
    UITableView* tableView() const { return m_tableView; }
    UIButton* domesticBtn() const { return m_domesticBtn; }
    UIButton* internationalBtn() const { return m_internationalBtn; }
    UIButton* queryControl() const { return m_queryControl; }
    UILabel* emptyLabel() const { return m_emptyLabel; }
    int currentOrderList() const { return m_currentOrderList; }
    unsigned loading() const { return m_loading; }
    bool hasBeenQuery() const { return m_hasBeenQuery; }
    const QList<OrderRow>& tableArray() const { return m_table.rows(); }

    // A load asked for while one is awaited starts both lists again: only the latest load
    // is evaluated, and the overlay goes with its answers.
    void loadData();
    void orderListToggle(QObject* sender);
    void onClick(QObject* sender = nullptr);
    void invokeOrderQueryController();
    void setCurrentOrderList(int currentOrderList);
    void showText(const QString& text);
    void hideText();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void rowTapped(const OrderRow& row, const IndexPath& indexPath);
    // The list whose transfer failed, one the app would not send for want of TLS first.
    const MVTModel* failedList() const;
    void signIn();
    void styleTab(UIButton* button, bool selected);

    std::unique_ptr<DaijiaOrderList> m_daijiaOrderList;
    std::unique_ptr<OrderWList> m_orderWList;
    QPointer<UITableView> m_tableView;
    QPointer<UIButton> m_domesticBtn;
    QPointer<UIButton> m_internationalBtn;
    QPointer<UIButton> m_queryControl;
    QPointer<UILabel> m_emptyLabel;
    OrderRowTable m_table;
    int m_currentOrderList = kDomestic;
    unsigned m_loading = 0;
    bool m_hasBeenQuery = false;
};
