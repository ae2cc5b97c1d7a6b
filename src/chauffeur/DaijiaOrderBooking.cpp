/*
 * Makes the contact view that a quote's service type and source call for, and turns what was typed
 * there into an order. setInputs has to come first, since both the choice of view and the order
 * are worked out from the quote and header it stores. book runs the checks, then sendDirect or
 * bookOnPlatform fills a model and submit hands it to the shared SubmissionOutcome, which decides
 * when loading starts. The answer comes back through respondFromRequestCode to that same outcome,
 * and the hand-off set in the constructor opens the order's details.
 */
#include "chauffeur/DaijiaOrderBooking.h"

#include "account/UserCarMessageController.h"
#include "chauffeur/DaijiaFormChoices.h"
#include "chauffeur/DaijiaFormLayout.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"
#include "chauffeur/models/DailyZhiOrderSubmitModel.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

#include <QMetaObject>

namespace
{
const QString kLoadingText = QStringLiteral("正在加载，请稍候...");
const QString kOrderFailedTitle = QStringLiteral("下订单失败");
const QString kPickUpPlaceCaption = QStringLiteral("  上车地址-填写详细地址让司机更好为你服务");
const QString kDropOffPlaceCaption = QStringLiteral("  下车地址-填写详细地址让司机更好为你服务");

QString safe(const QString& typed)
{
    return DaijiaSubmitModel::groupText(typed);
}

QString bracketed(const QStringList& fields)
{
    // Empty fields keep their commas, because a value is known only by its position: {"a", "",
    // "b"} gives "[a,,b]". Leaving out an empty entry would shift everything after it.
    return QLatin1Char('[') + fields.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void setText(UITextField* field, const QVariantMap& driver, const QString& key)
{
    // A view may lack the field, in which case the value is dropped.
    if (field)
        field->setText(DictionaryExt::stringForKey(driver, key));
}
} // namespace

DaijiaOrderBooking::DaijiaOrderBooking(UIViewController* form, const DaijiaFormLayout* layout,
    KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent)
    : QObject(parent)
    , m_form(form)
    , m_layout(layout)
    , m_keyboardDelegate(keyboardDelegate)
    , m_outcome(new SubmissionOutcome(form, this))
{
    // A transfer failure has no server text to show, unless nothing was sent for want of TLS.
    m_outcome->setWords({.refusedTitle = kOrderFailedTitle, .failedTitle = kOrderFailedTitle, .retry = false});
    m_outcome->setHandOff([this](const QString& sn) { openOrder(sn); });
}

DaijiaOrderBooking::~DaijiaOrderBooking()
{
    // The indicator is shared and outlives this object. Once this object is gone, its
    // respondFromRequestCode can no longer stop it, so a form closed during sending would leave it
    // turning.
    if (isOrdering())
        IndicatorView::stopShared();
}

bool DaijiaOrderBooking::isOrdering() const
{
    // Narrower than the isBusy test in book, which also has to hold while a lost order is being
    // looked up.
    return m_outcome->isSending();
}

SubmissionOutcome* DaijiaOrderBooking::outcome() const
{
    return m_outcome;
}

void DaijiaOrderBooking::setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
    const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header)
{
    // The objects are shared, not copied, so later changes to them are seen by the next booking.
    m_quote = quote;
    m_param = param;
    m_header = header;
}

DaijiaOrderBooking::ContactKind DaijiaOrderBooking::contactKindFor(const QString& requestID, int sourceId)
{
    // Source 3 is tested first and wins for every type. After that, type "6" gets the airport view
    // for sources 2 and 4, but type "7" only for source 4: ("7", 2) falls through to the pick-up
    // place view, as does ("4", 4). directContactText, book and bookOnPlatform repeat this choice
    // and must change along with it.
    if (sourceId == 3)
        return FullContact;
    if ((requestID == QLatin1String("6") && (sourceId == 2 || sourceId == 4))
        || (requestID == QLatin1String("7") && sourceId == 4))
        return AirportContact;
    return PickUpPlaceContact;
}

QString DaijiaOrderBooking::type() const
{
    // Without a header the type is empty, which matches none of the type tests here.
    return m_header ? m_header->requestID() : QString();
}

void DaijiaOrderBooking::placeContactView(DaiJiaInputView* view)
{
    view->setTarget(m_form);
    // The identity-kind control asks the form only when the form answers the request.
    QPointer<UIViewController> form = m_form;
    // The callback holds a guarded pointer to the form, so using the control after the form is
    // gone does nothing. The lookup by name needs chooseIdKind to be a slot or Q_INVOKABLE method
    // without parameters.
    view->setIdKindChoiceSelector([form] {
        if (form && form->metaObject()->indexOfMethod("chooseIdKind()") >= 0)
            QMetaObject::invokeMethod(form, "chooseIdKind");
    });
    auto* helper = new KeyboardToolbarHelper(view);
    helper->setDelegete(m_keyboardDelegate);
    view->registerKeyboardHelper(helper);
    DaijiaFormLayout::strokeView(view);
    if (m_layout)
        m_layout->fillView(view, 10, 10);
}

void DaijiaOrderBooking::generateInputView()
{
    DaiJiaOrder_Input* view = DaiJiaOrder_Input::loadFromNib();
    if (!view)
        return;
    // Starting values, so the order has a sex even if no button is touched; 1 is the value
    // updateUser pairs with the male button.
    view->setTxfSex(1);
    view->setFkSex(1);
    placeContactView(view);
    // The guarded pointer turns null when the view is destroyed, which the null checks in book
    // rely on. A second call makes another view, and the pointer then follows the newer one.
    m_inputView = view;
}

void DaijiaOrderBooking::generateTCInputView()
{
    DaiJia_TC_Order_Input* view = DaiJia_TC_Order_Input::loadFromNib();
    if (!view)
        return;
    view->setGender(1);
    placeContactView(view);
    m_inputTcView = view;
}

void DaijiaOrderBooking::generateAirInputView()
{
    DaiJia_Air_Order_Input* view = DaiJia_Air_Order_Input::loadFromNib();
    if (!view)
        return;
    view->setGender(1);
    // The caption is chosen once, from the type at this moment, so setInputs must already have
    // run. Type "6" asks for the drop-off address, any other type for the pick-up address.
    if (view->piontLbl)
        view->piontLbl->setText(type() == QLatin1String("6") ? kDropOffPlaceCaption : kPickUpPlaceCaption);
    placeContactView(view);
    m_inputAirView = view;
}

void DaijiaOrderBooking::generateContactView(ContactKind kind)
{
    switch (kind) {
    case FullContact:
        generateInputView();
        break;
    case PickUpPlaceContact:
        generateTCInputView();
        break;
    case AirportContact:
        generateAirInputView();
        break;
    }
}

DaiJiaInputView* DaijiaOrderBooking::contactView() const
{
    if (!m_quote)
        return nullptr;
    // Worked out afresh from the current quote and type. If setInputs changes the kind after a
    // view was made, the result is null until the view of the new kind is generated.
    switch (contactKindFor(type(), m_quote->sourceId())) {
    case FullContact:
        return m_inputView;
    case PickUpPlaceContact:
        return m_inputTcView;
    case AirportContact:
        return m_inputAirView;
    }
    return nullptr;
}

UIButton* DaijiaOrderBooking::genApplyUserInfoButton()
{
    UIButton* button = UserCarMessageController::genApplyUserInfoButton([this] { applyUserInfo(); });
    ViewExt::setX(button, 10);
    if (m_layout)
        m_layout->fillView(button, 10);
    return button;
}

void DaijiaOrderBooking::applyUserInfo()
{
    // The form's contact side answers the choice.
    UserCarMessageController::pushPickerFor(m_form ? m_form->navigationController() : nullptr, this);
}

void DaijiaOrderBooking::updateUser(const QVariantMap& driver)
{
    DaiJiaInputView* view = contactView();
    if (!view)
        return;
    setText(view->txfName, driver, QStringLiteral("rn"));
    // Only 1 counts as male; any other value becomes 0 and selects the female button.
    const int sex = DictionaryExt::intForKey(driver, QStringLiteral("ge")) == 1 ? 1 : 0;
    if (view->btnMale)
        view->btnMale->setSelected(sex == 1);
    if (view->btnFemale)
        view->btnFemale->setSelected(sex == 0);
    // The value sent follows the buttons shown, so the order carries the driver's sex.
    if (auto* full = qobject_cast<DaiJiaOrder_Input*>(view))
        full->setTxfSex(sex);
    else if (auto* contact = qobject_cast<DaiJia_TC_Order_Input*>(view))
        contact->setGender(sex);
    setText(view->txfPhone, driver, QStringLiteral("m"));
    setText(view->txfEmail, driver, QStringLiteral("e"));
}

void DaijiaOrderBooking::alert(const QString& title, const QString& message) const
{
    ViewControllerExt::alertTitle(m_form, title, message);
}

bool DaijiaOrderBooking::isSelectedInvoice(DaijiaFormChoices& choices) const
{
    // Invoice and postal address go together: both chosen or neither. Each half alone is refused
    // with its own alert.
    if (choices.isInvoiceSelected && !choices.isInvoiceAddrSelected) {
        alert(QString(), QStringLiteral("请选择发票邮寄地址"));
        return false;
    }
    if (!choices.isInvoiceSelected && choices.isInvoiceAddrSelected) {
        alert(QString(), QStringLiteral("请选择领取发票"));
        return false;
    }
    if (!choices.isInvoiceSelected) {
        // Clears what was entered before the invoice was deselected, so it does not travel with a
        // direct order. The caller's choices are changed, so the texts stay cleared after this
        // booking attempt.
        choices.invoiceHeader = QString("");
        choices.invoiceAddr = QString("");
    }
    choices.iseSelected = trueOrFalse(choices.isInvoiceSelected);
    return true;
}

bool DaijiaOrderBooking::isSpareChosen(const DaijiaFormChoices& choices) const
{
    // Without options offered there is nothing to choose, and the order goes without one.
    if (!choices.offersSpares || !choices.keyForSpare.isEmpty())
        return true;
    alert(QString(), QStringLiteral("请选择处理方式"));
    return false;
}

QString DaijiaOrderBooking::fullContactText(const DaijiaFormChoices& choices) const
{
    // The view is used unchecked; book has tested it before calling.
    DaiJiaOrder_Input* view = m_inputView;
    const QString people = view->allInputdate();
    const QString invoiceHeader = safe(choices.invoiceHeader);
    const QString invoiceAddr = safe(choices.invoiceAddr);
    const QString email = safe(view->obtainEmail());
    const QString note = safe(view->obtainNote());
    const QString address = safe(choices.addressText);
    const QString kind = type();
    // The three formats share eleven positions. The address goes second for type "7" and third for
    // type "6", and the three flight positions are filled for type "6" alone.
    if (kind == QLatin1String("4"))
        return bracketed({people, {}, {}, choices.iseSelected, invoiceHeader, invoiceAddr, {}, {}, {}, email, note});
    if (kind == QLatin1String("6"))
        return bracketed({people, {}, address, choices.iseSelected, invoiceHeader, invoiceAddr,
            trueOrFalse(choices.isSelectedAir), safe(choices.isAirNei), safe(choices.flightText), email, note});
    if (kind == QLatin1String("7"))
        return bracketed(
            {people, address, {}, choices.iseSelected, invoiceHeader, invoiceAddr, {}, {}, {}, email, note});
    // The empty text makes sendDirect stop without an order.
    return QString();
}

QString DaijiaOrderBooking::directContactText(const DaijiaFormChoices& choices) const
{
    const QString kind = type();
    // Same choice as contactKindFor makes for source 2: only type "6" has the airport view, while
    // "7" uses the pick-up place view.
    DaiJia_TC_Order_Input* view = kind == QLatin1String("6") ? m_inputAirView : m_inputTcView;
    const QStringList person = {safe(view->obtainName()), QString::number(view->gender()), safe(view->obtainPhone())};
    const QStringList invoice = {choices.iseSelected, safe(choices.invoiceHeader), safe(choices.invoiceAddr)};
    const QString email = safe(view->obtainEmail());
    const QString note = safe(view->obtainNote());
    const QString place = safe(view->obtainPoint());
    // Passing the key through a number means this position holds an integer whatever the key's
    // text was.
    const QStringList spare = {QString::number(StringExt::intValue(choices.keyForSpare)), choices.textForSpare};
    if (kind == QLatin1String("4")) {
        // Each format here has fourteen positions: three for the person, two for places, three for
        // the invoice, four for flight, e-mail, note and district, and two for the option. The
        // district is filled for type "4" only; the others keep its place empty.
        const QString district = QString::number(m_header->pCarPointId());
        return bracketed(person + QStringList{place, {}} + invoice + QStringList{{}, email, note, district} + spare);
    }
    if (kind == QLatin1String("6")) {
        const QString flight = safe(m_inputAirView->obtainFlight());
        return bracketed(person + QStringList{{}, place} + invoice + QStringList{flight, email, note, {}} + spare);
    }
    if (kind == QLatin1String("7"))
        return bracketed(person + QStringList{place, {}} + invoice + QStringList{{}, email, note, {}} + spare);
    return QString();
}

QString DaijiaOrderBooking::pickUpTime() const
{
    return m_header->pCarDate() + QLatin1Char(' ') + m_header->pCarTime();
}

void DaijiaOrderBooking::book(DaijiaFormChoices& choices)
{
    // One order at a time: a second tap while it runs or is looked up would book the car twice.
    if (m_outcome->isBusy() || !m_quote || !m_header)
        return;
    // A direct order carries no price at all: one that cannot be read is never booked.
    if (!m_quote->totalPrice().isPrice())
        return;
    switch (m_quote->sourceId()) {
    case 3: {
        // The tests stop at the first failure. isSelectedInvoice must pass before the contact text
        // is built, because it writes iseSelected and clears unused invoice texts that the text
        // then includes.
        if (!m_inputView || !m_inputView->verify() || !isSelectedInvoice(choices))
            return;
        sendDirect(choices, fullContactText(choices));
        return;
    }
    case 2: {
        DaiJia_TC_Order_Input* view = type() == QLatin1String("6") ? m_inputAirView : m_inputTcView;
        if (!view || !view->verify() || !isSelectedInvoice(choices) || !isSpareChosen(choices))
            return;
        sendDirect(choices, directContactText(choices));
        return;
    }
    case 4:
        bookOnPlatform(choices);
        return;
    // Any other source sends nothing and shows no alert.
    default:
        return;
    }
}

void DaijiaOrderBooking::sendDirect(const DaijiaFormChoices& choices, const QString& contactText)
{
    // A service type without a contact format has no order to send.
    if (contactText.isEmpty())
        return;
    const QString kind = type();
    // The model stays in its slot after sending, because respondFromRequestCode fetches it from
    // there to read the result.
    DailyZhiOrderSubmitModel* model = m_zhiModel.renew(this);
    model->setRequestCode(DailyZhiOrderSubmitModel::kRequestCode);
    model->setDaiJiaId(m_quote->daijiaID());
    model->setLaiId(m_quote->sourceId());
    model->setRequestID(kind);
    model->setTime(pickUpTime());
    model->setYouHuiId(choices.isgetSdisId);
    model->setZhiFu(QStringLiteral(",[0]"));
    // Day entries go out with type "4" alone; for other types any left in the choices are held
    // back.
    model->setOrderMsgAry(kind == QLatin1String("4") ? choices.saveArray : QStringList());
    model->setUiMsg(contactText);
    submit(model);
}

void DaijiaOrderBooking::bookOnPlatform(DaijiaFormChoices& choices)
{
    const QString kind = type();
    QVariantMap contact;
    // On this source both airport types use the airport view, unlike source 2, where "7" does not.
    // Any other type takes the pick-up place view.
    if (kind == QLatin1String("6") || kind == QLatin1String("7")) {
        if (!m_inputAirView || !m_inputAirView->verify() || !isSpareChosen(choices))
            return;
        contact = m_inputAirView->allInputdate(kind == QLatin1String("6"));
    } else {
        if (!m_inputTcView || !m_inputTcView->verify() || !isSpareChosen(choices))
            return;
        contact = m_inputTcView->allInputdate();
    }
    DailyVelmoraOrderSubmitModel* model = m_velmoraModel.renew(this);
    model->setRequestCode(DailyVelmoraOrderSubmitModel::kRequestCode);
    model->setCarId(m_quote->carId());
    // The two kinds of order fill this from different quote fields: pliersId here, sourceId in
    // sendDirect.
    model->setLaiId(m_quote->pliersId());
    model->setTime(pickUpTime());
    // "6" becomes 6; a type that is not a number becomes 0.
    model->setYeWuId(kind.toInt());
    model->setPiontId(m_header->pCarPointId());
    model->setDay(m_header->day());
    model->setPrice(m_quote->totalPrice());
    model->setUiMsg(contact);
    // Taken from the flag itself, since isSelectedInvoice, which fills iseSelected, is not run on
    // this path.
    model->setIsSelectedInvoice(trueOrFalse(choices.isInvoiceSelected));
    model->setInvoiceHeader(choices.invoiceHeader);
    model->setYiManId(StringExt::intValue(choices.keyForSpare));
    model->setYiManString(choices.textForSpare);
    model->setPlanDic(choices.planDic);
    model->setUserCar(1);
    model->setUserCarId(StringExt::intValue(m_quote->daijiaID()));
    model->setSCityId(m_header->pCarCityId());
    model->setHours(m_quote->lHours());
    model->setJieAirId(m_header->pCarAirId());
    model->setXiaPiontId(m_header->dCarCityPointId());
    // A drop-off ends at its airport, which the platform needs to price the trip.
    if (kind == QLatin1String("7"))
        model->setSongAirId(m_header->dCarAirId());
    submit(model);
}

SubmissionIntent DaijiaOrderBooking::intent() const
{
    SubmissionIntent intent;
    intent.road = QStringLiteral("chauffeur");
    intent.serviceType = type();
    intent.rentTime = pickUpTime();
    // Two cars for one pick-up are two orders: the car tells them apart.
    intent.car = m_quote->brandsName() + m_quote->carName();
    // Trimmed so that stray spaces around the number do not make the same contact look like
    // another.
    intent.contact = bookingTelephone().trimmed();
    return intent;
}

void DaijiaOrderBooking::submit(DaijiaSubmitModel* model)
{
    // The outcome may wait for the user's agreement before it runs the callback, and the model can
    // be gone by then. The guarded pointer notices this, and false reports that nothing was
    // started.
    QPointer<DaijiaSubmitModel> order(model);
    m_outcome->send(intent(), [this, order] {
        if (!order)
            return false;
        if (m_form)
            IndicatorView::startSharedInView(m_form->view(), kLoadingText);
        // Loading comes after the indicator, so that even an immediate answer finds it running and
        // can stop it.
        order->loading();
        return true;
    });
}

void DaijiaOrderBooking::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    // The model tells its own result (OrderSubmitter).
    Q_UNUSED(resultCode);
    Q_UNUSED(data);
    // Answers to other requests are ignored before the indicator is touched, so they cannot stop
    // it while an order is under way.
    if (requestCode != DailyZhiOrderSubmitModel::kRequestCode
        && requestCode != DailyVelmoraOrderSubmitModel::kRequestCode)
        return;
    // Stopped before the outcome acts on the answer, so the indicator does not stay over an alert
    // or the details page.
    IndicatorView::stopShared();
    const DaijiaSubmitModel* model = requestCode == DailyZhiOrderSubmitModel::kRequestCode
        ? static_cast<DaijiaSubmitModel*>(m_zhiModel.get())
        : static_cast<DaijiaSubmitModel*>(m_velmoraModel.get());
    m_outcome->answer(model);
}

QString DaijiaOrderBooking::bookingTelephone() const
{
    // The full contact view books under the payer's mobile, the others under the contact's.
    if (m_quote && contactKindFor(type(), m_quote->sourceId()) == FullContact)
        return m_inputView ? m_inputView->obtainFkPhone() : QString();
    // Without a quote or a view the number is empty.
    const DaiJiaInputView* view = contactView();
    return view ? view->obtainPhone() : QString();
}

void DaijiaOrderBooking::openOrder(const QString& sn)
{
    // If the form has gone or sits in no navigation controller, the details are not opened; the
    // order itself is unaffected.
    UINavigationController* navigation = m_form ? m_form->navigationController() : nullptr;
    if (!navigation)
        return;
    auto* details = new VadedoOrderDetailsViewController;
    details->setSn(sn);
    details->setIsWpush(1);
    navigation->pushViewController(details, true);
}
