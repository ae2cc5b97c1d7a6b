/*
 * Shows one order as a scrolling page of titled sections below a header with the pay button, and
 * handles its loading, payment and cancellation. respondFromRequestCode sorts the answers and,
 * when the record has loaded, has generateSubViews rebuild the page from it. The sections are
 * appended through m_layout, which exists only while a page stands, so the add methods depend on
 * generateSubViews having set it up. A payment runs through m_payEntry, and its outcome comes back
 * to showCode, which may load the record again.
 */
#include "orders/VadedoOrderDetailsViewController.h"

#include "core/model/MVTResult.h"
#include "core/model/RequestFailure.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"

namespace
{
// "取消" comes first with index 0, so the retry button is 1.
constexpr int kVadedoOrderDetailsViewControllerRetryButton = 1;
}

const QString VadedoOrderDetailsViewController::kServicePhoneKey = QStringLiteral("service.telephone");

VadedoOrderDetailsViewController::VadedoOrderDetailsViewController(QObject* parent)
    : OrderDetailsScreen(parent)
{
}

void VadedoOrderDetailsViewController::viewDidLoad()
{
    OrderDetailsScreen::viewDidLoad();
    IndicatorView::startSharedInView(view(), kLoadingText);
    setUpNavigation();
    detailsLoding();
}

// Makes the record before loading it. refresh and a confirmed cancellation call loadRecord alone,
// as the record is already there.
void VadedoOrderDetailsViewController::detailsLoding()
{
    makeRecord();
    loadRecord();
}

void VadedoOrderDetailsViewController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    IndicatorView::stopShared();
    const bool quiet = takeQuietReload(data);
    // When this returns true the answer has been dealt with, and no branch below may add an alert
    // of its own.
    if (reloadAfterUnknownCancellation(data, resultCode))
        return;
    // Only the record's own answer can settle a cancellation whose outcome was unknown; the answer
    // to a cancellation is left out.
    if (data == detaModel())
        settleUnknownCancellation(resultCode);
    if (requestCode == Top1OrderCancelModel::kCancelledCode) {
        // The code counts only together with a success; with another result the page stays as it
        // is.
        if (resultCode != MVTResult::Success)
            return;
        removePage();
        loadRecord();
    } else if (resultCode == MVTResult::Success) {
        hideLoadFailure();
        generateSubViews();
    } else if (quiet) {
        // The page shown still holds; the failed look behind it says nothing new.
    } else if (isCancellation(data) && resultCode != MVTResult::Refused) {
        // Never sent (a lost answer was taken above): the order is as shown and may be
        // cancelled again, and "重试" is the cancellation again, not a reload.
        enableCancelForRecord();
        retryCancellation();
    } else {
        if (isCancellation(data)) {
            // Refused: the order stands and may be cancelled again at once, whatever the look
            // behind the alert finds; the page then shows it as it now stands.
            enableCancelForRecord();
            reloadQuietly();
        } else {
            showLoadFailure(reportText(data));
        }
        // A cancellation gets into this branch only when refused, so it ends in the first alert
        // and retry() is left to the record. A refused record is reported without an offer to try
        // again.
        if (resultCode == MVTResult::Refused)
            (new UIAlertView(QString(), reportText(data), nullptr, QStringLiteral("好")))->show();
        else
            retry();
    }
}

void VadedoOrderDetailsViewController::retryLoad()
{
    detailsLoding();
}

// The header lies in the scroll view and the layout was built on it, so all three are dropped
// together. The payment callbacks check the header for null because they can run while no page
// stands.
void VadedoOrderDetailsViewController::removePage()
{
    takeAway(m_scrollView);
    m_scrollView = nullptr;
    m_aHeaderView = nullptr;
    m_layout.reset();
}

void VadedoOrderDetailsViewController::generateSubViews()
{
    enableCancelForRecord();
    // Clears the former page, if there is one, so that a reload does not stack a second scroll
    // view on the first.
    removePage();
    auto* scrollView = new UIScrollView;
    scrollView->setGeometry(0, 0, 320, UIScreen::mainScreen()->isTallScreen() ? 503 : 415);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(true);
    scrollView->setContentSize(QSizeF(320, 0));
    ViewExt::addSubview(view(), scrollView);
    m_scrollView = scrollView;
    m_layout.emplace(scrollView, QString());

    // If the interface file yields no header, the sections still follow, but the page has no pay
    // button.
    if (DaijiaOrderStepView_header* header = DaijiaOrderStepView_header::loadFromNib()) {
        header->setTarget(this);
        header->setSelector([this] { onPay(); });
        header->fillFromModel(detaModel());
        // Looked at only after fillFromModel, so the outline follows the state the button has for
        // this order.
        if (header->payBtn() && !header->payBtn()->isHidden())
            ViewExt::stroke(header->payBtn());
        m_aHeaderView = header;
        m_layout->fillViewInScrollView(header, scrollView);
    }
    addTripSection();
    addPeopleSection();
    addCarSection();
    addQuoteSection();
    addPlanSection();
    addServicePhoneSection();
}

// Leaves the row out when the value is empty. Rows that should stand even when empty, such as the
// user's name, go to m_layout directly. m_layout is not checked here and must be set.
void VadedoOrderDetailsViewController::addRowIfSet(const QString& title, const QString& value, QWidget* body) const
{
    if (!value.isEmpty())
        m_layout->addItem1WithTitle(title, value, body);
}

void VadedoOrderDetailsViewController::addTripSection()
{
    const VadedoOrderDetails& m = *detaModel();
    QWidget* body = OrderPageLayout::newBody();
    addRowIfSet(QStringLiteral("上车城市"), m.pcnStr(), body);
    addRowIfSet(QStringLiteral("上车地区"), m.pdnStr(), body);
    addRowIfSet(QStringLiteral("上车机场"), m.panStr(), body);
    addRowIfSet(QStringLiteral("下车城市"), m.dcnStr(), body);
    addRowIfSet(QStringLiteral("下车地区"), m.ddnStr(), body);
    addRowIfSet(QStringLiteral("下车机场"), m.danStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("用车日期"), QStringLiteral("%1-%2").arg(m.pdStr(), m.ptStr()), body);
    // A number has no empty state, so anything below 1 counts as not given: 0 adds no row, 3 adds
    // "3".
    if (m.pdsInt() >= 1)
        m_layout->addItem1WithTitle(QStringLiteral("租期"), QString::number(m.pdsInt()), body);
    m_layout->addSection(QStringLiteral("用车信息"), body);
}

void VadedoOrderDetailsViewController::addPeopleSection()
{
    const VadedoOrderDetails& m = *detaModel();
    QWidget* body = OrderPageLayout::newBody();
    addRowIfSet(QStringLiteral("付款人姓名"), m.prnSrt(), body);
    addRowIfSet(QStringLiteral("付款人手机"), m.prmSrt(), body);
    addRowIfSet(QStringLiteral("付款人性别"), m.prgSrt(), body);
    m_layout->addItem1WithTitle(QStringLiteral("用车人姓名"), m.urnSrt(), body);
    m_layout->addItem1WithTitle(QStringLiteral("用车人手机"), m.urmSrt(), body);
    m_layout->addItem1WithTitle(QStringLiteral("用车人性别"), m.urgSrt(), body);
    addRowIfSet(QStringLiteral("用车人数"), m.pcSrt(), body);
    addRowIfSet(QStringLiteral("行李数"), m.lcSrt(), body);
    addRowIfSet(QStringLiteral("发票抬头"), m.ihSrt(), body);
    addRowIfSet(QStringLiteral("发票地址"), m.isaSrt(), body);
    addRowIfSet(QStringLiteral("上车地址"), m.paSrt(), body);
    addRowIfSet(QStringLiteral("下车地址"), m.daSrt(), body);
    // The literal text "(null)" is not empty, so addRowIfSet alone would print it on the page.
    if (m.pbcStr() != QStringLiteral("(null)"))
        addRowIfSet(QStringLiteral("接机牌"), m.pbcStr(), body);
    addRowIfSet(QStringLiteral("航班号"), m.fnStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("邮箱"), m.emSrt(), body);
    addRowIfSet(QStringLiteral("其他备注"), m.remSrt(), body);
    m_layout->addSection(QStringLiteral("个人信息"), body);
}

void VadedoOrderDetailsViewController::addCarSection()
{
    const VadedoOrderDetails& m = *detaModel();
    QWidget* body = OrderPageLayout::newBody();
    m_layout->addItem1WithTitle(QStringLiteral("车型名称"), m.myStr() + m.cnStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("品牌名称"), m.bnStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("车厢数"), m.crStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("排量"), m.dcStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("座位数"), m.csStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("排挡"), m.cgStr(), body);
    m_layout->addSection(QStringLiteral("车型信息"), body);
}

void VadedoOrderDetailsViewController::addQuoteSection()
{
    const VadedoOrderDetails& m = *detaModel();
    QWidget* body = OrderPageLayout::newBody();
    addRowIfSet(QStringLiteral("服务费包含"), m.fee(), body);
    // Each row is a title, a number and a unit text whose %1 takes the number: 8 with the first
    // unit reads "8小时/天". The strings are narrow literals, hence the fromUtf8 below.
    const struct {
        const char* title;
        int value;
        const char* unit;
    } counts[] = {
        {"可用小时", m.lhInt(), "%1小时/天"},
        {"可用公里", m.tmInt(), "%1公里/天"},
        {"超时费", m.oInt(), "%1元/小时"},
        {"超公里费", m.eInt(), "%1元/公里"},
    };
    for (const auto& count : counts) {
        // As with the rental days, a value below 1 adds no row, so a fee of 0 is not listed.
        if (count.value >= 1)
            m_layout->addItem1WithTitle(
                QString::fromUtf8(count.title), QString::fromUtf8(count.unit).arg(count.value), body);
    }
    m_layout->addItem1WithTitle(QStringLiteral("租车公司"), m.pnStr(), body);
    m_layout->addSection(QStringLiteral("详细报价"), body);
}

void VadedoOrderDetailsViewController::addPlanSection()
{
    const QVariantList plan = detaModel()->diAry();
    // An order without a plan gets no section at all, rather than a title over an empty body.
    if (plan.isEmpty())
        return;
    QWidget* body = OrderPageLayout::newBody();
    for (const QVariant& value : plan) {
        // A value that is not a map turns into an empty one, and its row then has neither title
        // nor text.
        const QVariantMap entry = value.toMap();
        m_layout->addItem1WithTitle(
            entry.value(QStringLiteral("d")).toString(), entry.value(QStringLiteral("rm")).toString(), body);
        // Only the key's presence counts, not its value: an entry with "dbs" set to false still
        // gets the row.
        if (entry.contains(QStringLiteral("dbs")))
            m_layout->addItem1WithTitle(QStringLiteral("在外过夜"), QStringLiteral("是的"), body);
    }
    m_layout->addSection(QStringLiteral("行程计划"), body);
}

void VadedoOrderDetailsViewController::addServicePhoneSection()
{
    QWidget* body = OrderPageLayout::newBody(40);
    ViewExt::setWidth(body, 325);
    auto* label = new UILabel(body);
    label->setGeometry(10, 2, 300, 30);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(Qt::black);
    label->setText(QStringLiteral("[Movanta客服电话]:") + AppConfig::value(kServicePhoneKey));
    m_layout->addSection(QStringLiteral("客服电话"), body);
}

// The callbacks go through this controller and look the button up again when they run, because a
// reload in the meantime replaces the header and its button.
void VadedoOrderDetailsViewController::onPay()
{
    m_payEntry.onPay(
        this, detaModel(), m_aHeaderView ? m_aHeaderView->payBtn() : nullptr, [this](int code) { showCode(code); },
        [this] { diddHidden(); });
}

void VadedoOrderDetailsViewController::showCode(int code)
{
    // The outcome is told first, for each code, before the page is taken away or reloaded.
    OrderPayEntry::alertOutcome(code, OrderPayEntry::kChauffeur);
    if (code == MVTPayAlipay::Paid) {
        refresh();
    } else if (m_payEntry.holdForLookUp(code, m_aHeaderView ? m_aHeaderView->payBtn() : nullptr)) {
        reloadAfterPayment();
    }
}

void VadedoOrderDetailsViewController::diddHidden()
{
    if (m_aHeaderView && m_aHeaderView->payBtn())
        m_aHeaderView->payBtn()->setEnabled(true);
}

void VadedoOrderDetailsViewController::refresh()
{
    // The page goes before the load starts, so its pay button cannot be pressed for an order that
    // has just been paid.
    removePage();
    loadRecord();
    m_payEntry.hide();
}

void VadedoOrderDetailsViewController::retry()
{
    // A record never sent for want of TLS has nothing to ask again, nor a "取消" to answer.
    const RequestFailure failure = RequestFailure::failed(detaModel(), QStringLiteral("加载订单详情失败了，是否重试?"));
    // Tag 0 matches nothing in alertViewClickedButtonAtIndex, so closing an alert that offers no
    // retry starts no load and shows no second alert.
    FailureAlert::show(failure, {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, this,
        failure.canRetry() ? kRetryAlertTag : 0);
}

void VadedoOrderDetailsViewController::retryCancellation()
{
    // The failure is read from the cancellation's model, not from the record. The separate tag
    // makes "重试" send the cancellation again, where kRetryAlertTag would load the order.
    FailureAlert::show(RequestFailure::failed(orderCancel(), FailureAlert::kNetworkMessage),
        {.title = QStringLiteral("取消订单失败"), .network = false, .retry = true, .cancel = QStringLiteral("取消")},
        this, kCancelRetryAlertTag);
}

void VadedoOrderDetailsViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Handled apart from a failed load: declining here ends quietly and the order stays on the
    // page.
    if (alertView->tag() == kCancelRetryAlertTag) {
        if (buttonIndex == kVadedoOrderDetailsViewControllerRetryButton)
            resendCancellation();
        return;
    }
    if (alertView->tag() != kRetryAlertTag)
        return;
    // Declining the reload brings a last notice. It has no delegate, so closing it does not come
    // back here.
    if (buttonIndex == kVadedoOrderDetailsViewControllerRetryButton)
        detailsLoding();
    else
        (new UIAlertView(QString(), QStringLiteral("加载失败，请检查网络是否可用"), nullptr, QStringLiteral("好")))
            ->show();
}
