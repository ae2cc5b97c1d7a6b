#include "selfdrive_booking/VelmoraOrderController.h"

#include "account/OrderLoginGate.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/foundation/EnteredText.h"
#include "core/model/MVTResult.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/CaptionView.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "platform/system/BeijingTime.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/SelfDriveOrderMatch.h"
#include "selfdrive_booking/models/VelmoraCheckPrice.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QUrl>
#include <QVersionNumber>

namespace
{
constexpr int kServiceType = 3;
constexpr int kCreditCardDays = 60;
constexpr qreal kContentTail = 20;
const UIEdgeInsets kRowInsets{10, 10, 0, 0};
const UIEdgeInsets kTipInsets{5, 10, 0, 0};
const QColor kImportantColor(255, 80, 65);
const QColor kImportantBackground(255, 252, 217);
const QColor kTipColor(109, 109, 109);

// "\n1.a\n\n2.b\n": each text on its own numbered line.
QString numbered(const QStringList& texts)
{
    QString joined;
    for (int i = 0; i < texts.size(); ++i)
        joined += QStringLiteral("\n%1.%2\n").arg(i + 1).arg(texts.at(i));
    return joined;
}

bool sameStore(const std::shared_ptr<ShopInfo>& a, const std::shared_ptr<ShopInfo>& b)
{
    if (!a || !b)
        return a == b;
    return a->shopID() == b->shopID();
}

QList<PayItem*> living(const QList<QPointer<PayItem>>& rows)
{
    QList<PayItem*> items;
    for (const QPointer<PayItem>& item : rows) {
        if (item)
            items.append(item);
    }
    return items;
}

QString storeID(const std::shared_ptr<ShopInfo>& store)
{
    return store ? store->shopID() : QString();
}
} // namespace

VelmoraOrderController::VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
    , m_setter(new VelmoraPaySetting(this))
    , m_checker(new VelmoraCheckPrice(this))
    , m_submitter(new VelmoraSubmitter(this))
    , m_outcome(new SubmissionOutcome(this, this))
    , m_gate(new OrderLoginGate(this))
{
    m_outcome->setHandOff([this](const QString& orderNo) { handOff(orderNo); });
    m_gate->setLoadViewData([this] { loadViewData(); });
    if (details)
        initStores();
    initChecker();
    initSetter();
    initSubmitter();
}

VelmoraOrderController::~VelmoraOrderController()
{
    ViewControllerExt::hideIndicator(this);
    MVTBuffer::sharedBuffer()->removeObjectForKey(VelmoraOrder_InputEntry::bufferKey());
    if (VelmoraOrder_Input* view = input())
        view->setKeyboardHelperDelegate(nullptr);
    for (MVTModel* model :
        {static_cast<MVTModel*>(m_setter), static_cast<MVTModel*>(m_checker), static_cast<MVTModel*>(m_submitter)})
        model->clearDelegateAndCancel();
    clearPayMethodCallbacks();
}

void VelmoraOrderController::initChecker()
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    m_checker->setRequestCode(kCheckCode);
    m_checker->setServiceType(kServiceType);
    if (quote) {
        m_checker->setSupplierID(quote->suppplierID());
        m_checker->setSelfDriveID(quote->selfDriveID());
        m_checker->setVelmoraID(quote->velmoraID());
        m_checker->setCarID(quote->carID());
    }
    if (orderDetails()) {
        m_checker->setRentDate(orderDetails()->rentDate());
        m_checker->setReturnDate(orderDetails()->returnDate());
    }
}

void VelmoraOrderController::initSetter()
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    m_setter->setRequestCode(kSettingCode);
    m_setter->setServiceType(kServiceType);
    if (quote) {
        m_setter->setSupplierID(quote->suppplierID());
        m_setter->parameters().insert(QStringLiteral("car"), QString::number(quote->carID()));
    }
    if (orderDetails()) {
        m_setter->setLease(orderDetails()->days());
        m_setter->setRentDate(orderDetails()->rentDate());
        m_setter->setReturnDate(orderDetails()->returnDate());
    }
}

void VelmoraOrderController::initSubmitter()
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    m_submitter->setRequestCode(kSubmitCode);
    m_submitter->setServiceType(kServiceType);
    if (quote) {
        m_submitter->setVelmoraID(quote->velmoraID());
        m_submitter->setSupplierID(quote->suppplierID());
        m_submitter->setSelfDriveID(quote->selfDriveID());
    }
    if (orderDetails()) {
        m_submitter->setRentDate(orderDetails()->rentDate());
        m_submitter->setReturnDate(orderDetails()->returnDate());
    }
}

Login* VelmoraOrderController::logginModel() const
{
    return m_gate->logginModel();
}

OrderLoginView* VelmoraOrderController::orderLoginView()
{
    return m_gate->orderLoginView();
}

bool VelmoraOrderController::isLoggine() const
{
    return m_gate->isLoggine();
}

bool VelmoraOrderController::shouldShowLoginView() const
{
    return m_gate->shouldShowLoginView();
}

QList<PayItem*> VelmoraOrderController::vasItems() const
{
    return living(m_vasItems);
}

QList<PayItem*> VelmoraOrderController::spareItems() const
{
    return living(m_spareItems);
}

PayItem* VelmoraOrderController::invoiceItem() const
{
    return m_invoiceItem;
}

VelmoraPayMethods* VelmoraOrderController::payMethods()
{
    if (!m_payMethods)
        m_payMethods = new VelmoraPayMethods(this);
    return m_payMethods;
}

QString VelmoraOrderController::obtainCarPictureURL() const
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    const QString address = quote ? quote->carPictrueURL() + QStringLiteral("_90.jpg") : QString();
    // The quote names the address; only web pictures are fetched.
    const QString scheme = QUrl(address).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? address : QString();
}

void VelmoraOrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    m_setter->setDelegate(this);
    m_checker->setDelegate(this);
    m_submitter->setDelegate(this);
}

void VelmoraOrderController::viewDidAppear(bool animated)
{
    OrderFormController::viewDidAppear(animated);
    m_gate->formDidAppear();
}

void VelmoraOrderController::loadViewData()
{
    if (!isLoggine())
        return;
    if (m_setter->success())
        genSubViews();
    else
        loadSetting();
}

void VelmoraOrderController::putStoreIDs()
{
    QVariantMap& parameters = m_setter->parameters();
    const std::pair<const char*, std::shared_ptr<ShopInfo>> pairs[] = {{"ri", rentStore()}, {"rei", returnStore()}};
    for (const auto& [key, store] : pairs) {
        if (store)
            parameters.insert(QString::fromLatin1(key), store->shopID());
        else
            parameters.remove(QString::fromLatin1(key));
    }
}

void VelmoraOrderController::loadSetting()
{
    m_setter->setRequestCode(kSettingCode);
    putStoreIDs();
    hideBottom();
    ViewControllerExt::showIndicator(this);
    m_setter->load();
}

void VelmoraOrderController::refreshSetting()
{
    m_setter->setRequestCode(kRefreshCode);
    putStoreIDs();
    ViewControllerExt::showIndicator(this);
    m_setter->load();
}

void VelmoraOrderController::doCheckPrice()
{
    m_checker->setRentStoreID(storeID(rentStore()));
    m_checker->setReturnStoreID(storeID(returnStore()));
    m_checker->setRequestPrice(m_price.booked().value_or(Amount()));
    m_price.checkSent();
    hideBottom();
    ViewControllerExt::showIndicator(this);
    m_checker->load();
}

bool VelmoraOrderController::validateString(const QString& text)
{
    return !text.isEmpty();
}

bool VelmoraOrderController::validateOutdate(const QDateTime& date, const QDateTime& sinceDate, int days)
{
    if (!date.isValid() || !sinceDate.isValid()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("非常抱歉"), QStringLiteral("程序无法处理的异常"));
        return false;
    }
    return sinceDate.secsTo(date) >= qint64(days) * 86400;
}

bool VelmoraOrderController::validatePapersOutdate() const
{
    const QString value = input() ? input()->obtainIDOutdate() : QString();
    return value.isNull() || value == QLatin1String("1");
}

bool VelmoraOrderController::validateDriverLicenseOutdate() const
{
    const QString value = input() ? input()->obtainDriversLicenseOutdate() : QString();
    return value.isNull() || value == QLatin1String("1");
}

bool VelmoraOrderController::validateCreditCardOutdate()
{
    // "M" reads the month with or without its leading zero.
    const QDateTime card = BeijingTime::read(
        QStringLiteral("%1-%2").arg(m_submitter->creditCardOutYear(), m_submitter->creditCardOutMonth()),
        QStringLiteral("yyyy-M"));
    const QDateTime returnDate = BeijingTime::read(
        orderDetails() ? orderDetails()->returnDate() : QString(), QStringLiteral("yyyy-MM-dd HH:mm"));
    return validateOutdate(card, returnDate, kCreditCardDays);
}

bool VelmoraOrderController::validateVasTextField()
{
    for (const auto& vas : m_setter->vases()) {
        if (vas->value() == 0 || vas->type() != QLatin1String("text") || !vas->text().isEmpty())
            continue;
        alertShowWithTitle(vas->name(), vas->tip1(), QStringLiteral("好"), QString(), kMessageTag);
        return false;
    }
    return true;
}

bool VelmoraOrderController::validateForm()
{
    updateSubmitterFields();
    const std::pair<QString, const char*> required[] = {
        // A saved driver of an unknown kind leaves none chosen: the platform books none without.
        {m_submitter->papersType(), "请选择证件类型"},
        {m_submitter->papersNo(), "请输入证件号码"},
        {m_submitter->driverLicenseNo(), "请输入驾照号码"},
        {m_submitter->driverName(), "请输入您的姓名"},
        {m_submitter->driverPhone(), "请输入您的手机号码"},
        {m_submitter->driverEmail(), "请输入您的邮箱"},
    };
    for (const auto& [text, message] : required) {
        if (!validateString(text)) {
            alertShowMessage(QString::fromUtf8(message));
            return false;
        }
    }
    if (!validatePapersOutdate()) {
        alertShowMessage(QStringLiteral("证件有效期低于还车日30日内不能提车"));
        return false;
    }
    if (!validateDriverLicenseOutdate()) {
        alertShowMessage(QStringLiteral("驾驶证领证时间须6个月以上，有效期低于还车日30日内不能提车"));
        return false;
    }
    // The card month and the household are the renter's answers: none is made up for them.
    if (m_setter->shouldUseCreditCard() && m_submitter->creditCardOutYear().isEmpty()) {
        alertShowMessage(QStringLiteral("请选择信用卡有效期"));
        return false;
    }
    if (m_setter->shouldUseCreditCard() && !validateCreditCardOutdate()) {
        alertShowMessage(QStringLiteral("信用卡有效期需在还车日60日之后"));
        return false;
    }
    if (input() && input()->isHouseholdAsked() && m_submitter->household().isEmpty()) {
        alertShowMessage(QStringLiteral("请回答“%1”").arg(input()->lblHousehold->text()));
        return false;
    }
    if (!validateVasTextField())
        return false;
    if (m_isInvoiceSelected && !validateString(m_invoiceHeader)) {
        alertShowMessage(QStringLiteral("请填写发票抬头"));
        return false;
    }
    // The order's texts and its cancelling by telephone go to this number: it must be one.
    if (!EnteredText::isMobileNumber(m_submitter->driverPhone())) {
        alertShowMessage(QStringLiteral("请填写正确的手机号码"));
        return false;
    }
    return true;
}

void VelmoraOrderController::updateSubmitterFields()
{
    VelmoraSubmitter& order = *m_submitter;
    order.setRequestPrice(m_price.booked().value_or(Amount()));
    order.setRentStoreID(storeID(rentStore()));
    order.setReturnStoreID(storeID(returnStore()));
    if (const VelmoraOrder_Input* view = input()) {
        order.setDriverSex(view->obtainSex());
        order.setPapersType(view->obtainIDKind());
        order.setPapersNo(view->obtainIDNumber());
        order.setPapersOutdate(view->obtainIDOutdate());
        order.setDriverLicenseNo(view->obtainDriversLicenseNumber());
        order.setDriverLicenseOutdate(view->obtainDriversLicenseOutdate());
        order.setDriverName(view->obtainName());
        order.setDriverPhone(view->obtainPhoneNumber());
        order.setDriverEmail(view->obtainEmail());
        order.setNote(view->obtainNote());
        order.setHousehold(view->obtainHousrhold());
    }
    order.setVases(obtainVasesParam());
    order.setSpareText(m_setter->textForSpare());
    order.setSpareKey(m_setter->keyForSpare());
    const bool card = m_setter->shouldUseCreditCard() && input();
    order.setCreditCardOutMonth(card ? input()->obtainCreditCardOutMonth() : QString(""));
    order.setCreditCardOutYear(card ? input()->obtainCreditCardOutYear() : QString(""));
    order.setInvoiceHeader(m_isInvoiceSelected ? m_invoiceHeader : QString(""));
    order.setPayMethod(m_payMethods ? m_payMethods->payMethodForVelmoraSubmitter() : QString());
    order.setPayChannel(m_payMethods ? m_payMethods->payChannelForVelmoraSubmitter() : QString());
}

QVariantMap VelmoraOrderController::obtainVasesParam() const
{
    QVariantMap vases;
    for (const auto& vas : m_setter->vases()) {
        if (vas->value() == 0)
            continue;
        const bool text = convertPayItemStyleFromVelmoraVas(vas->type()) == PayItem::StyleInput;
        vases.insert(QStringLiteral("vas[%1]").arg(vas->ID()), text ? vas->text() : QString::number(vas->value()));
    }
    return vases;
}

void VelmoraOrderController::submitForm()
{
    if (m_outcome->isBusy() || !isPriceReadable() || !m_price.isBookable())
        return;
    // A figure the platform named and the customer has not taken is asked about first.
    if (m_price.asksFirst()) {
        alertForSubmitNewPrice();
        return;
    }
    if (m_price.checksFirst()) {
        doCheckPrice();
        return;
    }
    if (!m_submitter->requestPrice().isPrice() || m_submitter->requestPrice() != m_price.booked())
        return;
    // Book, "重试" and "提交" alike: after a lost answer the user is asked before a second order.
    m_outcome->send(SelfDriveOrderMatch::intent(QStringLiteral("velmora"), orderDetails().get(), rentStore(),
                        returnStore(), m_submitter->driverPhone()),
        [this] { return sendOrder(); });
}

bool VelmoraOrderController::sendOrder()
{
    m_submitter->setRequestCode(kSubmitCode);
    ViewControllerExt::showIndicatorFullScreen(this);
    m_submitter->load();
    return true;
}

void VelmoraOrderController::alertForSubmitNewPrice()
{
    alertShowWithTitle(QStringLiteral("提示"),
        QStringLiteral("实时价格已经更新为 %1 元，是否确认更新并且提交？")
            .arg(m_price.offered().value_or(Amount()).figure()),
        QStringLiteral("取消"), QStringLiteral("提交"), kNewPriceTag);
}

void VelmoraOrderController::showLogginView()
{
    m_gate->showLogginView();
}

void VelmoraOrderController::onClickLog()
{
    m_gate->onClickLog();
}

void VelmoraOrderController::onClickForgetPassword()
{
    m_gate->onClickForgetPassword();
}

void VelmoraOrderController::onClickRegiste()
{
    m_gate->onClickRegiste();
}

void VelmoraOrderController::onClickScheduled()
{
    m_gate->onClickScheduled();
}

void VelmoraOrderController::didRegisterAndForgetFinished()
{
    m_gate->didRegisterAndForgetFinished();
}

void VelmoraOrderController::handOff(const QString& orderNo)
{
    showBookedOrder(orderNo, input() ? input()->obtainPhoneNumber() : QString());
}

void VelmoraOrderController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    ViewControllerExt::hideIndicator(this);
    if (requestCode == kLoginCode) {
        m_gate->respondFromRequestCode(requestCode, resultCode, data);
        return;
    }
    if (requestCode == kSubmitCode) {
        if (resultCode != VelmoraSubmitter::kPriceChanged) {
            m_outcome->answer(m_submitter);
            return;
        }
        m_outcome->answered();
        followPrice(m_price.submissionRead(m_submitter->isPriceCorrect(), m_submitter->responsePrice()));
        return;
    }
    const int retryTag = requestCode == kCheckCode ? kCheckRetryTag : kSettingRetryTag;
    if (requestCode != kSettingCode && requestCode != kRefreshCode && requestCode != kCheckCode)
        return;
    if (resultCode == MVTResult::Refused) {
        const QString message = requestCode == kCheckCode ? m_checker->message() : m_setter->message();
        // Without the store's settings the checked figure cannot be booked; book checks again.
        if (requestCode == kRefreshCode) {
            m_price.settingsRefused();
            showFormPrice();
        }
        alertShowMessage(message);
        return;
    }
    if (resultCode != MVTResult::Success) {
        alertShowRetry(data, retryTag);
        return;
    }
    switch (requestCode) {
    case kSettingCode:
        showBottom();
        genSubViews();
        break;
    case kRefreshCode:
        if (m_payMethods && m_setter->pricesReadable())
            m_payMethods->setSubscription(m_setter->subscription());
        break;
    case kCheckCode:
        showBottom();
        followPrice(m_price.checkRead(m_checker->isCorrect(), m_checker->responsePrice()));
        return;
    default:
        return;
    }
    // Settings whose prices cannot all be read name no price.
    followPrice(m_price.settingsRead(m_setter->pricesReadable() ? m_setter->full() : Amount()));
}

void VelmoraOrderController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (!alertView || buttonIndex == alertView->cancelButtonIndex())
        return;
    switch (alertView->tag()) {
    case kSettingRetryTag:
        loadSetting();
        return;
    case kCheckRetryTag:
        doCheckPrice();
        return;
    case kNewPriceTag:
        m_price.offerTaken();
        showFormPrice();
        m_submitter->setRequestPrice(m_price.booked().value_or(Amount()));
        submitForm();
        return;
    default:
        return;
    }
}

void VelmoraOrderController::genSubViews()
{
    if (m_didSubviewsLoaded)
        return;
    genImportPrompt(m_setter->notes());
    genStoreSelector();
    genCaptionView(QStringLiteral("温馨提示"));
    genSetterPrompt(m_setter->tips());
    genCaptionView(QStringLiteral("提车人资料"));
    genLabelWithTip(m_setter->userPrompt());
    if (hasUserLogined())
        genApplyUserInfoButton();
    genInputView();
    genCaptionView(QStringLiteral("增值服务"));
    genSetterVases();
    genCaptionView(QStringLiteral("发票信息"));
    genInvoice();
    genCaptionView(QStringLiteral("无法提供预订车型的处理方式"));
    genLabelWithTip(QStringLiteral("如果无法提供预订车型，我们将按您选择的方式处理并联系您确认："));
    genVelmoraSpares();
    if (m_setter->payMethod() & VelmoraPaySetting::kOnline)
        genPayMethods();
    if (UIScrollView* scroll = scrollView()) {
        QSizeF content = scroll->contentSize();
        content.setHeight(content.height() + kContentTail);
        scroll->setContentSize(content);
    }
    m_didSubviewsLoaded = true;
}

void VelmoraOrderController::genCaptionView(const QString& title)
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return;
    caption->setTitle(title);
    fillInScrollView(caption);
}

void VelmoraOrderController::genImportPrompt(const QStringList& notes)
{
    QString text = numbered(notes);
    if (!text.isEmpty())
        text.prepend(QStringLiteral("重要提示:\n"));
    genImportantPromptLabel(text);
}

void VelmoraOrderController::genImportantPromptLabel(const QString& text)
{
    auto* label = new InsetsLabel;
    label->setInsets(UIEdgeInsets{5, 10, 5, 10});
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    const QFont font = UIFont::boldSystemFontOfSize(13);
    label->setFont(font);
    label->setTextColor(kImportantColor);
    label->setBackgroundColor(kImportantBackground);
    label->setText(text);
    const qreal height
        = LabelExt::sizeWithFont(text, font, QSizeF(280, 1000), UILineBreakModeCharacterWrap).height() + 10;
    ViewExt::setFrame(label, QRectF(0, 0, 300, height));
    ViewExt::strokeWithWidthWithColor(label, 1, kImportantColor);
    fillInScrollViewWithInsets(label, kRowInsets);
}

void VelmoraOrderController::genSetterPrompt(const QStringList& tips)
{
    QString text = numbered(tips);
    if (!text.isEmpty())
        text.remove(0, 1);
    genLabelWithPrompt(text);
}

void VelmoraOrderController::genLabelWithPrompt(const QString& text)
{
    auto* label = new UILabel;
    ViewExt::setFrame(label, QRectF(0, 0, 300, 100));
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setFont(UIFont::boldSystemFontOfSize(13));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    label->sizeToFit();
    fillInScrollViewWithInsets(label, kRowInsets);
}

void VelmoraOrderController::genLabelWithTip(const QString& text)
{
    auto* label = new UILabel;
    ViewExt::setFrame(label, QRectF(0, 0, 300, 100));
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(kTipColor);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    label->sizeToFit();
    fillInScrollViewWithInsets(label, kTipInsets);
}

void VelmoraOrderController::genStoreSelector()
{
    if (rentStoreArray().isEmpty()) {
        ViewControllerExt::alertTitle(this, QStringLiteral("抱歉"), QStringLiteral("未能正确地加载数据，请返回重试"));
        return;
    }
    fillInStoreRows();
}

void VelmoraOrderController::didChooseRentStore(const std::shared_ptr<ShopInfo>& store)
{
    const bool other = !sameStore(rentStore(), store);
    OrderFormController::didChooseRentStore(store);
    if (other)
        doCheckPrice();
}

void VelmoraOrderController::didChooseReturnStore(const std::shared_ptr<ShopInfo>& store)
{
    const bool other = !sameStore(returnStore(), store);
    OrderFormController::didChooseReturnStore(store);
    if (other)
        doCheckPrice();
}

void VelmoraOrderController::genInputView()
{
    MVTBuffer* cache = MVTBuffer::sharedBuffer();
    VelmoraOrder_InputEntry::registerType();
    m_input = cache->objectForKey(VelmoraOrder_InputEntry::bufferKey()).value<VelmoraOrder_InputEntry>();
    if (!input()) {
        const auto param = orderDetails() ? orderDetails()->requestParam() : nullptr;
        const QString city = param ? param->rentCity().name() : QString();
        m_input = VelmoraOrder_InputEntry(
            VelmoraOrder_Input::initNeedCreditCardOutdate(m_setter->shouldUseCreditCard(), m_setter->textForIDOutdate(),
                m_setter->textForHouseholdWithCityName(city), m_setter->textForDriversLicense()));
    }
    VelmoraOrder_Input* view = input();
    view->setKeyboardHelperDelegate(this);
    ViewExt::setY(view, 10);
    fillInScrollView(view);
    cache->setObjectForKey(QVariant::fromValue(m_input), VelmoraOrder_InputEntry::bufferKey());
}

void VelmoraOrderController::genApplyUserInfoButton()
{
    m_applyUserInfoButton = addApplyUserInfoButton(kRowInsets);
}

void VelmoraOrderController::updateUser(const QVariantMap& driver)
{
    VelmoraOrder_Input* view = input();
    if (!view)
        return;
    const auto text = [&driver](const char* key) { return driver.value(QString::fromLatin1(key)).toString(); };
    view->setName(text("rn"));
    view->setSex(driver.value(QStringLiteral("ge")).toBool());
    view->setPointIDKind(text("pt").toInt() - 1);
    view->setIDNumber(text("pn"));
    view->setDriversLicenseNumber(text("dn"));
    view->setPhoneNumber(text("m"));
    view->setEmail(text("e"));
}

int VelmoraOrderController::convertPayItemStyleFromVelmoraVas(const QString& type)
{
    if (type == QLatin1String("select"))
        return PayItem::StyleCount;
    if (type == QLatin1String("text"))
        return PayItem::StyleInput;
    return PayItem::StyleCheck;
}

PayItem* VelmoraOrderController::newOptionRow(const QString& title)
{
    PayItem* item = PayItem::loadFromNib();
    if (!item)
        return nullptr;
    item->setOwner(this);
    item->setDetail(0);
    item->setTitle(title);
    return item;
}

void VelmoraOrderController::appendRow(QWidget* row)
{
    fillInScrollViewWithInsets(row, kRowInsets);
}

void VelmoraOrderController::genSetterVases()
{
    m_vasItems.clear();
    m_vasOfItem.clear();
    for (const auto& vas : m_setter->vases()) {
        PayItem* item = newOptionRow(vas->name());
        if (!item)
            continue;
        const int style = convertPayItemStyleFromVelmoraVas(vas->type());
        item->setPrice(vas->unitPrice());
        item->setCurrency(QStringLiteral("￥"));
        item->setUnits(vas->isDayUnit() ? QStringLiteral("天") : QString());
        item->setSelector([this](PayItem* row) { didSelectVas(row); });
        item->setStyle(style);
        if (style == PayItem::StyleCount) {
            item->setCount(vas->count() + 1);
            item->setValue(vas->value());
        } else {
            if (style == PayItem::StyleInput) {
                item->setHint(vas->tip1());
                item->setTip(vas->tip2());
                item->setText(vas->text());
            }
            item->setCheck(vas->value() != 0);
        }
        m_vasOfItem.insert(item, vas);
        m_vasItems.append(item);
        appendRow(item);
    }
}

void VelmoraOrderController::didSelectVas(PayItem* item)
{
    const auto vas = m_vasOfItem.value(item);
    if (!item || !vas)
        return;
    if (item->style() == PayItem::StyleInput) {
        if (item->text().isEmpty())
            item->setCheck(false);
        vas->setText(item->text());
    }
    vas->setValue(item->value());
}

void VelmoraOrderController::genInvoice()
{
    genLabelWithTip(
        QStringLiteral("订单金额不含发票税率，如需发票需在门店缴付%1%的发票税率").arg(m_setter->invoiceRate()));
    PayItem* item = newOptionRow(QStringLiteral("需要领取发票"));
    if (!item)
        return;
    item->setSelector([this](PayItem* row) { didSelectInvoice(row); });
    item->setStyle(PayItem::StyleInput);
    item->setPrice(Amount::fromFen(0));
    item->hidePriceLabel(true);
    item->setHint(QStringLiteral("发票抬头："));
    item->setText(m_invoiceHeader);
    item->setCheck(m_isInvoiceSelected);
    m_invoiceItem = item;
    appendRow(item);
}

void VelmoraOrderController::didSelectInvoice(PayItem* item)
{
    if (!item)
        return;
    if (item->text().isEmpty())
        item->setCheck(false);
    m_isInvoiceSelected = item->isChecked();
    m_invoiceHeader = item->text();
}

void VelmoraOrderController::genVelmoraSpares()
{
    m_spareItems.clear();
    m_spareOfItem.clear();
    for (const auto& spare : m_setter->spares()) {
        PayItem* item = newOptionRow(spare->name());
        if (!item)
            continue;
        item->setSelector([this](PayItem* row) { didSelectSpare(row); });
        item->setStyle(spare->type() == QLatin1String("chk") ? PayItem::StyleCheck : PayItem::StyleInput);
        if (spare->type() == QLatin1String("num"))
            item->setKeyboardType(UIKeyboardTypeNumberPad);
        item->setCheck(spare->selected());
        item->setText(spare->text());
        item->setHint(spare->hint());
        item->setPrice(Amount::fromFen(0));
        item->hidePriceLabel(true);
        m_spareOfItem.insert(item, spare);
        m_spareItems.append(item);
        appendRow(item);
    }
}

void VelmoraOrderController::didSelectSpare(PayItem* item)
{
    const auto spare = m_spareOfItem.value(item);
    if (!item || !spare)
        return;
    if (item->style() == PayItem::StyleInput && item->text().isEmpty())
        item->setCheck(false);
    spare->setSelected(item->isChecked());
    spare->setText(item->text());
    if (!item->isChecked())
        return;
    // One option at most.
    for (PayItem* other : spareItems()) {
        if (other == item)
            continue;
        other->setCheck(false);
        if (const auto record = m_spareOfItem.value(other))
            record->setSelected(false);
    }
}

void VelmoraOrderController::genPayMethods()
{
    VelmoraPayMethods* chooser = payMethods();
    if (!(m_setter->payMethod() & VelmoraPaySetting::kOffline)) {
        chooser->setMethodContainerVisable(false);
        chooser->setSubmethodContainerVisable(true);
        chooser->setChannelContainerVisable(true);
        chooser->setSelectedMethod(2);
    }
    genCaptionView(QStringLiteral("支付方式"));
    fillInScrollView(chooser->view());
    for (QWidget* row : {chooser->methodContainer(), chooser->submethodContainer(), chooser->channelContainer()}) {
        if (row)
            strokeView(row);
    }
    chooser->setDidSelectSubmethod([this](unsigned submethod) { didChooseSubmethod(submethod); });
    chooser->setWillResizeView([this](const QRectF& frame) {
        if (UIScrollView* scroll = scrollView())
            scroll->setContentSize(QSizeF(scroll->contentSize().width(), frame.bottom() + kContentTail));
    });
    chooser->setDidResizedView([this](const QRectF&) {
        hideHeader();
        ScrollViewExt::scrollToBottom(scrollView(), true);
    });
    const unsigned parts = m_setter->subPayMethod();
    const bool deposit = parts & VelmoraPaySetting::kDeposit;
    const bool full = parts & VelmoraPaySetting::kFull;
    if (deposit && !full) {
        chooser->disableSubmethod(1);
        chooser->setSelectedSubmethod(2);
    } else if (!deposit) {
        chooser->disableSubmethod(2);
        chooser->setSelectedSubmethod(1);
    }
    chooser->setSubscription(m_setter->subscription());
    chooser->setAnimated(true);
}

void VelmoraOrderController::didChooseSubmethod(unsigned submethod)
{
    if (submethod != 1 && submethod != 2)
        return;
    showFormPrice();
    if (submethod == 2 && isPriceReadable())
        ViewControllerExt::postAlertWithMessage(this,
            QStringLiteral("您将先支付%1元作租车订金，剩余%2元用车时支付")
                .arg(m_setter->subscription().figure(), m_setter->balance().figure()));
}

void VelmoraOrderController::showFormPrice()
{
    const std::optional<Amount> shown = m_price.shown();
    if (!shown)
        return;
    // The figure shown is the one booked: the full price the order sends, or the deposit
    // where the customer pays that first.
    const bool deposit = m_price.showsBooked() && m_payMethods && (m_setter->payMethod() & VelmoraPaySetting::kOnline)
        && m_payMethods->selectedSubmethod() == 2;
    setCurrentPrice(deposit ? m_setter->subscription() : *shown);
    setBottomEnable(m_price.isBookable());
}

void VelmoraOrderController::followPrice(VelmoraFormPrice::Next next)
{
    showFormPrice();
    switch (next) {
    case VelmoraFormPrice::Next::Nothing:
        return;
    case VelmoraFormPrice::Next::ReloadSettings:
        alertShowMessage(m_checker->message());
        refreshSetting();
        return;
    case VelmoraFormPrice::Next::Ask:
        alertForSubmitNewPrice();
        return;
    case VelmoraFormPrice::Next::Disagree:
        alertShowWithTitle(
            QString(), m_checker->message(), QStringLiteral("好"), QStringLiteral("重试"), kCheckRetryTag);
        return;
    case VelmoraFormPrice::Next::RetrySettings:
        alertUnreadablePrice(kSettingRetryTag);
        return;
    case VelmoraFormPrice::Next::RetryCheck:
        alertUnreadablePrice(kCheckRetryTag);
        return;
    }
}

void VelmoraOrderController::clearPayMethodCallbacks()
{
    if (!m_payMethods)
        return;
    m_payMethods->setWillResizeView(nullptr);
    m_payMethods->setDidResizedView(nullptr);
}

void VelmoraOrderController::keyboardToolBarDidShow(
    KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput* sender)
{
    keyboardShownForField(sender);
}

void VelmoraOrderController::keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*)
{
    keyboardHidden();
}

void VelmoraOrderController::didReceiveMemoryWarning()
{
    OrderFormController::didReceiveMemoryWarning();
    if (!isViewLoaded() || isViewInWindow())
        return;
    if (QVersionNumber::fromString(DeviceInfo::systemVersion()) >= QVersionNumber(6, 0))
        unloadView();
}

void VelmoraOrderController::viewWillUnload()
{
    OrderFormController::viewWillUnload();
    VelmoraOrder_Input* view = input();
    if (!view)
        return;
    // The view goes into the cache with what was typed since a memory warning last wrote the
    // cache to its files; out of the scroll view, it outlives the form's view.
    view->setParent(nullptr);
    MVTBuffer::sharedBuffer()->setObjectForKey(QVariant::fromValue(m_input), VelmoraOrder_InputEntry::bufferKey());
}

void VelmoraOrderController::viewDidUnload()
{
    ViewControllerExt::hideIndicator(this);
    for (MVTModel* model :
        {static_cast<MVTModel*>(m_setter), static_cast<MVTModel*>(m_checker), static_cast<MVTModel*>(m_submitter)})
        model->clearDelegateAndCancel();
    // The submission went with the view: it may have been booked, so the next one asks.
    m_outcome->abandon();
    m_input = VelmoraOrder_InputEntry();
    m_vasItems.clear();
    m_vasOfItem.clear();
    m_spareItems.clear();
    m_spareOfItem.clear();
    clearPayMethodCallbacks();
    if (m_payMethods)
        m_payMethods->releaseMemory();
    m_didSubviewsLoaded = false;
    OrderFormController::viewDidUnload();
}
