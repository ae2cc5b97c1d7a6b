/*
 * Shows an activity's title and rules as read-only text. viewDidLoad builds the views and starts
 * the request if there is an identifier; the answer arrives in respondFromRequestCode, which fills
 * the views or raises an alert that can start the request again. One model is made on the first
 * load and reused for retries.
 */
#include "core/promotion/PromotionViewController.h"

#include "core/model/MVTResult.h"
#include "core/promotion/models/PromotionRulesModel.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

PromotionViewController::PromotionViewController(QObject* parent)
    : BaseViewController(parent)
{
}

PromotionViewController::~PromotionViewController()
{
    // The model is made with this object as its parent, and QObject deletes children only after
    // this destructor has run, so it is detached first to keep an answer from reaching a
    // half-destroyed delegate.
    if (m_rulesModel)
        m_rulesModel->clearDelegateAndCancel();
}

void PromotionViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("活动规则"));
    m_lblTitle = new UILabel(view());
    m_lblTitle->setGeometry(10, 10, 300, 44);
    m_lblTitle->setNumberOfLines(0);
    m_lblTitle->setFont(UIFont::boldSystemFontOfSize(16));
    m_lblTitle->setBackgroundColor(QColor());
    m_lblTitle->setText(m_overview);
    m_txvContent = new UITextView(view());
    m_txvContent->setGeometry(10, 60, 300, 340);
    m_txvContent->setEditable(false);
    m_txvContent->setFont(UIFont::systemFontOfSize(14));
    // Identifier and overview have to be set before this point, since their setters do not touch
    // the views.
    if (m_identifier != 0)
        loadRules();
}

void PromotionViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    IndicatorView::stopShared();
    // The model itself is kept, so a later loadRules() can use it again.
    if (m_rulesModel)
        m_rulesModel->cancel();
}

void PromotionViewController::loadRules()
{
    if (!m_rulesModel) {
        m_rulesModel = new PromotionRulesModel(this);
        m_rulesModel->setDelegate(this);
    }
    // At most one request runs; the old one answers no more.
    m_rulesModel->loadRules(m_identifier);
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
}

void PromotionViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    IndicatorView::stopShared();
    // A success from another model counts as a failure too, because the texts below are read from
    // m_rulesModel.
    if (resultCode != MVTResult::Success || data != m_rulesModel) {
        showError();
        return;
    }
    m_txvContent->setText(m_rulesModel->rules());
    // An empty title in the reply keeps the text already shown, at first the overview.
    if (!m_rulesModel->title().isEmpty())
        m_lblTitle->setText(m_rulesModel->title());
}

void PromotionViewController::showError()
{
    // A refusal too: the page has no words of the service's to show.
    FailureAlert::show(RequestFailure::failed(m_rulesModel, QStringLiteral("加载优惠信息失败，是否重试")),
        {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this);
}

void PromotionViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    if (buttonIndex == 1)
        loadRules();
}
