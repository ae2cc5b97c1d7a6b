/*
 * Runs sign-in and registration from one page, with a segmented control choosing which form shows.
 * Each form checks or collects its own input and calls back here; the handler copies the texts
 * into members, closes the keyboard, shows the shared indicator and starts the matching model.
 * Both models answer through respondFromRequestCode, which tells them apart by request code and
 * pushes the next screen. The copies matter because the answer comes later, when the fields may
 * hold something else.
 */
#include "account/LoggingViewController.h"

#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

LoggingViewController::LoggingViewController(QObject* parent)
    : UIViewController(parent)
{
}

void LoggingViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    QWidget* page = view();
    ViewExt::setBackgroundColor(page, AppPalette::pageGrey());
    ViewControllerExt::navBackButton(this);
    m_newregView = new NewRegister;
    m_newregView->setTarget(this);
    m_newregView->setSelectRegister([this] { onRegister(); });
    ViewExt::addSubview(page, m_newregView);
    // m_isFrom is read just once, here, so it must be set before the view loads. With 50 or 100
    // the method returns early and m_segment and m_logView stay null.
    if (m_isFrom == 50 || m_isFrom == 100) {
        ViewControllerExt::setTitle(this, QStringLiteral("注册"));
        ViewExt::setOrigin(m_newregView, QPointF(0, 40));
        return;
    }
    ViewControllerExt::setTitle(this, QStringLiteral("登陆/注册"));
    m_segment = new UISegmentedControl({QStringLiteral("登陆"), QStringLiteral("注册")});
    ViewExt::setFrame(m_segment, QRectF(95, 20, 120, 30));
    m_segment->setSelectedSegmentIndex(0);
    m_segment->addTarget(
        this, [this](UIControl*) { segmentChanged(); }, UIControl::ValueChanged);
    ViewExt::addSubview(page, m_segment);
    ViewExt::setOrigin(m_newregView, QPointF(0, 70));
    m_logView = new LoggingView;
    m_logView->setTarget(this);
    m_logView->setSelectLog([this] { logginSucess(); });
    m_logView->setSelectForget([this] { logForget(); });
    ViewExt::setFrame(m_logView, QRectF(0, 40, 320, 400));
    ViewExt::addSubview(page, m_logView);
    // The index was set before the handler was attached, so the first state is applied by hand;
    // without this call both forms would show at once.
    segmentChanged();
}

void LoggingViewController::segmentChanged()
{
    // No segmented control counts as sign-in, which hides the registration form. The
    // registration-only page returns from viewDidLoad before this is called.
    const bool signIn = !m_segment || m_segment->selectedSegmentIndex() == 0;
    if (m_logView)
        m_logView->setHidden(!signIn);
    if (m_newregView)
        m_newregView->setHidden(signIn);
}

void LoggingViewController::endEditing()
{
    const QList<UITextField*> fields = view()->findChildren<UITextField*>();
    for (UITextField* field : fields)
        field->resignFirstResponder();
}

// Starts the sign-in rather than reporting its success: it is the action LoggingView calls once
// both fields are filled in. m_isSele keeps the box as "YES" or "NO", while the model gets 1 or 0
// from the button itself.
void LoggingViewController::logginSucess()
{
    m_logPhone = m_logView->phoneTextField()->text();
    m_logPassWord = m_logView->passworkTextField()->text();
    m_isSele = m_logView->isSelect();
    endEditing();
    IndicatorView::startSharedInView(view(), QStringLiteral("正在登录，请稍候..."));
    m_logginModel.renew(this)->loading(m_logPhone, m_logPassWord, m_logView->selBtn()->isSelected() ? 1 : 0);
}

void LoggingViewController::onRegister()
{
    m_registerPhone = m_newregView->phoneTextField()->text();
    m_registerPassWord = m_newregView->passworkTextField()->text();
    m_registerPass1Word = m_newregView->passwork1TextField()->text();
    endEditing();
    IndicatorView::startSharedInView(view(), QStringLiteral("正在注册，请稍候..."));
    m_registerModel.renew(this)->loading(m_registerPhone, m_registerPassWord, m_registerPass1Word);
}

void LoggingViewController::logForget()
{
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(new LoginForgetController, true);
}

// The indicator is stopped before any branch, so no outcome leaves it on the page. A code other
// than Login::kRequestCode is taken as the registration's.
void LoggingViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    IndicatorView::stopShared();
    const bool signIn = requestCode == Login::kRequestCode;
    if (resultCode != MVTResult::Success) {
        ViewControllerExt::alertTitle(
            this, signIn ? QStringLiteral("登陆失败") : QStringLiteral("注册失败"), AccountModel::failureTextOf(data));
        // Only a failed sign-in clears the record; a failed registration leaves it as it was.
        if (signIn)
            SignInRecord::clear();
        return;
    }
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (signIn) {
        auto* menu = new UserMessageController;
        menu->setUserName(m_logPhone);
        navigation->pushViewController(menu, true);
    } else {
        auto* activation = new ActiveViewController;
        activation->setPhone(m_registerPhone);
        navigation->pushViewController(activation, true);
    }
}
