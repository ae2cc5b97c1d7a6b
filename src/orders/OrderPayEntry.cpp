/*
 * Opens the pay popup for an order, and turns the code a payment reports into a text and into the
 * decision whether to look the order up again. One popup is tracked at a time: onPay lets go of
 * the previous one before it shows the next. The page gets the code through its showCode callback
 * and can pass it to alertOutcome and holdForLookUp. onPay disables the pay button and nothing
 * here enables it again, so that is left to the page.
 */
#include "orders/OrderPayEntry.h"

#include "orders/models/MVTPayAlipay.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"

namespace
{
constexpr int kUnionSite = 4;
}

const OrderPayEntry::Wording OrderPayEntry::kSelfDrive
    = {QStringLiteral("与支付平台通信失败"), QStringLiteral("没有支付成功"), QStringLiteral("网络连接失败")};
const OrderPayEntry::Wording OrderPayEntry::kChauffeur
    = {QStringLiteral("与支付平台通信失败"), QStringLiteral("与支付平台通信失败"), QStringLiteral("网络不可用")};

MVTPayPopupView* OrderPayEntry::onPay(QObject* owner, const VadedoOrderDetails* model, UIButton* payBtn,
    std::function<void(int code)> showCode, std::function<void()> didHidden)
{
    // A null result means that nothing opened; the earlier popup and the button are then left as
    // they were.
    if (!model || !model->mayPayOnline())
        return nullptr;
    if (m_mvPay) {
        // The old popup may still be sliding; it goes once its slide has let go.
        m_mvPay->setDidPayFinished(nullptr);
        // Both callbacks are cleared before hide(), or the end of the old popup could run the
        // page's didHidden while the new popup is up.
        m_mvPay->setDidHidden(nullptr);
        m_mvPay->hide();
        m_mvPay->deleteLater();
    }
    auto* popup = new MVTPayPopupView(owner);
    m_mvPay = popup;
    popup->view();
    popup->setOrderNO(model->snStr());
    // A siInt() of 4 pays through "union", every other value through "www".
    popup->setOrderChannel(model->siInt() == kUnionSite ? QStringLiteral("union") : QStringLiteral("www"));
    popup->setAmounts(model->ziOpFloat(), model->ziSpFloat());
    // The callbacks may outlive the page, so they check this guard first and do nothing once the
    // owner is destroyed. A null owner silences them from the start.
    QPointer<QObject> guard = owner;
    popup->setDidPayFinished([guard, showCode = std::move(showCode)](int code) {
        if (guard && showCode)
            showCode(code);
    });
    popup->setDidHidden([guard, didHidden = std::move(didHidden)] {
        if (guard && didHidden)
            didHidden();
    });
    popup->show();
    if (payBtn)
        payBtn->setEnabled(false);
    return popup;
}

void OrderPayEntry::hide()
{
    if (m_mvPay)
        m_mvPay->hide();
}

QString OrderPayEntry::outcomeText(int code, const Wording& wording)
{
    // Just three codes depend on the page. NotConfirmed, for one, reads "没有支付成功" with kSelfDrive
    // but "与支付平台通信失败" with kChauffeur. An unlisted code reads as not paid.
    switch (code) {
    case MVTPayAlipay::Paid:
        return QStringLiteral("支付成功");
    case MVTPayAlipay::NoPayApp:
        return QStringLiteral("没有安装支付宝客户端");
    case MVTPayAlipay::UnusableData:
        return QStringLiteral("支付请求错误");
    case MVTPayAlipay::SignRefused:
        return wording.signRefused;
    case MVTPayAlipay::NotConfirmed:
        return wording.notConfirmed;
    case MVTPayAlipay::TransferFailed:
        return wording.transferFailed;
    case MVTPayAlipay::OutcomeUnknown:
        return QStringLiteral("支付结果确认中，请稍后在订单中查看");
    default:
        return QStringLiteral("没有支付成功");
    }
}

void OrderPayEntry::alertOutcome(int code, const Wording& wording)
{
    (new UIAlertView(QString(), outcomeText(code, wording), nullptr, QStringLiteral("好")))->show();
}

bool OrderPayEntry::mayHavePaid(int code)
{
    return code == MVTPayAlipay::NotConfirmed || code == MVTPayAlipay::TransferFailed
        || code == MVTPayAlipay::OutcomeUnknown;
}

bool OrderPayEntry::holdForLookUp(int code, UIButton* payBtn)
{
    // For other codes the popup stays open and the button is untouched; telling the user is up to
    // the caller.
    if (!mayHavePaid(code))
        return false;
    // NotConfirmed and TransferFailed only close the popup; OutcomeUnknown also takes the button
    // away.
    hide();
    // Paying again before the service has told what became of this payment could pay twice.
    if (code == MVTPayAlipay::OutcomeUnknown && payBtn)
        payBtn->setHidden(true);
    return true;
}
