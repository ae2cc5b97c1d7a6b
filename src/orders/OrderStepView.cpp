/*
 * Builds the page of one order as a scrolling column and carries its payment through to a reload.
 * generateSubViews() makes the scroll view and the layout first, then each add method reads the
 * model and hands its block to that layout, so those methods rely on both being there. A press of
 * the header's pay button comes back to onPay(), which passes it to the pay entry; the outcome
 * returns through showCode(), and the closing of the payment popup through didHidden(). Depending
 * on the outcome, the page's maker is asked to update or to reload.
 */
#include "orders/OrderStepView.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/InsetsLabel.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"

#include <cmath>

namespace
{
constexpr int kDatePrefix = 16; // "yyyy-MM-dd HH:mm"
const QString kGps = QStringLiteral("GPS导航仪");

// A missing key, or a value with no text form, gives an empty text, so a line is still added for
// such an entry.
QString entryText(const QVariantMap& entry, const char* key)
{
    const QVariant value = entry.value(QLatin1String(key));
    return value.canConvert<QString>() ? value.toString() : QString();
}

// A day's rent or insurance and an extra's price are parts of the price: one may take
// something off.
SignedAmount entryAmount(const QVariantMap& entry, const char* key)
{
    return SignedAmount::read(entry.value(QLatin1String(key)));
}
} // namespace

OrderStepView::OrderStepView(VadedoOrderDetails* model, UINavigationController* navigationController, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_navigationController(navigationController)
{
    resize(kWidth, kHeight);
}

std::pair<QString, QString> OrderStepView::rentalDates(const QString& pickUp, const QString& dropOff)
{
    // Two 19-character texts are both cut to their first 16 characters. If one has 19 and the
    // other just 16, neither is cut, so the 19-character one keeps its seconds.
    if (pickUp.size() > kDatePrefix && dropOff.size() > kDatePrefix)
        return {pickUp.left(kDatePrefix), dropOff.left(kDatePrefix)};
    return {pickUp, dropOff};
}

void OrderStepView::generateSubViews()
{
    // A second call finds the scroll view and adds nothing. The model is held weakly, so it may
    // already be gone; past this check the add methods use it without asking again.
    if (!m_model || m_scrollView)
        return;
    auto* scrollView = new UIScrollView(this);
    scrollView->setGeometry(0, 0, kWidth, UIScreen::mainScreen()->isTallScreen() ? kTallHeight : kHeight);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(true);
    // The content starts with no height of its own; growContent() below runs last, when every
    // block is in.
    scrollView->setContentSize(QSizeF(kWidth, 0));
    // A view does not clip what reaches past it on the phone; here it would, so the page
    // takes the scroll view's height.
    ViewExt::setHeight(this, ViewExt::height(scrollView));
    // Stored before the blocks are made, since the add methods pass this member on to the layout.
    m_scrollView = scrollView;
    m_layout.emplace(scrollView, QStringLiteral(" "));

    OrderStepView_header* header = OrderStepView_header::loadFromNib();
    if (header) {
        header->fillFromModel(m_model);
        // The header runs its selector only while this target lives, which also covers the
        // captured page pointer. If the header could not be loaded, the page goes on without one,
        // hence the null checks on m_header further down.
        header->setTarget(this);
        header->setSelector([this] { onPay(); });
        m_header = header;
        m_layout->fillViewInScrollView(header, scrollView);
    }
    // The layout receives the blocks in the order of these calls, the pick-up store before the
    // return store.
    addRentalSummary();
    addNotice();
    addStore(true);
    addStore(false);
    addCarSection();
    addCustomerSection();
    addChargesSection();
    addExtraServicesSection();
    addStatusSection();
    OrderPageLayout::growContent(scrollView, 20);
}

void OrderStepView::addRentalSummary()
{
    RentalInfoView* summary = RentalInfoView::instanceFromNib();
    if (!summary)
        return;
    ViewExt::setOrigin(summary, QPointF(10, 10));
    // Date and time are separate fields of the model; they are joined by a space here so that
    // rentalDates() can judge the whole length.
    const auto [pickUp, dropOff] = rentalDates(
        m_model->pdStr() + QLatin1Char(' ') + m_model->ptStr(), m_model->ddStr() + QLatin1Char(' ') + m_model->dtStr());
    summary->setRentRegionSetRentSubRegionSetRentDateSetReturnRegionSetReturnSubRegionSetReturnDate(
        m_model->pcnStr(), QString(), pickUp, m_model->dcnStr(), QString(), dropOff);
    m_layout->fillViewInScrollView(summary, m_scrollView);
}

void OrderStepView::addNotice()
{
    const QString notice = m_model->zhiTipStr();
    if (notice.isEmpty())
        return;
    auto* label = new InsetsLabel;
    label->resize(300, 100);
    label->setInsets({5, 10, 5, 10});
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    const QFont font = UIFont::boldSystemFontOfSize(13);
    label->setFont(font);
    label->setTextColor(QColor::fromRgbF(1.0, 80 / 255.0, 0.2533));
    label->setBackgroundColor(QColor::fromRgbF(1.0, 252 / 255.0, 217 / 255.0));
    label->setText(notice);
    // The text is measured with the label's own font and wrapping, at 280 points: the 300 of the
    // label less 10 on either side. The 10 added to the height are the insets of 5 above and
    // below, so a measured 33.2 gives 34 + 10 = 44. Changing the insets means changing both
    // figures.
    const QSizeF needed = LabelExt::sizeWithFont(notice, font, QSizeF(280, 1000), UILineBreakModeCharacterWrap);
    ViewExt::setFrame(label, QRectF(10, 0, 300, std::ceil(needed.height()) + 10));
    m_layout->fillViewInScrollView(label, m_scrollView);
}

void OrderStepView::addStore(bool isRent)
{
    Takedropoff* store = Takedropoff::loadFromNib();
    if (!store)
        return;
    store->setNavigationController(m_navigationController);
    if (store->btnMap())
        store->btnMap()->setHidden(false);
    // One view serves both ends of the rental: this flag and the choices below must agree, taking
    // the pick-up fields when it is true and the return fields when it is false.
    store->setIsRent(isRent);
    store->setBaiduMap(true);
    const VadedoOrderDetails& m = *m_model;
    store->setCoorX(isRent ? m.piCoordx() : m.diCoordx());
    store->setCoorY(isRent ? m.piCoordy() : m.diCoordy());
    store->setCity(isRent ? m.pcnStr() : m.dcnStr());
    store->setAddress(isRent ? m.piAdd() : m.diAdd());
    // Both times go into one arg() call, which fills the places in a single pass, so a percent
    // sign in the first time is not taken for a place.
    store->setTime(QStringLiteral("营业时间:%1-%2").arg(isRent ? m.piOt() : m.diOt(), isRent ? m.piCt() : m.diCt()));
    store->setName(isRent ? m.piName() : m.diName());
    ViewExt::setX(store, 10);
    m_layout->fillViewInScrollView(store, m_scrollView);
}

void OrderStepView::addCarSection()
{
    const VadedoOrderDetails& m = *m_model;
    // The items are collected in a body of their own, and the finished body is handed over as a
    // section at the end. The other collapsible sections follow the same pattern.
    QWidget* body = OrderPageLayout::newBody();
    m_layout->addItem1WithTitle(QStringLiteral("车型"), m.cnStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("厢数"), m.crStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("排档"), m.cgStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("座位"), m.csStr() + QStringLiteral("座"), body);
    m_layout->addItem1WithTitle(QStringLiteral("租期"), QStringLiteral("%1天").arg(m.pdsInt()), body);
    m_layout->addItem1WithTitle(QStringLiteral("供应商"), m.pnStr(), body);
    m_layout->addSection(QStringLiteral("车型信息"), body);
}

void OrderStepView::addCustomerSection()
{
    const VadedoOrderDetails& m = *m_model;
    QWidget* body = OrderPageLayout::newBody();
    m_layout->addItem1WithTitle(QStringLiteral("姓名"), m.urnSrt() + m.urgSrt(), body);
    m_layout->addItem1WithTitle(QStringLiteral("证件类型"), m.ziPtStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("证件号"), m.ziPnStr(), body);
    // The licence number and the remark below are left out when empty; the other lines are shown
    // even without a value.
    if (!m.ziDnStr().isEmpty())
        m_layout->addItem1WithTitle(QStringLiteral("驾照号"), m.ziDnStr(), body);
    m_layout->addItem1WithTitle(QStringLiteral("电话"), m.urmSrt(), body);
    m_layout->addItem1WithTitle(QStringLiteral("E-Mail"), m.ziEmStr(), body);
    if (!m.remSrt().isEmpty())
        m_layout->addItem1WithTitle(QStringLiteral("备注"), m.remSrt(), body);
    m_layout->addSection(QStringLiteral("客户信息"), body);
}

void OrderStepView::addChargesSection()
{
    const VadedoOrderDetails& m = *m_model;
    auto* prices = new OrderDetail_PriceItem;
    // The last argument is 0 for the main lines of the list and 1 for the lines of single days
    // under them.
    prices->addWithTitle(QStringLiteral("租车费 (%1天)").arg(m.pdsInt()), m.trFloat(), 0);
    QList<QVariantMap> days;
    // An entry that is not a map becomes an empty one, so it still counts as a day, with an empty
    // date text and amounts read from a missing value.
    for (const QVariant& day : m.diAry())
        days.append(day.toMap());
    // One day whose insurance cannot be read leaves the whole sum unknown.
    SignedAmount insurance = Amount::fromFen(0);
    // The insurance is summed while the rent lines are added, because its total has to stand above
    // its own day lines, which need the second loop. Days of 30 and 40 give a line of 70 followed
    // by the two parts; with no days the sum stays zero.
    for (const QVariantMap& day : days) {
        prices->addWithTitle(entryText(day, "d"), entryAmount(day, "c"), 1);
        insurance = insurance + entryAmount(day, "i");
    }
    prices->addWithTitle(QStringLiteral("保险费"), insurance, 0);
    for (const QVariantMap& day : days)
        prices->addWithTitle(entryText(day, "d"), entryAmount(day, "i"), 1);
    prices->addWithTitle(QStringLiteral("手续费"), m.tsFloat(), 0);
    // No one-way fee to pay is a text line; one that cannot be read still waits to be confirmed.
    if (m.dccFloat().isCharged() || !m.dccFloat().isReadable())
        prices->addWithTitle(QStringLiteral("异地还车费"), m.dccFloat(), 0);
    else
        prices->addTitle(QStringLiteral("异地还车费"), QStringLiteral("免费"));
    // A limit of 200 reads "200公里"; zero or less means there is none. The overtime fee below
    // follows the same rule, with zero or less shown as free.
    prices->addTitle(QStringLiteral("里程限制"),
        m.tmInt() >= 1 ? QStringLiteral("%1公里").arg(m.tmInt()) : QStringLiteral("不限制"));
    prices->addTitle(
        QStringLiteral("超时费"), m.oInt() >= 1 ? QStringLiteral("%1元/小时").arg(m.oInt()) : QStringLiteral("免费"));
    // The unit follows a readable figure only; otherwise the text that figure() gives stands
    // alone.
    prices->addTitle(QStringLiteral("预授权"),
        m.fFloat().isReadable() ? m.fFloat().figure() + QStringLiteral("元") : m.fFloat().figure());

    QWidget* body = OrderPageLayout::newBody();
    ViewExt::addSubview(body, prices);
    ViewExt::setX(prices, 10);
    // The height is read after the last line has been added, as the list has its full size only
    // then; 10 points are left under it.
    ViewExt::setHeight(body, ViewExt::height(prices) + 10);
    m_layout->addSection(QStringLiteral("收费明细"), body);
}

void OrderStepView::addExtraServicesSection()
{
    const VadedoOrderDetails& m = *m_model;
    if (m.vasAry().isEmpty())
        return;
    auto* prices = new OrderDetail_PriceItem;
    for (const QVariant& value : m.vasAry()) {
        const QVariantMap entry = value.toMap();
        const QString name = entryText(entry, "n");
        const SignedAmount price = entryAmount(entry, "p");
        // The navigation device is charged by the day, so a price of 10 over 3 days gives 30, and
        // a negative number of days counts as zero in the product. Any other service is listed at
        // its price as it stands. The name has to match the constant exactly.
        if (name == kGps)
            prices->addWithTitle(
                QStringLiteral("%1 (%2天)").arg(name).arg(m.pdsInt()), price * std::max(0, m.pdsInt()), 0);
        else
            prices->addWithTitle(name, price, 0);
    }
    QWidget* body = OrderPageLayout::newBody(30);
    ViewExt::addSubview(body, prices);
    ViewExt::setX(prices, 10);
    // Replaces the starting height of 30 with what the list needs.
    ViewExt::setHeight(body, ViewExt::height(prices) + 10);
    m_layout->addSection(QStringLiteral("增值服务"), body);
}

void OrderStepView::addStatusSection()
{
    // The total sits ten points below the status: the body is high enough to show all of it.
    QWidget* body = OrderPageLayout::newBody(30);
    auto* status = new UILabel(body);
    status->setGeometry(10, 0, 150, 20);
    status->setText(m_model->stStr());
    status->setFont(UIFont::boldSystemFontOfSize(15));
    status->setNumberOfLines(10);
    status->setLineBreakMode(UILineBreakModeClip);
    status->setBackgroundColor(Qt::transparent);
    auto* paid = new UILabel(body);
    paid->setGeometry(160, 10, 150, 20);
    paid->setText(QStringLiteral("实付金额:") + m_model->tpInt().text());
    paid->setTextAlignment(UITextAlignmentRight);
    paid->setTextColor(QColor(255, 0, 0));
    paid->setFont(UIFont::boldSystemFontOfSize(17));
    // "实付金额:价格待确认" is wider than the label at this size: it is read whole in a smaller one.
    AmountLabel::showWhole(paid);
    paid->setBackgroundColor(Qt::transparent);
    m_layout->addSection(QStringLiteral("订单状态"), body);
}

void OrderStepView::onPay()
{
    // The button is passed along so that the pay entry can work on it; it is null when the header
    // was not loaded. The first callback receives the outcome code, the second runs when the popup
    // has gone.
    m_payEntry.onPay(
        this, m_model, m_header ? m_header->payBtn() : nullptr, [this](int code) { showCode(code); },
        [this] { didHidden(); });
}

void OrderStepView::showCode(int code)
{
    // The user is told of the outcome first, whatever the code. A paid order then updates the
    // page. For another code holdForLookUp() decides: if it returns true the order is loaded
    // again, if false the page stays as it is.
    OrderPayEntry::alertOutcome(code, OrderPayEntry::kSelfDrive);
    if (code == MVTPayAlipay::Paid) {
        refresh();
    } else if (m_payEntry.holdForLookUp(code, m_header ? m_header->payBtn() : nullptr)) {
        if (m_target && m_reloadAfterPayment)
            m_reloadAfterPayment();
    }
}

void OrderStepView::didHidden()
{
    // Makes the pay button usable again once the popup is gone. The header and its button are held
    // weakly, so both are checked.
    if (m_header && m_header->payBtn())
        m_header->payBtn()->setEnabled(true);
}

void OrderStepView::refresh()
{
    // The popup is hidden before the update, which may put a new page in place of this one;
    // nothing here is touched after that call. With the target gone, the popup is hidden and no
    // update runs.
    m_payEntry.hide();
    if (m_target && m_upDate)
        m_upDate();
}
