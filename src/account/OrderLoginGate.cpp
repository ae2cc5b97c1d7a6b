/*
 * Holds back a form's data until the user has signed in or chosen to go on without it. The form
 * reports its appearance through formDidAppear, which slides in a sign-in panel or calls the
 * loader the form supplied. The panel's buttons lead to a sign-in request, to registration or
 * recovery screens pushed over the form, or straight to the loader. m_isLoggine means that the
 * gate has been passed, which does not always mean signed in.
 */
#include "account/OrderLoginGate.h"

#include "account/LoginForgetController.h"
#include "account/LoginViewController.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

// The gate is a child of the form and is destroyed with it. The record is tested here, at
// construction, to decide whether the first appearance shows the panel.
OrderLoginGate::OrderLoginGate(UIViewController* form)
    : QObject(form)
    , m_form(form)
    , m_shouldShowLoginView(!hasUserLogined())
{
}

OrderLoginGate::~OrderLoginGate()
{
    // A panel taken off the screen belongs to nobody else.
    if (m_orderLoginView && !m_orderLoginView->parent())
        delete m_orderLoginView.data();
}

bool OrderLoginGate::hasUserLogined()
{
    return SignInRecord::isPresent();
}

OrderLoginView* OrderLoginGate::orderLoginView()
{
    // The flag, not the pointer, marks the one attempt: after a failed load or a destroyed panel,
    // later calls return null and build no second one.
    if (m_madePanel)
        return m_orderLoginView;
    m_madePanel = true;
    m_orderLoginView = OrderLoginView::instanceFromNib();
    if (!m_orderLoginView)
        return nullptr;
    m_orderLoginView->setTarget(m_form);
    m_orderLoginView->setSelectorLoggin([this] { onClickLog(); });
    m_orderLoginView->setSelectorRegiste([this] { onClickRegiste(); });
    m_orderLoginView->setSelectorForgetPassWord([this] { onClickForgetPassword(); });
    m_orderLoginView->setSelectorScheduled([this] { onClickScheduled(); });
    return m_orderLoginView;
}

void OrderLoginGate::formDidAppear()
{
    // Runs first, so that a user coming back signed in from a pushed screen loses the panel before
    // the data loads.
    didRegisterAndForgetFinished();
    if (m_shouldShowLoginView) {
        showLogginView();
        // The panel slides in once; later appearances go to the loader.
        m_shouldShowLoginView = false;
    } else {
        loadViewData();
    }
}

void OrderLoginGate::didRegisterAndForgetFinished()
{
    if (!hasUserLogined())
        return;
    m_isLoggine = true;
    // A parent widget means that the panel is on the screen; otherwise there is nothing to remove.
    if (m_orderLoginView && m_orderLoginView->parentWidget()) {
        ViewExt::removeFromSuperview(m_orderLoginView);
        // The form was dimmed with the panel: signed in from the registration or the recovery,
        // it must be usable again.
        ViewControllerExt::hideIndicator(m_form);
    }
}

void OrderLoginGate::showLogginView()
{
    OrderLoginView* panel = orderLoginView();
    if (!panel || !m_form)
        return;
    // Starts just above the top edge: a panel 200 points high begins at y = -200 and slides to 0
    // in a quarter of a second.
    ViewExt::setOrigin(panel, QPointF(10, -ViewExt::height(panel)));
    ViewControllerExt::showIndicator(m_form);
    // Added and raised after the dimming, so that the panel lies on top and can be used.
    ViewExt::addSubview(m_form->view(), panel);
    panel->show();
    panel->raise();
    AnimationExt::moveTo(panel, QPointF(10, 0), 0.25);
}

void OrderLoginGate::onClickLog()
{
    const QString userName
        = m_orderLoginView && m_orderLoginView->userName() ? m_orderLoginView->userName()->text() : QString();
    const QString password
        = m_orderLoginView && m_orderLoginView->passWord() ? m_orderLoginView->passWord()->text() : QString();
    // A missing panel or field reads as empty text and stops here, so the panel can be used below
    // without another null check.
    if (userName.isEmpty() || password.isEmpty()) {
        ViewControllerExt::alertTitle(m_form, QStringLiteral("提示"), QStringLiteral("请填写好账号与密码"));
        return;
    }
    const bool automatic = m_orderLoginView->isAutoLog() && m_orderLoginView->isAutoLog()->isSelected();
    m_logginModel.renew(this)->loading(userName, password, automatic ? 1 : 0);
}

void OrderLoginGate::onClickRegiste()
{
    if (!m_form || !m_form->navigationController())
        return;
    auto* registration = new LoginViewController;
    // Has to be set before the push, because the screen chooses its mode when it is set up.
    registration->setJustRegister(true);
    registration->setTarget(m_form);
    m_form->navigationController()->pushViewController(registration, true);
}

void OrderLoginGate::onClickForgetPassword()
{
    if (!m_form || !m_form->navigationController())
        return;
    auto* recovery = new LoginForgetController;
    recovery->setTarget(m_form);
    recovery->setAutoLogin(true);
    m_form->navigationController()->pushViewController(recovery, true);
}

void OrderLoginGate::onClickScheduled()
{
    ViewControllerExt::hideIndicator(m_form);
    // Passes the gate with no sign-in and leaves the record untouched.
    m_isLoggine = true;
    loadViewData();
}

void OrderLoginGate::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    ViewControllerExt::hideIndicator(m_form);
    if (resultCode == MVTResult::Success) {
        m_isLoggine = true;
        loadViewData();
        if (m_orderLoginView)
            ViewExt::removeFromSuperview(m_orderLoginView);
        return;
    }
    // The panel stays for another try, so the form is dimmed again and the panel raised above the
    // dimming.
    ViewControllerExt::showIndicator(m_form);
    if (m_orderLoginView)
        m_orderLoginView->raise();
    ViewControllerExt::postAlertWithMessage(m_form, AccountModel::failureTextOf(data));
    // A refused sign-in also drops whatever record was stored before.
    SignInRecord::clear();
}

void OrderLoginGate::loadViewData()
{
    // Without a loader from the form this does nothing.
    if (m_loadViewData)
        m_loadViewData();
}
