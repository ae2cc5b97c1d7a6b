/*
 * Holds what the order forms of the rental channels share: the store and renter sections, the
 * identity document picker, the common request parameters and the handling of a submission's
 * answer. A subclass starts its own checks and submission, and gets the answers to its checks
 * through respondToCheck. A submission goes through m_outcome, which tracks whether one is running
 * and hands over the order number. The renter section must exist before its values can be sent,
 * and the subclass's models must be adopted when the view loads and released before it goes.
 */
#include "selfdrive_booking/ChannelOrderController.h"

#include "core/foundation/Amount.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/CaptionView.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/Top1Order_Input.h"
#include "selfdrive_booking/models/ChannelSubmitter.h"
#include "selfdrive_booking/models/SelfDriveOrderMatch.h"

#include <array>

namespace
{
struct IdKind {
    const char* title;
    const char* id;
};
// The order carries meaning: the index is the picker row, a stored driver's kind is the index plus
// one, and row 0 gets special treatment in setIdKind. A new entry needs kIdKindCount raised with
// it.
const std::array<IdKind, ChannelOrderController::kIdKindCount> kIdKinds{{
    {"二代身份证", "43"},
    {"国际护照", "123"},
    {"回乡证", "1419"},
    {"台胞证", "1420"},
    {"其他证件", "519"},
}};

// A key missing from the map gives an empty string, so the field is cleared and does not keep its
// old text.
void setField(UITextField* field, const QVariantMap& driver, const char* key)
{
    if (field)
        field->setText(driver.value(QString::fromLatin1(key)).toString());
}
} // namespace

ChannelOrderController::ChannelOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
    , m_outcome(new SubmissionOutcome(this, this))
{
    m_outcome->setHandOff([this](const QString& orderNo) { handOff(orderNo); });
}

ChannelOrderController::~ChannelOrderController()
{
    // The view goes after the form: a field it takes down hides the keyboard, and the bar's
    // helper must not tell the form.
    if (m_keyboardHelper)
        m_keyboardHelper->setDelegete(nullptr);
    delete m_papersPicker;
}

// Rows outside the table give an empty string, here and in obtainIdKindId, so callers need no
// range check before asking. Row 1 gives the second title and the id 123.
QString ChannelOrderController::obtainIdKindTitle(int row)
{
    return row >= 0 && row < kIdKindCount ? QString::fromUtf8(kIdKinds[row].title) : QString();
}

QString ChannelOrderController::obtainIdKindId(int row)
{
    return row >= 0 && row < kIdKindCount ? QString::fromLatin1(kIdKinds[row].id) : QString();
}

// Returns true only when the two stores were not both chosen beforehand and the rows now hold two
// different ones. Without any rental store it warns, disables the bottom bar and returns false.
bool ChannelOrderController::generateStoreSection()
{
    const auto quote = orderDetails() ? orderDetails()->quotationInfo() : nullptr;
    // The stores the quote holds decide, not the counts it was sent with.
    if (!quote || quote->rentShops().isEmpty()) {
        alertShowMessage(QStringLiteral("未能提供有效的门店地址，您可能需要返回上一层重新加载数据"));
        setBottomEnable(false);
        return false;
    }
    // Read before fillInStoreRows, which can change the chosen stores.
    const bool chosen = rentStore() && returnStore();
    fillInStoreRows();
    return !chosen && rentStore() != returnStore();
}

CaptionView* ChannelOrderController::addCaptionView(const QString& title)
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return nullptr;
    caption->setTitle(title);
    fillInScrollView(caption);
    return caption;
}

void ChannelOrderController::generateCustomerSection()
{
    addCaptionView(QStringLiteral("请正确填写以下信息"));
    if (hasUserLogined())
        m_btnUserInfo = addApplyUserInfoButton(UIEdgeInsets{10, 10, 0, 0});
    Top1Order_Input* input = Top1Order_Input::loadFromNib();
    if (input) {
        input->setTarget(this);
        input->setIdKindChoiceSelector([this] { chooseIdKind(); });
        // The helper reports the keyboard to this form, and a pointer to it is kept so that the
        // destructor can cut that link before the input view goes.
        auto* helper = new KeyboardToolbarHelper(input);
        helper->setDelegete(this);
        input->registerKeyboardHelper(helper);
        m_keyboardHelper = helper;
        ViewExt::setX(input, 10);
        strokeView(input);
        m_inputView = input;
        fillInScrollView(input);
    }
    // The section can be generated again after the view was unloaded, so a picker left from before
    // is removed first.
    delete m_papersPicker;
    auto* picker = new ActionSheetPicker(
        QStringLiteral("证件类型"), this, [this](ActionSheetPicker* sheet) { didChooseIdKind(sheet); },
        ActionSheetPicker::Action());
    // Tagged before the data source is set, because the row count and titles are given only to a
    // picker with this tag; another picker gets 0 rows.
    ViewExt::setTag(picker->picker(), kIdKindPickerTag);
    picker->picker()->setDelegate(this);
    picker->picker()->setDataSource(this);
    m_papersPicker = picker;
    // Comes last, as it updates both the picker and the input view and sets the id that an order
    // sends.
    setIdKind(0);
}

void ChannelOrderController::chooseIdKind()
{
    if (m_papersPicker)
        m_papersPicker->show();
}

void ChannelOrderController::didChooseIdKind(ActionSheetPicker* sheet)
{
    if (sheet && sheet->picker())
        setIdKind(sheet->picker()->selectedRowInComponent(0));
}

// Keeps three things in step: the id to be sent, the picker's row and the title in the form. A row
// outside the table changes none of them.
void ChannelOrderController::setIdKind(int row)
{
    if (row < 0 || row >= kIdKindCount)
        return;
    m_papersType = obtainIdKindId(row);
    if (m_papersPicker && m_papersPicker->picker())
        m_papersPicker->picker()->selectRow(row, 0, false);
    if (m_inputView) {
        m_inputView->setidKindTitle(obtainIdKindTitle(row));
        // Only for row 0 does the document number also serve as the driving licence number.
        m_inputView->setShouldUsePapersNumberAsLicence(row == 0);
    }
}

void ChannelOrderController::updateUser(const QVariantMap& driver)
{
    if (!m_inputView)
        return;
    setField(m_inputView->txfName, driver, "rn");
    m_inputView->setSex(driver.value(QStringLiteral("ge")).toBool());
    // A kind outside the table leaves the one chosen.
    bool known = false;
    const int kind = driver.value(QStringLiteral("pt")).toInt(&known);
    // The stored kind counts from 1, so 2 selects row 1. A stored 0 becomes row -1, which
    // setIdKind ignores.
    if (known)
        setIdKind(kind - 1);
    setField(m_inputView->txfId, driver, "pn");
    setField(m_inputView->txfDriversLicenceNo, driver, "dn");
    setField(m_inputView->txfPhone, driver, "m");
    setField(m_inputView->txfEmail, driver, "e");
}

// Without order details one day is assumed. A daily price of 50 over 3 days gives 150, and a price
// that is not daily stays 50.
Amount ChannelOrderController::amountOf(const Amount& price, bool isEveryday) const
{
    const int days = orderDetails() ? orderDetails()->days() : 1;
    return isEveryday ? price * days : price;
}

void ChannelOrderController::didChooseRentStore(const std::shared_ptr<ShopInfo>& store)
{
    // Compared before the base class stores the new choice; afterwards the two would be equal and
    // no check would start. Choosing the same store again costs no request.
    const bool changed = store != rentStore();
    OrderFormController::didChooseRentStore(store);
    if (changed)
        doCheckPrice();
}

void ChannelOrderController::didChooseReturnStore(const std::shared_ptr<ShopInfo>& store)
{
    const bool changed = store != returnStore();
    OrderFormController::didChooseReturnStore(store);
    if (changed)
        doCheckPrice();
}

// Order details must be present, while the quote may be missing and then gives a car id of 0.
void ChannelOrderController::setCheckParams(ChannelParamModel& model) const
{
    const auto details = orderDetails();
    const auto quote = details->quotationInfo();
    // A quote without stores is checked without them.
    if (rentStore() && returnStore()) {
        model.setParam(rentStore()->shopID(), QStringLiteral("rsi"));
        model.setParam(returnStore()->shopID(), QStringLiteral("resi"));
    }
    model.setParam(details->rentDate(), QStringLiteral("rt"));
    model.setParam(details->returnDate(), QStringLiteral("ret"));
    model.setParam(quote ? quote->carID() : 0, QStringLiteral("cid"));
    model.setParam(details->rentCityId(), QStringLiteral("rc"));
    model.setParam(details->returnCityId(), QStringLiteral("rec"));
}

void ChannelOrderController::setOrderParams(ChannelParamModel& model) const
{
    const auto details = orderDetails();
    const auto quote = details->quotationInfo();
    model.setParam(details->rentDate(), QStringLiteral("rt"));
    model.setParam(details->returnDate(), QStringLiteral("ret"));
    model.setParam(details->rentCityId(), QStringLiteral("rc"));
    model.setParam(details->returnCityId(), QStringLiteral("rec"));
    model.setParam(quote ? quote->carID() : 0, QStringLiteral("cid"));
    model.setParam(details->selfDriveId(), QStringLiteral("sdi"));
    model.setParam(details->companyLevel(), QStringLiteral("uml"));
    model.setParam(details->cards(), QStringLiteral("uci"));
    // The stores are sent as a pair or not at all. Their keys here are rs and res, whereas the
    // price check names the same shops rsi and resi.
    if (rentStore() && returnStore()) {
        model.setParam(rentStore()->shopID(), QStringLiteral("rs"));
        model.setParam(returnStore()->shopID(), QStringLiteral("res"));
    }
    if (m_inputView) {
        model.setParam(m_inputView->obtainSex() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("g"));
        model.setParam(m_inputView->obtainName(), QStringLiteral("n"));
        // Sends the id from the table, such as 43 for row 0, and not the row-based number that
        // updateUser reads under the same key.
        model.setParam(m_papersType, QStringLiteral("pt"));
        model.setParam(m_inputView->obtainPapersNumber(), QStringLiteral("pn"));
        model.setParam(m_inputView->obtainPhone(), QStringLiteral("mp"));
        model.setParam(m_inputView->obtainEmail(), QStringLiteral("e"));
        model.setParam(m_inputView->obtainNote(), QStringLiteral("rm"));
        model.setParam(m_inputView->obtainDriversLicenceNo(), QStringLiteral("dn"));
        model.setParam(Top1Order_Input::obtainDriversLicenceOutdate(), QStringLiteral("da"));
    }
}

bool ChannelOrderController::isBusy() const
{
    return m_outcome->isBusy();
}

bool ChannelOrderController::isSubmitting() const
{
    return m_outcome->isSending();
}

// The request is not loaded directly: m_outcome gets a description of the order and an action that
// starts it. The class name comes from the virtual metaObject(), so a subclass without Q_OBJECT
// would be described under its base's name.
void ChannelOrderController::loadSubmission(ChannelSubmitter* submitter)
{
    // Guarded because the action may run after the model is deleted; it then returns false and
    // shows no indicator.
    const QPointer<ChannelSubmitter> model(submitter);
    // The class's name tells Top1's road from Avis's.
    m_outcome->send(SelfDriveOrderMatch::intent(QString::fromLatin1(metaObject()->className()), orderDetails().get(),
                        rentStore(), returnStore(), m_inputView ? m_inputView->obtainPhone() : QString()),
        [this, model] {
            if (!model)
                return false;
            ViewControllerExt::showIndicatorFullScreen(this);
            model->load();
            return true;
        });
}

void ChannelOrderController::handOff(const QString& orderNo)
{
    showBookedOrder(orderNo, m_inputView ? m_inputView->obtainPhone() : QString());
}

// The indicator is taken down first for each answer, so a handler that starts a further request
// has to show it again. Answers to anything but the submission go to the subclass. Of the
// submission's results, only a changed price is handled here and the rest go to m_outcome.
void ChannelOrderController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(data);
    ViewControllerExt::hideIndicator(this);
    if (requestCode != kSubmitCode) {
        respondToCheck(requestCode, resultCode);
        return;
    }
    ChannelSubmitter* submitter = channelSubmitter();
    if (resultCode != ChannelSubmitter::kPriceChanged) {
        m_outcome->answer(submitter);
        return;
    }
    // m_outcome is told before the question is shown, since agreeing leads to submitForm, which
    // must not find the form still busy.
    m_outcome->answered();
    // Not booked, and no price to ask about: a new check names one.
    const Amount price = submitter->price().value_or(Amount());
    if (!price.isPrice()) {
        alertUnreadablePrice(kCheckRetryTag);
        return;
    }
    alertShowWithTitle(QStringLiteral("更新保价"), QStringLiteral("报价已更新为") + price.figure(),
        QStringLiteral("取消"), QStringLiteral("更新"), kPriceChangedTag);
}

void ChannelOrderController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // The cancel button ends here for all alerts, so turning down a new price leaves the current
    // one as it was.
    if (!alertView || buttonIndex == alertView->cancelButtonIndex())
        return;
    ChannelSubmitter* submitter = channelSubmitter();
    switch (alertView->tag()) {
    case kPriceChangedTag:
        if (submitter) {
            // The new price must be stored before submitForm, which sends the current price; in
            // the other order the old price would go out again.
            setCurrentPrice(submitter->price().value_or(Amount()));
            submitForm();
        }
        return;
    default:
        retryForTag(alertView->tag());
        return;
    }
}

// Loads again with the parameters the model already holds; they are not gathered from the form a
// second time.
void ChannelOrderController::retryCheck(MVTModel* check)
{
    if (!check)
        return;
    ViewControllerExt::showIndicator(this);
    check->load();
}

// Null entries are skipped here and in releaseModels, so a subclass can pass all its models
// whether or not they have been made.
void ChannelOrderController::adoptModels(std::initializer_list<MVTModel*> models)
{
    for (MVTModel* model : models) {
        if (model)
            model->setDelegate(this);
    }
}

// Clears the delegate as well as cancelling, so no late answer can call into a form that is going
// away.
void ChannelOrderController::releaseModels(std::initializer_list<MVTModel*> models)
{
    for (MVTModel* model : models) {
        if (model)
            model->clearDelegateAndCancel();
    }
}

void ChannelOrderController::keyboardToolBarDidShow(
    KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput* sender)
{
    keyboardShownForField(sender);
}

void ChannelOrderController::keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*)
{
    keyboardHidden();
}

int ChannelOrderController::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int ChannelOrderController::pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int)
{
    return ViewExt::tag(pickerView) == kIdKindPickerTag ? kIdKindCount : 0;
}

QString ChannelOrderController::pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int)
{
    return ViewExt::tag(pickerView) == kIdKindPickerTag ? obtainIdKindTitle(row) : QString();
}

void ChannelOrderController::viewDidUnload()
{
    OrderFormController::viewDidUnload();
    // The models went with the view, a running submission or check among them: the form is
    // free again, and an order that may have been booked is asked about before another.
    m_outcome->abandon();
    ViewControllerExt::hideIndicator(this);
    delete m_papersPicker;
    // Empty only while there is no view: generateCustomerSection picks row 0 again when the
    // section is built.
    m_papersType.clear();
    m_btnUserInfo = nullptr;
}
