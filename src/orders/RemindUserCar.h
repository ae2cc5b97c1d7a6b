#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class UIViewController;

// The booking reminder card laid over whatever screen is visible: it fetches the order itself,
// greets the customer and shows the order's car, time and pick-up place, with the place on the
// store map a tap away.
class RemindUserCar : public QWidget, public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.3;

    explicit RemindUserCar(QWidget* parent = nullptr);
    ~RemindUserCar() override;

    // The card of the interface file "RemindUserCar"; null when the file yields none.
    static RemindUserCar* instanceFromNib();

    void orderDetails(const QString& sn);
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    // Fills the card from the loaded order and lays it out.
    void addModel();
    // Opens the pick-up place on the store map.
    void selectorMap();
    // Fades the card out; then it leaves, so nothing invisible is left over the screen.
    void selectorOk();

    UILabel* remindUser() const { return m_remindUser; }
    void setRemindUser(UILabel* label) { m_remindUser = label; }
    UILabel* orderNumber() const { return m_orderNumber; }
    void setOrderNumber(UILabel* label) { m_orderNumber = label; }
    UILabel* car() const { return m_car; }
    void setCar(UILabel* label) { m_car = label; }
    UILabel* date() const { return m_date; }
    void setDate(UILabel* label) { m_date = label; }
    UILabel* addr() const { return m_addr; }
    void setAddr(UILabel* label) { m_addr = label; }
    UILabel* userAddrlbl() const { return m_userAddrlbl; }
    void setUserAddrlbl(UILabel* label) { m_userAddrlbl = label; }
    UILabel* comNumber() const { return m_comNumber; }
    void setComNumber(UILabel* label) { m_comNumber = label; }
    UIButton* map() const { return m_map; }
    void setMap(UIButton* button);
    UIButton* okBtn() const { return m_okBtn; }
    void setOkBtn(UIButton* button);
    QWidget* diView() const { return m_diView; }
    void setDiView(QWidget* view) { m_diView = view; }
    QWidget* indicatorView() const { return m_indicatorView; }
    void setIndicatorView(QWidget* view) { m_indicatorView = view; }
    UIActivityIndicatorView* activityIndicatorView() const { return m_activityIndicatorView; }
    void setActivityIndicatorView(UIActivityIndicatorView* view) { m_activityIndicatorView = view; }
    VadedoOrderDetails* orderModel() const { return m_orderModel; }

    // Optional: told of the store map once it is open, and of the details once shown, while
    // the target lives.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelector(std::function<void(UIViewController* map)> selector) { m_selector = std::move(selector); }
    void setSelectorFinish(std::function<void()> selectorFinish) { m_selectorFinish = std::move(selectorFinish); }
    void setBlockFinish(std::function<void()> blockFinish) { m_blockFinish = std::move(blockFinish); }

private:
    QPointer<UILabel> m_remindUser;
    QPointer<UILabel> m_orderNumber;
    QPointer<UILabel> m_car;
    QPointer<UILabel> m_date;
    QPointer<UILabel> m_addr;
    QPointer<UILabel> m_userAddrlbl;
    QPointer<UILabel> m_comNumber;
    QPointer<UIButton> m_map;
    QPointer<UIButton> m_okBtn;
    QPointer<QWidget> m_diView;
    QPointer<QWidget> m_indicatorView;
    QPointer<UIActivityIndicatorView> m_activityIndicatorView;
    VadedoOrderDetails* m_orderModel = nullptr;
    QPointer<QObject> m_target;
    std::function<void(UIViewController*)> m_selector;
    std::function<void()> m_selectorFinish;
    std::function<void()> m_blockFinish;
};
