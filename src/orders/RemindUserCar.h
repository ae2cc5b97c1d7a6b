#pragma once

#include "core/model/MVTModelDelegate.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The booking reminder card laid over whatever screen is visible: it fetches the order
// itself and tells the customer that the time of use is near.
class RemindUserCar : public QWidget, public MVTModelDelegate
{
    Q_OBJECT
public:
    explicit RemindUserCar(QWidget* parent = nullptr);
    ~RemindUserCar() override;

    // The card of the interface file "RemindUserCar"; null when the file yields none.
    static RemindUserCar* instanceFromNib();
    static QString reminderText();

    void orderDetails(const QString& sn);

    UILabel* remindUser() const { return m_remindUser; }
    void setRemindUser(UILabel* label) { m_remindUser = label; }
    UILabel* orderNumber() const { return m_orderNumber; }
    void setOrderNumber(UILabel* label) { m_orderNumber = label; }
    UIButton* map() const { return m_map; }
    void setMap(UIButton* button) { m_map = button; }
    UIButton* okBtn() const { return m_okBtn; }
    void setOkBtn(UIButton* button);
    QWidget* indicatorView() const { return m_indicatorView; }
    void setIndicatorView(QWidget* view) { m_indicatorView = view; }
    UIActivityIndicatorView* activityIndicatorView() const { return m_activityIndicatorView; }
    void setActivityIndicatorView(UIActivityIndicatorView* view) { m_activityIndicatorView = view; }
    VadedoOrderDetails* orderModel() const { return m_orderModel; }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    // Takes the card away.
    void selectorOk();

private:
    QPointer<UILabel> m_remindUser;
    QPointer<UILabel> m_orderNumber;
    QPointer<UIButton> m_map;
    QPointer<UIButton> m_okBtn;
    QPointer<QWidget> m_indicatorView;
    QPointer<UIActivityIndicatorView> m_activityIndicatorView;
    VadedoOrderDetails* m_orderModel = nullptr;
};
