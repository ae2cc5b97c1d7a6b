#include "core/promotion/PromotionViewController.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/net/HttpRequest.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

#include <QJsonDocument>

PromotionViewController::PromotionViewController(QObject* parent)
    : BaseViewController(parent)
{
}

PromotionViewController::~PromotionViewController()
{
    if (m_request)
        m_request->clearDelegatesAndCancel();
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
    if (m_identifier != 0)
        loadRules();
}

void PromotionViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    IndicatorView::stopShared();
    if (m_request)
        m_request->cancel();
}

void PromotionViewController::loadRules()
{
    // At most one request runs; the old one must not answer any more.
    if (m_request) {
        m_request->clearDelegatesAndCancel();
        m_request->deleteLater();
    }
    const QString url = AppConfig::host(QStringLiteral("interface"))
        + QStringLiteral("/Interface/GetDiscount.php?id=%1&").arg(m_identifier) + RequestAssist::defaultURLParameter();
    m_request = new HttpRequest(QUrl(url), this);
    connect(m_request, &HttpRequest::finished, this, &PromotionViewController::requestFinished);
    connect(m_request, &HttpRequest::failed, this, &PromotionViewController::requestFailed);
    m_request->startAsynchronous();
    IndicatorView::startSharedInView(view(), QStringLiteral("正在加载，请稍候..."));
}

QByteArray PromotionViewController::escapeReply(const QByteArray& reply)
{
    QByteArray result;
    result.reserve(reply.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : reply) {
        if (c == '\r')
            continue;
        if (inString && c == '\n') {
            result.append("[LEK]");
            escaped = false;
            continue;
        }
        result.append(c);
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    return result;
}

void PromotionViewController::requestFinished(HttpRequest* request)
{
    IndicatorView::stopShared();
    const QVariantMap root = QJsonDocument::fromJson(escapeReply(request->responseData())).toVariant().toMap();
    if (!DictionaryExt::boolForKey(root, QStringLiteral("success"))) {
        showError();
        return;
    }
    m_txvContent->setText(DictionaryExt::unescapeStringForKey(root, QStringLiteral("data")));
    const QString title = DictionaryExt::unescapeStringForKey(root, QStringLiteral("title"));
    if (!title.isEmpty())
        m_lblTitle->setText(title);
}

void PromotionViewController::requestFailed(HttpRequest* request)
{
    Q_UNUSED(request);
    IndicatorView::stopShared();
    showError();
}

void PromotionViewController::showError()
{
    (new UIAlertView(QString(), QStringLiteral("加载优惠信息失败，是否重试"), this, QStringLiteral("取消"),
         {QStringLiteral("重试")}))
        ->show();
}

void PromotionViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    Q_UNUSED(alertView);
    if (buttonIndex == 1)
        loadRules();
}
