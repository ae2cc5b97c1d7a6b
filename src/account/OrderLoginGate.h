#pragma once

#include "account/OrderLoginView.h"
#include "account/models/Login.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"

#include <QObject>
#include <QPointer>

#include <functional>

class UIViewController;

// What an order form does with the sign-in panel, kept once for every form that offers it.
// A form opened without a sign-in record shows the panel on its first appearance; the panel
// signs in here, or leads to the registration and the password recovery (both return to the
// form), or lets the user go on without an account. The form owns the gate and is told to
// load its data once the user is signed in or went on.
class OrderLoginGate : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    // Decides at once whether the panel is wanted: it is when no sign-in record is stored.
    explicit OrderLoginGate(UIViewController* form);
    ~OrderLoginGate() override;

    // The record-present test.
    static bool hasUserLogined();

    // What the form does to load its data (with an account or without).
    void setLoadViewData(std::function<void()> load) { m_loadViewData = std::move(load); }
    // Signed in, or went on without an account.
    bool isLoggine() const { return m_isLoggine; }
    bool shouldShowLoginView() const { return m_shouldShowLoginView; }
    // Made on first use; null when its interface file yields nothing.
    OrderLoginView* orderLoginView();
    Login* logginModel() const { return m_logginModel.get(); }

    // Run at every appearance of the form.
    void formDidAppear();
    // Takes the panel off the screen once a record is stored.
    void didRegisterAndForgetFinished();
    void showLogginView();

    void onClickLog();
    void onClickRegiste();
    void onClickForgetPassword();
    void onClickScheduled();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    void loadViewData();

    QPointer<UIViewController> m_form;
    QPointer<OrderLoginView> m_orderLoginView;
    bool m_madePanel = false;
    bool m_shouldShowLoginView = false;
    bool m_isLoggine = false;
    ModelSlot<Login> m_logginModel;
    std::function<void()> m_loadViewData;
};
