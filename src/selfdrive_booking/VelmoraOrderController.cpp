/*
 * Drives the self-drive order form from login to booked order. Once the login gate lets the
 * customer through, the settings are loaded, the sections are built from them, and price checks
 * and the submission follow. The answers of all three models arrive in respondFromRequestCode,
 * told apart by request code. Price answers go to m_price, whose verdict followPrice turns into an
 * alert, another load or nothing. The rows live in m_sections, which calls back through the host
 * methods near the end. validateForm copies the form into the order, so it has to run before
 * submitForm.
 */
#include "selfdrive_booking/VelmoraOrderController.h"

#include "account/OrderLoginGate.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/model/MVTResult.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/UIAlertView.h"
#include "selfdrive_booking/VelmoraFormSections.h"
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
// Set on all three models, so that settings, check and submission ask about the same service.
constexpr int kServiceType = 3;

// An empty ID stands for "no store chosen", so callers can pass on a null store without testing
// it.
QString storeID(const std::shared_ptr<ShopInfo>& store)
{
    return store ? store->shopID() : QString();
}

// Compares shop IDs, not pointers, so two objects for one shop count as the same store. With a
// null on either side the pointer comparison is true only when both are null: going from no store
// to a store is a change.
bool sameStore(const std::shared_ptr<ShopInfo>& a, const std::shared_ptr<ShopInfo>& b)
{
    if (!a || !b)
        return a == b;
    return a->shopID() == b->shopID();
}
} // namespace

// The sections keep references to this form and to m_setter, so both must outlive them. Models get
// their fixed fields here but no delegate; viewDidLoad attaches that.
VelmoraOrderController::VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
    , m_setter(new VelmoraPaySetting(this))
    , m_checker(new VelmoraCheckPrice(this))
    , m_submitter(new VelmoraSubmitter(this))
    , m_outcome(new SubmissionOutcome(this, this))
    , m_gate(new OrderLoginGate(this))
    , m_sections(std::make_unique<VelmoraFormSections>(static_cast<VelmoraFormSectionsHost&>(*this), *m_setter))
{
    m_outcome->setHandOff([this](const QString& orderNo) { handOff(orderNo); });
    m_gate->setLoadViewData([this] { loadViewData(); });
    // Only the stores need this test here: the three init methods below check for missing details
    // themselves and then leave the fields concerned unset.
    if (details)
        initStores();
    initChecker();
    initSetter();
    initSubmitter();
}

// Cuts every tie through which something could still call into the form: the indicator, the
// customer view's keyboard helper, the three models and the pay-method callbacks.
VelmoraOrderController::~VelmoraOrderController()
{
    ViewControllerExt::hideIndicator(this);
    // The key is the same for each form, so an entry left behind would still lie in the shared
    // buffer when the next form opens.
    MVTBuffer::sharedBuffer()->removeObjectForKey(VelmoraOrder_InputEntry::bufferKey());
    // viewWillUnload may have taken this view out of the widget tree, so it need not go together
    // with the form that is its delegate.
    if (VelmoraOrder_Input* view = input())
        view->setKeyboardHelperDelegate(nullptr);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from three different model classes.
    for (MVTModel* model :
        {static_cast<MVTModel*>(m_setter), static_cast<MVTModel*>(m_checker), static_cast<MVTModel*>(m_submitter)})
        model->clearDelegateAndCancel();
    m_sections->clearPayMethodCallbacks();
}

// Sets what stays fixed for the form. Stores and price change while it is open, so doCheckPrice
// sets them before each check.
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

// The store IDs are missing here on purpose of order: putStoreIDs adds them just before each load.
// The request code set here is replaced by loadSetting or refreshSetting, which share this model.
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

// Covers only the car and the dates; driver, extras, payment and price are copied in by
// updateSubmitterFields.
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

// Can be null, for instance once the view was unloaded, so the code in this class tests it before
// use.
VelmoraOrder_Input* VelmoraOrderController::input() const
{
    return m_sections->input();
}

bool VelmoraOrderController::isInvoiceSelected() const
{
    return m_sections->isInvoiceSelected();
}

QString VelmoraOrderController::invoiceHeader() const
{
    return m_sections->invoiceHeader();
}

QList<PayItem*> VelmoraOrderController::vasItems() const
{
    return m_sections->vasItems();
}

QList<PayItem*> VelmoraOrderController::spareItems() const
{
    return m_sections->spareItems();
}

PayItem* VelmoraOrderController::invoiceItem() const
{
    return m_sections->invoiceItem();
}

// Creates the chooser when there is none. Code that only wants to look should go through
// hasPayMethods or builtPayMethods, which leave a missing chooser missing.
VelmoraPayMethods* VelmoraOrderController::payMethods()
{
    return m_sections->payMethods();
}

bool VelmoraOrderController::hasPayMethods() const
{
    return m_sections->builtPayMethods() != nullptr;
}

bool VelmoraOrderController::didSubviewsLoaded() const
{
    return m_sections->didSubviewsLoaded();
}

UIButton* VelmoraOrderController::applyUserInfoButton() const
{
    return m_sections->applyUserInfoButton();
}

// The size suffix is added before the scheme is tested. A quote with an empty address gives
// "_90.jpg", which has no scheme, so the result is empty just as without a quote.
QString VelmoraOrderController::obtainCarPictureURL() const
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    const QString address = quote ? quote->carPictrueURL() + QStringLiteral("_90.jpg") : QString();
    // The quote names the address; only web pictures are fetched.
    const QString scheme = QUrl(address).scheme();
    // QUrl returns the scheme in lower case, so an address written with "HTTP" passes too.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? address : QString();
}

// Delegates are attached here and not in the constructor because viewDidUnload clears them: a view
// that is loaded again needs them set again.
void VelmoraOrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    m_sections->setScrollView(scrollView());
    m_setter->setDelegate(this);
    m_checker->setDelegate(this);
    m_submitter->setDelegate(this);
}

void VelmoraOrderController::viewDidAppear(bool animated)
{
    OrderFormController::viewDidAppear(animated);
    m_gate->formDidAppear();
}

// Does nothing before login. Settings that were already loaded are reused, so the sections are
// built from them without another request.
void VelmoraOrderController::loadViewData()
{
    if (!isLoggine())
        return;
    if (m_setter->success())
        genSubViews();
    else
        loadSetting();
}

// The parameters stay in the model between loads. A store that is no longer chosen must therefore
// be removed, or its old ID would go out with the next request.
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

// The full load: kSettingCode makes a successful answer build the sections and bring back the
// bottom bar hidden here. After a refusal or a failure the bar stays hidden.
void VelmoraOrderController::loadSetting()
{
    m_setter->setRequestCode(kSettingCode);
    putStoreIDs();
    hideBottom();
    ViewControllerExt::showIndicator(this);
    m_setter->load();
}

// Loads the same model under kRefreshCode, so that the answer renews the prices and the deposit
// without building the sections again. The bottom bar is left as it is.
void VelmoraOrderController::refreshSetting()
{
    m_setter->setRequestCode(kRefreshCode);
    putStoreIDs();
    ViewControllerExt::showIndicator(this);
    m_setter->load();
}

// Asks whether the booked figure holds for the stores chosen now; with no booked figure an empty
// Amount is sent. m_price is told before the load starts, so that it already counts the check as
// under way when the answer reaches checkRead.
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
    return VelmoraFormValidator::validateString(text);
}

// Reduces the validator's verdict to yes or no; an unreadable date also brings up an alert,
// through showOutdate.
bool VelmoraOrderController::validateOutdate(const QDateTime& date, const QDateTime& sinceDate, int days)
{
    return showOutdate(VelmoraFormValidator::validateOutdate(date, sinceDate, days));
}

// Unlike the credit card test below, this one and the licence test show no alert themselves; the
// caller gets only the answer.
bool VelmoraOrderController::validatePapersOutdate() const
{
    return VelmoraFormValidator::validatePapersOutdate(formEntries().papersOutdate);
}

bool VelmoraOrderController::validateDriverLicenseOutdate() const
{
    return VelmoraFormValidator::validateDriverLicenseOutdate(formEntries().driverLicenseOutdate);
}

bool VelmoraOrderController::validateCreditCardOutdate()
{
    const VelmoraFormValidator::Entries entries = formEntries();
    return showOutdate(VelmoraFormValidator::validateCreditCardOutdate(
        entries.creditCardOutYear, entries.creditCardOutMonth, entries.returnDate));
}

// Stops at the one alert the validator returns; true means that it had nothing to report.
bool VelmoraOrderController::validateVasTextField()
{
    const std::optional<VelmoraFormValidator::Alert> alert
        = VelmoraFormValidator::validateVasTextField(m_setter->vases());
    if (alert)
        showValidatorAlert(*alert);
    return !alert;
}

// The order must be refreshed first, since formEntries reads most of its values from there and
// would otherwise test what an earlier call left. On success the order is also ready for
// submitForm. On failure the alerts appear in the validator's order.
bool VelmoraOrderController::validateForm()
{
    updateSubmitterFields();
    const std::optional<VelmoraFormValidator::Failure> failure = VelmoraFormValidator::validateForm(formEntries());
    if (!failure)
        return true;
    for (const VelmoraFormValidator::Alert& alert : failure->alerts)
        showValidatorAlert(alert);
    return false;
}

// Draws on two sources. Names, numbers and card dates come from the order as last filled, while
// the two expiry dates come straight from the customer view. The expiry tests can therefore run on
// their own, without updateSubmitterFields before them.
VelmoraFormValidator::Entries VelmoraOrderController::formEntries() const
{
    const VelmoraSubmitter& order = *m_submitter;
    const VelmoraOrder_Input* view = input();
    VelmoraFormValidator::Entries entries;
    entries.papersType = order.papersType();
    entries.papersNo = order.papersNo();
    entries.driverLicenseNo = order.driverLicenseNo();
    entries.driverName = order.driverName();
    entries.driverPhone = order.driverPhone();
    entries.driverEmail = order.driverEmail();
    entries.papersOutdate = view ? view->obtainIDOutdate() : QString();
    entries.driverLicenseOutdate = view ? view->obtainDriversLicenseOutdate() : QString();
    entries.shouldUseCreditCard = m_setter->shouldUseCreditCard();
    entries.creditCardOutYear = order.creditCardOutYear();
    entries.creditCardOutMonth = order.creditCardOutMonth();
    entries.returnDate = orderDetails() ? orderDetails()->returnDate() : QString();
    entries.isHouseholdAsked = view && view->isHouseholdAsked();
    // isHouseholdAsked is true only when there is a view, so the label can be read here without
    // another null test.
    entries.householdQuestion = entries.isHouseholdAsked ? view->lblHousehold->text() : QString();
    entries.household = order.household();
    entries.vases = m_setter->vases();
    entries.isInvoiceSelected = isInvoiceSelected();
    entries.invoiceHeader = invoiceHeader();
    return entries;
}

// Only Enough counts as passed. Unreadable fails with an alert; any other verdict fails silently
// and leaves the message to the caller.
bool VelmoraOrderController::showOutdate(VelmoraFormValidator::Outdate outdate)
{
    if (outdate == VelmoraFormValidator::Outdate::Unreadable)
        showValidatorAlert(VelmoraFormValidator::unreadableDateAlert());
    return outdate == VelmoraFormValidator::Outdate::Enough;
}

// Has a single button and carries kMessageTag, for which alertViewClickedButtonAtIndex has no
// case, so closing it sets nothing off.
void VelmoraOrderController::showValidatorAlert(const VelmoraFormValidator::Alert& alert)
{
    alertShowWithTitle(alert.title, alert.message, QStringLiteral("好"), QString(), kMessageTag);
}

// Copies the form's present state into the order. submitForm does not repeat this, so later edits
// reach the order only through another validateForm. Without a customer view the driver fields
// keep their earlier values.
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
    // When the settings ask for no card, the two card fields are cleared instead of skipped, so a
    // date from an earlier call cannot stay in the order. The invoice header is treated the same
    // way.
    const bool card = m_setter->shouldUseCreditCard() && input();
    order.setCreditCardOutMonth(card ? input()->obtainCreditCardOutMonth() : QString(""));
    order.setCreditCardOutYear(card ? input()->obtainCreditCardOutYear() : QString(""));
    order.setInvoiceHeader(isInvoiceSelected() ? invoiceHeader() : QString(""));
    // Uses builtPayMethods because payMethods would create a chooser merely to read it; with none
    // built, method and channel are cleared.
    const VelmoraPayMethods* chooser = m_sections->builtPayMethods();
    order.setPayMethod(chooser ? chooser->payMethodForVelmoraSubmitter() : QString());
    order.setPayChannel(chooser ? chooser->payChannelForVelmoraSubmitter() : QString());
}

// Builds one parameter for each chosen extra. An extra with ID 12 and value 2 becomes "vas[12]" =
// "2"; one of the input style sends its typed text instead. The value decides first: at 0 the
// extra is left out, even if it has text.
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

// Passes a row of gates, and the first that closes ends the call: a submission under way, a price
// that cannot be booked, a check still owed, an unreadable price, an offer not yet accepted. Only
// then does the order go to m_outcome. The alert for a new price calls this again after the offer
// was taken.
void VelmoraOrderController::submitForm()
{
    if (m_outcome->isBusy() || !m_price.isBookable())
        return;
    // The store's settings were refused after a check: the price is checked again first, also
    // while it waits to be confirmed.
    if (m_price.checksFirst()) {
        doCheckPrice();
        return;
    }
    if (!isPriceReadable())
        return;
    // A figure the platform named and the customer has not taken is asked about first.
    if (m_price.asksFirst()) {
        alertForSubmitNewPrice();
        return;
    }
    // The order's price was copied earlier and m_price may have moved since. If the order was
    // filled at 300 and a check has made 320 the booked figure, nothing is sent. An empty booked()
    // is unequal to any Amount, so that case ends here too.
    if (!m_submitter->requestPrice().isPrice() || m_submitter->requestPrice() != m_price.booked())
        return;
    // Book, "重试" and "提交" alike: after a lost answer the user is asked before a second order.
    m_outcome->send(SelfDriveOrderMatch::intent(QStringLiteral("velmora"), orderDetails().get(), rentStore(),
                        returnStore(), m_submitter->driverPhone()),
        [this] { return sendOrder(); });
}

// Handed to m_outcome as a callback and not called directly, because the customer may have to be
// asked before a second order goes out.
bool VelmoraOrderController::sendOrder()
{
    m_submitter->setRequestCode(kSubmitCode);
    ViewControllerExt::showIndicatorFullScreen(this);
    m_submitter->load();
    return true;
}

// Cancelling leaves the offer untaken, so the next attempt to book asks again. The other button
// leads to the kNewPriceTag case, which takes the offer and submits.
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

// The customer view may be gone by the time the order number is known; the phone number is then
// passed on empty.
void VelmoraOrderController::handOff(const QString& orderNo)
{
    showBookedOrder(orderNo, input() ? input()->obtainPhoneNumber() : QString());
}

// Takes the answers for login, submission, settings, refresh and check. Login and submission are
// settled first, each by its own object. The other three share the handling of refusals and
// failures below, and only their successes part ways in the switch.
void VelmoraOrderController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    ViewControllerExt::hideIndicator(this);
    if (requestCode == kLoginCode) {
        m_gate->respondFromRequestCode(requestCode, resultCode, data);
        return;
    }
    if (requestCode == kSubmitCode) {
        // A changed price is an answer but not a booking. m_outcome is told that the submission
        // was answered, and the new figure goes to m_price, which decides whether the customer is
        // asked.
        if (resultCode != VelmoraSubmitter::kPriceChanged) {
            m_outcome->answer(m_submitter);
            return;
        }
        m_outcome->answered();
        followPrice(m_price.submissionRead(m_submitter->isPriceCorrect(), m_submitter->responsePrice()));
        return;
    }
    const int retryTag = requestCode == kCheckCode ? kCheckRetryTag : kSettingRetryTag;
    // Any other code stops here; below, whatever is not a check would be taken for an answer of
    // the settings.
    if (requestCode != kSettingCode && requestCode != kRefreshCode && requestCode != kCheckCode)
        return;
    // A refusal shows the platform's message and offers no retry, while the other failures below
    // do offer one.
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
        // The chooser exists only once its section was built. With unreadable prices it keeps the
        // deposit it has, so that no unreadable figure replaces it.
        if (VelmoraPayMethods* chooser = m_sections->builtPayMethods(); chooser && m_setter->pricesReadable())
            chooser->setSubscription(m_setter->subscription());
        break;
    // Returns instead of breaking, because the code after the switch reads the settings' price,
    // which a check has not renewed.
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

// The cancel button ends here for every alert, so each case below stands for the customer's
// consent to the action its tag names.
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
        // The order still carries the price it was validated with. With an offer of 320 taken for
        // an order filled at 300, submitForm would find the two unequal and send nothing without
        // this line.
        m_submitter->setRequestPrice(m_price.booked().value_or(Amount()));
        submitForm();
        return;
    default:
        return;
    }
}

// The section methods from here on only pass through; the rows and their state belong to
// m_sections.
void VelmoraOrderController::genSubViews()
{
    m_sections->genSubViews();
}

void VelmoraOrderController::genCaptionView(const QString& title)
{
    m_sections->genCaptionView(title);
}

void VelmoraOrderController::genImportPrompt(const QStringList& notes)
{
    m_sections->genImportPrompt(notes);
}

void VelmoraOrderController::genImportantPromptLabel(const QString& text)
{
    m_sections->genImportantPromptLabel(text);
}

void VelmoraOrderController::genSetterPrompt(const QStringList& tips)
{
    m_sections->genSetterPrompt(tips);
}

void VelmoraOrderController::genLabelWithPrompt(const QString& text)
{
    m_sections->genLabelWithPrompt(text);
}

void VelmoraOrderController::genLabelWithTip(const QString& text)
{
    m_sections->genLabelWithTip(text);
}

void VelmoraOrderController::genStoreSelector()
{
    m_sections->genStoreSelector();
}

// Another store has its own price: it is checked again.
void VelmoraOrderController::didChooseRentStore(const std::shared_ptr<ShopInfo>& store)
{
    // Must be worked out before the base class handles the choice, as rentStore() may be the new
    // store afterwards and no change would be seen. Choosing the same store again starts no check.
    const bool other = !sameStore(rentStore(), store);
    OrderFormController::didChooseRentStore(store);
    if (other)
        doCheckPrice();
}

// Works like the pick-up store. A change of either store is enough for a check, which sends both
// IDs.
void VelmoraOrderController::didChooseReturnStore(const std::shared_ptr<ShopInfo>& store)
{
    const bool other = !sameStore(returnStore(), store);
    OrderFormController::didChooseReturnStore(store);
    if (other)
        doCheckPrice();
}

void VelmoraOrderController::genInputView()
{
    m_sections->genInputView();
}

void VelmoraOrderController::genApplyUserInfoButton()
{
    m_sections->genApplyUserInfoButton();
}

void VelmoraOrderController::updateUser(const QVariantMap& driver)
{
    m_sections->updateUser(driver);
}

void VelmoraOrderController::genSetterVases()
{
    m_sections->genSetterVases();
}

void VelmoraOrderController::didSelectVas(PayItem* item)
{
    m_sections->didSelectVas(item);
}

// obtainVasesParam uses the same conversion to choose between text and number, so a new type must
// be given its style there for the order to carry the right value.
int VelmoraOrderController::convertPayItemStyleFromVelmoraVas(const QString& type)
{
    return VelmoraFormSections::convertPayItemStyleFromVelmoraVas(type);
}

void VelmoraOrderController::genInvoice()
{
    m_sections->genInvoice();
}

void VelmoraOrderController::didSelectInvoice(PayItem* item)
{
    m_sections->didSelectInvoice(item);
}

void VelmoraOrderController::genVelmoraSpares()
{
    m_sections->genVelmoraSpares();
}

void VelmoraOrderController::didSelectSpare(PayItem* item)
{
    m_sections->didSelectSpare(item);
}

void VelmoraOrderController::genPayMethods()
{
    m_sections->genPayMethods();
}

UIViewController* VelmoraOrderController::sectionsScreen()
{
    return this;
}

KeyboardToolBarHelperDelegate* VelmoraOrderController::sectionsKeyboardDelegate()
{
    return this;
}

void VelmoraOrderController::stackSection(QWidget* view)
{
    fillInScrollView(view);
}

void VelmoraOrderController::stackSectionWithInsets(QWidget* view, const UIEdgeInsets& insets)
{
    fillInScrollViewWithInsets(view, insets);
}

// Only the pick-up stores decide; the answer is given before any row is added, so false leaves the
// form untouched.
bool VelmoraOrderController::stackStoreRows()
{
    if (rentStoreArray().isEmpty())
        return false;
    fillInStoreRows();
    return true;
}

UIButton* VelmoraOrderController::stackSavedDriversRow(const UIEdgeInsets& insets)
{
    return addApplyUserInfoButton(insets);
}

// Empty when the details or their search parameters are missing, so the caller has to cope with a
// nameless city.
QString VelmoraOrderController::rentCityName() const
{
    const auto param = orderDetails() ? orderDetails()->requestParam() : nullptr;
    return param ? param->rentCity().name() : QString();
}

void VelmoraOrderController::foldCarHeader()
{
    hideHeader();
}

bool VelmoraOrderController::isFormPriceReadable() const
{
    return isPriceReadable();
}

// Without a figure to show, both the price and the button stay as they were. With a full price of
// 300 and a deposit of 50, the bar shows 50 once the deposit is chosen, while
// updateSubmitterFields still puts the booked 300 into the order.
void VelmoraOrderController::showFormPrice()
{
    const std::optional<Amount> shown = m_price.shown();
    if (!shown)
        return;
    // The figure shown is the one booked: the full price the order sends, or the deposit
    // where the customer pays that first.
    const VelmoraPayMethods* chooser = m_sections->builtPayMethods();
    // The pay method is a set of bits, so the mask finds online payment among others.
    // showsBooked() keeps the deposit from covering a figure that is shown but not booked, such as
    // an offer still waiting for consent.
    const bool deposit = m_price.showsBooked() && chooser && (m_setter->payMethod() & VelmoraPaySetting::kOnline)
        && chooser->selectedSubmethod() == 2;
    setCurrentPrice(deposit ? m_setter->subscription() : *shown);
    // The same condition opens submitForm, so the button is enabled just when a tap can get past
    // it.
    setBottomEnable(m_price.isBookable());
}

// Carries out what m_price decided after an answer. The figure is renewed first, so that an alert
// stands over the price it speaks of.
void VelmoraOrderController::followPrice(VelmoraFormPrice::Next next)
{
    showFormPrice();
    switch (next) {
    case VelmoraFormPrice::Next::Nothing:
        return;
    // The refresh started here comes back through respondFromRequestCode, and its success calls
    // followPrice again with the verdict on the new settings.
    case VelmoraFormPrice::Next::ReloadSettings:
        alertShowMessage(m_checker->message());
        refreshSetting();
        return;
    case VelmoraFormPrice::Next::Ask:
        alertForSubmitNewPrice();
        return;
    // The customer may accept the message and stay on the form, or have the price checked again;
    // nothing is submitted from here.
    case VelmoraFormPrice::Next::Disagree:
        alertShowWithTitle(
            QString(), m_checker->message(), QStringLiteral("好"), QStringLiteral("重试"), kCheckRetryTag);
        return;
    // This case and the next show the same kind of alert; the tag decides which of the two
    // requests a retry repeats.
    case VelmoraFormPrice::Next::RetrySettings:
        alertUnreadablePrice(kSettingRetryTag);
        return;
    case VelmoraFormPrice::Next::RetryCheck:
        alertUnreadablePrice(kCheckRetryTag);
        return;
    }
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

// Gives up the view only when it is loaded and off screen, so a form in use keeps its rows.
void VelmoraOrderController::didReceiveMemoryWarning()
{
    OrderFormController::didReceiveMemoryWarning();
    if (!isViewLoaded() || isViewInWindow())
        return;
    // From iOS 6 on the system no longer unloads views by itself, so the form does it. The
    // versions are compared as numbers: as text, "10.0" would sort before "6.0".
    if (QVersionNumber::fromString(DeviceInfo::systemVersion()) >= QVersionNumber(6, 0))
        unloadView();
}

// Has to run while the sections still hold the customer view, that is before release() in
// viewDidUnload. Without such a view there is nothing to keep.
void VelmoraOrderController::viewWillUnload()
{
    OrderFormController::viewWillUnload();
    VelmoraOrder_Input* view = input();
    if (!view)
        return;
    // The view goes into the cache with what was typed since a memory warning last wrote the
    // cache to its files; out of the scroll view, it outlives the form's view.
    view->setParent(nullptr);
    MVTBuffer::sharedBuffer()->setObjectForKey(
        QVariant::fromValue(m_sections->inputEntry()), VelmoraOrder_InputEntry::bufferKey());
}

// The models are cut off first, so that no late answer finds a form without rows. They themselves
// stay, with the fixed fields set at construction, and viewDidLoad attaches them again.
void VelmoraOrderController::viewDidUnload()
{
    ViewControllerExt::hideIndicator(this);
    for (MVTModel* model :
        {static_cast<MVTModel*>(m_setter), static_cast<MVTModel*>(m_checker), static_cast<MVTModel*>(m_submitter)})
        model->clearDelegateAndCancel();
    // The submission went with the view: it may have been booked, so the next one asks.
    m_outcome->abandon();
    // The sections let go of their rows before the base class finishes unloading the view those
    // rows stand in.
    m_sections->release();
    OrderFormController::viewDidUnload();
}
