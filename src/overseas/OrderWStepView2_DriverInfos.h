#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "overseas/MVTViewResizeDelegate.h"
#include "overseas/OrderWStepView2_DriverInfo.h"
#include "overseas/models/DriverInfo.h"
#include "platform/base/WeakRef.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The drivers of a booking stacked: the main driver always, the second and the third when the
// booking's extras ask for them. Only the shown ones are checked.
class OrderWStepView2_DriverInfos : public QWidget, public MVTViewResizeDelegate
{
    Q_OBJECT
public:
    explicit OrderWStepView2_DriverInfos(QWidget* parent = nullptr);

    // The first object of the interface file "OrderWStepView2_DriverInfos" with its three forms,
    // or null.
    static OrderWStepView2_DriverInfos* driverInfosView();

    void setViewResizeDelegate(MVTViewResizeDelegate* delegate, int flag);
    void resetNeedSecondDriver(bool need);
    void resetNeedThirdDriver(bool need);
    // The site does not change the checks.
    bool validateInfo(const QString& site = QString());
    qreal obtainViewHeight() const;
    void didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize) override;
    // The main driver's fields, then those of each needed driver.
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);

    bool needSecondDriver() const { return m_needSecondDriver; }
    bool needThirdDriver() const { return m_needThirdDriver; }
    DriverInfo* firstDriver() { return &m_firstDriver; }
    DriverInfo* secondDriver() { return &m_secondDriver; }
    DriverInfo* thirdDriver() { return &m_thirdDriver; }
    OrderWStepView2_DriverInfo* firstDriverView() const { return m_firstDriverView; }
    OrderWStepView2_DriverInfo* secondDriverView() const { return m_secondDriverView; }
    OrderWStepView2_DriverInfo* thirdDriverView() const { return m_thirdDriverView; }
    int flag() const { return m_flag; }
    QString message() const { return m_message; }

private:
    OrderWStepView2_DriverInfo* addDriverView(DriverInfo* driver);

    bool m_needSecondDriver = false;
    bool m_needThirdDriver = false;
    DriverInfo m_firstDriver{1};
    DriverInfo m_secondDriver{2};
    DriverInfo m_thirdDriver{3};
    QPointer<OrderWStepView2_DriverInfo> m_firstDriverView;
    QPointer<OrderWStepView2_DriverInfo> m_secondDriverView;
    QPointer<OrderWStepView2_DriverInfo> m_thirdDriverView;
    int m_flag = 0;
    WeakRef<MVTViewResizeDelegate> m_viewResizeDelegate;
    QString m_message;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
