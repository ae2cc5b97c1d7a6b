/*
 * Runs one channel's order form on top of ChannelOrderController: it stacks the store, discount,
 * customer, service and invoice sections and sends the channel's requests. The user's choices live
 * in members, not in the rows, so a view that is dropped and loaded again shows them as before. A
 * price check goes out after loading when there are store rows, and whenever the discount choice
 * changes; its reply sets the current price. Booking passes validateForm, then with a discount the
 * first-rent check, then submitForm. Replies to the two checks arrive in respondToCheck, and a
 * retry alert leads back through retryForTag.
 */
#include "selfdrive_booking/Top1OrderController.h"

#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/Top1Order_Input.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/Top1VASList.h"

namespace
{
// The pay method and channel of the default chooser, as the price check sends them too.
const QString kPayMethod = QStringLiteral("2");
// Goes out as "pm" with the submission; the price check sends the method as "re" but no channel.
const QString kPayChannel = QStringLiteral("0");

// Fills caps along with the returned image, so caps may be read only after the call. The size is
// the device-independent one, which keeps the caps in points for a high-density image too.
QPixmap filterImage(const char* name, UIEdgeInsets& caps)
{
    const QPixmap image = ImageLibrary::imageNamed(QString::fromLatin1(name));
    caps = UIEdgeInsets::stretchableCaps(image.deviceIndependentSize(), 18, 18);
    return image;
}
} // namespace

Top1OrderController::Top1OrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : ChannelOrderController(details, parent)
{
}

Top1OrderController::~Top1OrderController()
{
    // A check may still be running when the form closes, with the indicator it put up still
    // showing.
    ViewControllerExt::hideIndicator(this);
    // Nothing may answer the form while it goes.
    releaseModels({m_checkPrice, m_checkFirstRent, m_submitter});
    // The picker outlives the view: viewDidUnload keeps it, since its selected row tells
    // generateViews the discount choice on the next load.
    delete m_discountPicker;
}

void Top1OrderController::viewDidLoad()
{
    ChannelOrderController::viewDidLoad();
    // Counterpart of the release in viewDidUnload: on a later load the form still has the models
    // of its earlier view.
    adoptModels({m_checkPrice, m_checkFirstRent, m_submitter});
    generateViews();
    // Must follow generateViews, which sets this flag when the store section is made.
    if (m_shouldCheckOnceAndPrompt)
        doCheckPrice();
}

// Only the list of service rows is emptied. The service list, the ticked services and the
// invoice's title and tick stay, and generateViews fills the new rows from them.
void Top1OrderController::viewDidUnload()
{
    releaseModels({m_checkPrice, m_checkFirstRent, m_submitter});
    m_vasItems.clear();
    ChannelOrderController::viewDidUnload();
}

// Sections appear in the order they are appended here, so moving a block moves it on screen.
void Top1OrderController::generateViews()
{
    generateStoreSelector();
    const auto quote = orderDetails()->quotationInfo();
    // A discount ID below 1 means the quote has no discount: no button is shown and no discount is
    // sent.
    if (quote && quote->discountID() >= 1) {
        addCaptionView(QStringLiteral("使用的优惠信息"));
        // On a reload the kept picker decides: row 1 uses the discount, row 0 does not. On the
        // first load the discount starts switched on.
        if (m_discountPicker) {
            m_shouldUseDiscount = m_discountPicker->picker()->selectedRowInComponent(0) == 1;
        } else {
            generateDiscountPicker();
            m_shouldUseDiscount = true;
        }
        generateDiscountChooseButton();
    } else {
        m_shouldUseDiscount = false;
    }
    generateCustomerSection();
    if (orderDetails()->extraServicesCount() > 0) {
        // Built once and kept, because the ticks are found again by comparing pointers: a new list
        // would hold new objects, and no earlier choice would match them.
        if (!m_vases)
            genTop1VASListFromOrderDetails();
        if (m_vases->count() > 0) {
            addCaptionView(QStringLiteral("增值服务"));
            for (const auto& vas : m_vases->vasList()) {
                PayItem* item = PayItem::loadFromNib();
                if (!item)
                    continue;
                item->setStyle(PayItem::StyleCheck);
                item->setTitle(vas->title());
                item->setPrice(vas->price());
                item->setCurrency(QStringLiteral("￥"));
                item->setUnits(QStringLiteral("天"));
                item->setDetail(0);
                // The row gets a bare pointer, so the service must stay alive in m_vases while the
                // row can be tapped.
                item->setModel(vas.get());
                item->setOwner(this);
                item->setSelector([this](PayItem* row) { didChooseVAS(row); });
                item->setCheck(m_selectedVAS.contains(vas));
                ViewExt::setX(item, 10);
                fillInScrollView(item);
                m_vasItems.append(item);
            }
        }
    }
    addCaptionView(QStringLiteral("发票信息"));
    if (PayItem* invoice = PayItem::loadFromNib()) {
        invoice->setStyle(PayItem::StyleInput);
        invoice->setTitle(QStringLiteral("需要领取发票"));
        // An invoice costs nothing, so the price is set to 0 and its label hidden.
        invoice->setPrice(Amount::fromFen(0));
        invoice->hidePriceLabel(true);
        invoice->setDetail(0);
        invoice->setHint(QStringLiteral("发票抬头："));
        invoice->setTip(QStringLiteral("结算时门店开取"));
        invoice->setText(m_invoiceHeader);
        invoice->setCheck(m_isInvoiceSelected);
        invoice->setOwner(this);
        invoice->setSelector([this](PayItem* row) { didSelectInvoice(row); });
        m_invoiceItem = invoice;
        fillInScrollViewWithInsets(invoice, UIEdgeInsets{10, 10, 0, 0});
    }
    // Leaves 20 points of room below the last row; it has to stay after the last section is
    // appended.
    QSizeF content = scrollView()->contentSize();
    content.setHeight(content.height() + 20);
    scrollView()->setContentSize(content);
}

// The flag is only set here, so each load with store rows asks for the price once more;
// respondToCheck clears it.
void Top1OrderController::generateStoreSelector()
{
    if (generateStoreSection())
        m_shouldCheckOnceAndPrompt = true;
}

// The tag tells this picker apart in the shared delegate methods, so it is set before the delegate
// and data source. Row 1, "use the discount", is selected last, once the data source can report
// its two rows.
void Top1OrderController::generateDiscountPicker()
{
    auto* picker = new ActionSheetPicker(
        QStringLiteral("使用优惠"), this, [this](ActionSheetPicker* sheet) { didChooseDiscount(sheet); },
        ActionSheetPicker::Action());
    ViewExt::setTag(picker->picker(), kDiscountPickerTag);
    picker->picker()->setDelegate(this);
    picker->picker()->setDataSource(this);
    picker->picker()->selectRow(1, 0, false);
    m_discountPicker = picker;
}

void Top1OrderController::generateDiscountChooseButton()
{
    auto* button = new UIButton;
    // 300 wide at x 10 leaves a margin of 10 on both sides of the 320-point form.
    button->resize(300, 38);
    UIEdgeInsets caps;
    const QPixmap normal = filterImage("btn_filter_normal.png", caps);
    button->setBackgroundImage(normal, UIControlStateNormal, caps);
    const QPixmap clicked = filterImage("btn_filter_clicked.png", caps);
    button->setBackgroundImage(clicked, UIControlStateHighlighted, caps);
    button->setTitleColor(Qt::black, UIControlStateNormal);
    button->setFont(UIFont::systemFontOfSize(14));
    button->setTitle(obtainDiscountTitle(m_shouldUseDiscount ? 1 : 0), UIControlStateNormal);
    button->addTarget(
        this, [this](UIControl*) { chooseDiscount(); }, UIControl::TouchUpInside);
    ViewExt::setX(button, 10);
    m_btnDiscChoose = button;
    fillInScrollView(button);
}

void Top1OrderController::chooseDiscount()
{
    if (m_discountPicker)
        m_discountPicker->show();
}

// Confirming the row already in use sends nothing. A real change is stored before doCheckPrice,
// which reads it to decide whether the discount ID goes along.
void Top1OrderController::didChooseDiscount(ActionSheetPicker* sheet)
{
    if (!sheet || !sheet->picker())
        return;
    const bool use = sheet->picker()->selectedRowInComponent(0) == 1;
    if (use == m_shouldUseDiscount)
        return;
    m_shouldUseDiscount = use;
    if (m_btnDiscChoose)
        m_btnDiscChoose->setTitle(obtainDiscountTitle(use ? 1 : 0), UIControlStateNormal);
    doCheckPrice();
}

// Serves both the button and the picker's rows, so the two show the same words. Row 1 is the
// quote's own description, or empty text without a quote.
QString Top1OrderController::obtainDiscountTitle(int row) const
{
    if (row < 1)
        return QStringLiteral("不使用优惠");
    const auto quote = orderDetails()->quotationInfo();
    return quote ? quote->discountDesc() : QString();
}

// Turns the quote's extra services into a service list without a request, which is why success is
// set by hand. Replacing a list orphans the ticks in m_selectedVAS, so generateViews calls this
// only when there is none.
void Top1OrderController::genTop1VASListFromOrderDetails()
{
    delete m_vases;
    m_vases = new Top1VASList(this);
    m_vases->setSuccess(true);
    const auto details = orderDetails();
    for (int i = 0; i < details->extraServicesCount(); ++i) {
        auto vas = std::make_shared<Top1VAS>();
        vas->setVasID(details->idAtServicesIndex(i).toString());
        vas->setTitle(details->nameAtServicesIndex(i).toString());
        vas->setDetail(details->introduceAtServicesIndex(i).toString());
        vas->setPrice(Amount::read(details->priceAtServicesIndex(i)));
        vas->setIsEveryday(true);
        m_vases->addVAS(vas);
    }
}

QList<PayItem*> Top1OrderController::vasItems() const
{
    QList<PayItem*> items;
    for (const auto& item : m_vasItems) {
        if (item)
            items.append(item);
    }
    return items;
}

// A row that matches no service in the list changes nothing.
void Top1OrderController::didChooseVAS(PayItem* item)
{
    const auto vas = m_vases ? serviceOfItem(m_vases->vasList(), item) : nullptr;
    if (!vas)
        return;
    chooseService(item, vas, m_selectedVAS);
}

void Top1OrderController::didSelectInvoice(PayItem* item)
{
    if (!item)
        return;
    // An invoice needs a title: a text of only spaces trims to empty and the tick is taken off
    // again. This must come before the tick is read below. The title itself is kept untrimmed.
    if (item->text().trimmed().isEmpty())
        item->setCheck(false);
    m_isInvoiceSelected = item->isChecked();
    m_invoiceHeader = item->text();
}

// A ticked service with the ID 12 becomes "vas_12" = "1". Services sharing an ID would give a
// single entry.
QVariantMap Top1OrderController::obtainVASParamDictionary() const
{
    QVariantMap pairs;
    for (const auto& vas : m_selectedVAS)
        pairs.insert(QStringLiteral("vas_") + vas->vasID(), QStringLiteral("1"));
    return pairs;
}

// The check and the submission both take their services from here, so they name them alike. Note
// that setParam takes the value first and the key second.
void Top1OrderController::setServiceParams(ChannelParamModel& model) const
{
    const QVariantMap pairs = obtainVASParamDictionary();
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
        model.setParam(it.value(), it.key());
}

void Top1OrderController::doCheckPrice()
{
    ensureModel(m_checkPrice, kCheckPriceCode);
    // The model is reused, so it starts empty each time; otherwise the "did" of an earlier check
    // would still be sent after the discount is switched off, and an unticked service likewise.
    m_checkPrice->removeAllParams();
    setCheckParams(*m_checkPrice);
    m_checkPrice->setParam(kPayMethod, QStringLiteral("re"));
    if (m_shouldUseDiscount)
        m_checkPrice->setParam(orderDetails()->discountId(), QStringLiteral("did"));
    setServiceParams(*m_checkPrice);
    m_checkPrice->setParam(currentPrice().requestText(), QStringLiteral("p"));
    ViewControllerExt::showIndicator(this);
    m_checkPrice->load();
}

// Reads the input view without a null test, so it may be called only after validateForm has found
// and verified it.
void Top1OrderController::checkFirstRentDiscount()
{
    ensureModel(m_checkFirstRent, kFirstRentCode);
    Top1Order_Input* input = inputView();
    m_checkFirstRent->setSex(input->obtainSex() ? QStringLiteral("1") : QStringLiteral("0"));
    m_checkFirstRent->setName(input->obtainName());
    m_checkFirstRent->setPapersNumber(input->obtainPapersNumber());
    m_checkFirstRent->setPhone(input->obtainPhone());
    m_checkFirstRent->setPapersType(papersType());
    m_checkFirstRent->setDiscountId(QString::number(orderDetails()->discountId()));
    ViewControllerExt::showIndicator(this);
    m_checkFirstRent->load();
}

bool Top1OrderController::validateForm()
{
    // A tap past the overlay sends no check: its answer would take the overlay down.
    if (isBusy() || !inputView() || !inputView()->verify())
        return false;
    // Without a discount, true lets the booking go on to submitForm. With one, the answer is false
    // although the form is valid: submitForm is then called from respondToCheck once the
    // first-rent check succeeds.
    if (!m_shouldUseDiscount)
        return true;
    checkFirstRentDiscount();
    return false;
}

// Reached straight from the book button or later from the first-rent reply, so it tests the price
// and the discount itself instead of relying on validateForm.
void Top1OrderController::submitForm()
{
    if (!isPriceReadable())
        return;
    if (m_shouldUseDiscount && (!m_checkFirstRent || !m_checkFirstRent->isFirstRent())) {
        const auto quote = orderDetails()->quotationInfo();
        alertShowMessage(QStringLiteral("抱歉，您不能使用%1的优惠").arg(quote ? quote->discountDesc() : QString()));
        return;
    }
    ensureModel(m_submitter, kSubmitCode);
    if (isBusy())
        return;
    m_submitter->removeAllParams();
    m_submitter->setParam(DeviceExt::uniqueDeviceIdentifier(), QStringLiteral("i"));
    setOrderParams(*m_submitter);
    if (m_isInvoiceSelected)
        m_submitter->setParam(m_invoiceHeader, QStringLiteral("it"));
    if (m_shouldUseDiscount)
        m_submitter->setParam(orderDetails()->discountId(), QStringLiteral("did"));
    setServiceParams(*m_submitter);
    m_submitter->setParam(currentPrice().requestText(), QStringLiteral("p"));
    m_submitter->setParam(kPayMethod, QStringLiteral("re"));
    m_submitter->setParam(kPayChannel, QStringLiteral("pm"));
    loadSubmission(m_submitter);
}

// Both checks share one pattern: a refusal shows the reply's message with no retry, and any other
// failure offers to ask again under that check's own tag.
void Top1OrderController::respondToCheck(int requestCode, int resultCode)
{
    switch (requestCode) {
    case kCheckPriceCode:
        if (resultCode == MVTResult::Success) {
            // A reply without "data" leaves the price shown; one whose price cannot be read is
            // checked again before anything is booked.
            if (m_checkPrice->hasPrice())
                setCurrentPrice(m_checkPrice->price());
            // Also true when the reply had no price and the form had no readable one before.
            // Clearing the flag means the reply to the retry sets the price without showing its
            // message.
            if (!isPriceReadable()) {
                m_shouldCheckOnceAndPrompt = false;
                alertUnreadablePrice(kCheckRetryTag);
                return;
            }
            // Only the check made on loading shows its message; later ones, as after a discount
            // change, just update the price.
            if (m_shouldCheckOnceAndPrompt) {
                m_shouldCheckOnceAndPrompt = false;
                if (!m_checkPrice->message().isEmpty())
                    alertShowMessage(m_checkPrice->message());
            }
        } else if (resultCode == MVTResult::Refused) {
            m_shouldCheckOnceAndPrompt = false;
            alertShowMessage(m_checkPrice->message());
        } else {
            // The flag is left as it is, so after a failed first check the retry's reply can still
            // show its message.
            alertShowRetry(m_checkPrice, kCheckRetryTag);
        }
        return;
    case kFirstRentCode:
        // Success says only that the check was answered; submitForm reads isFirstRent to learn
        // whether the discount may be used.
        if (resultCode == MVTResult::Success)
            submitForm();
        else if (resultCode == MVTResult::Refused)
            alertShowMessage(m_checkFirstRent->message());
        else
            alertShowRetry(m_checkFirstRent, kFirstRentRetryTag);
        return;
    default:
        return;
    }
}

// Row 0 is "no discount" and row 1 the quote's discount, hence 2. Other pickers are left to the
// base class.
int Top1OrderController::pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component)
{
    if (ViewExt::tag(pickerView) == kDiscountPickerTag)
        return 2;
    return ChannelOrderController::pickerViewNumberOfRowsInComponent(pickerView, component);
}

QString Top1OrderController::pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component)
{
    if (ViewExt::tag(pickerView) == kDiscountPickerTag)
        return obtainDiscountTitle(row);
    return ChannelOrderController::pickerViewTitleForRowForComponent(pickerView, row, component);
}

// The price tag comes from two alerts, a failed check and an unreadable price. If no check model
// exists yet there is nothing to repeat, so a new check is built from the form.
void Top1OrderController::retryForTag(int tag)
{
    if (tag == kCheckRetryTag && !m_checkPrice)
        doCheckPrice();
    else if (tag == kCheckRetryTag)
        retryCheck(m_checkPrice);
    else if (tag == kFirstRentRetryTag)
        retryCheck(m_checkFirstRent);
}

// Hands the base class the model that submitForm creates and loads.
ChannelSubmitter* Top1OrderController::channelSubmitter() const
{
    return m_submitter;
}
