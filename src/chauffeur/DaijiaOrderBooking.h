#pragma once

#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "orders/models/SubmissionIntent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class DaiJiaInputView;
class DailyVelmoraOrderSubmitModel;
class DailyZhiOrderSubmitModel;
class DaijiaCarMessage;
class DaijiaDriveQuotationInfo;
class DaijiaFormLayout;
class DaijiaRequestParam;
class DaijiaSubmitModel;
class KeyboardToolBarHelperDelegate;
class SubmissionOutcome;
class UIButton;
class UIViewController;
struct DaijiaFormChoices;

// The chauffeur order form's contact side and its booking: the contact view a quote's type
// and source call for, the saved drivers, the checks before booking, the direct order on the
// chauffeur service (sources 3 and 2) or the booking platform's order (source 4), and the
// order details opened on success. An order whose answer was lost is looked up in the order
// list before anything is said, and booking again after it stayed unknown asks first.
class DaijiaOrderBooking : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    enum ContactKind { FullContact, PickUpPlaceContact, AirportContact };

    DaijiaOrderBooking(UIViewController* form, const DaijiaFormLayout* layout,
        KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent = nullptr);
    ~DaijiaOrderBooking() override;

    void setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
        const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header);

    // Which contact view a service type and source get.
    static ContactKind contactKindFor(const QString& requestID, int sourceId);
    void generateInputView();
    void generateTCInputView();
    void generateAirInputView();
    // The contact view of the kind, made and placed by the generator above.
    void generateContactView(ContactKind kind);
    // The view the quote's type and source get (null before it is made).
    DaiJiaInputView* contactView() const;

    // Only for a signed-in user.
    UIButton* genApplyUserInfoButton();
    void applyUserInfo();
    // The saved drivers screen's choice: the contact view's name, sex, mobile and e-mail.
    Q_INVOKABLE void updateUser(const QVariantMap& driver);

    // The invoice check: false after its alert; writes iseSelected (and clears the texts).
    bool isSelectedInvoice(DaijiaFormChoices& choices) const;
    // The checks, the contact data and the order by the quote's source; nothing is sent
    // while an order runs or is being looked up.
    void book(DaijiaFormChoices& choices);
    bool isOrdering() const;
    // What became of the submissions of this form.
    SubmissionOutcome* outcome() const;

    DaiJiaOrder_Input* inputView() const { return m_inputView; }
    DaiJia_TC_Order_Input* inputTcView() const { return m_inputTcView; }
    DaiJia_Air_Order_Input* inputAirView() const { return m_inputAirView; }
    DailyZhiOrderSubmitModel* zhiModel() const { return m_zhiModel.get(); }
    DailyVelmoraOrderSubmitModel* velmoraModel() const { return m_velmoraModel.get(); }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    // The search's service type.
    QString type() const;
    // Target, identity-kind action and keyboard bar, then bordered below the content at x 10.
    void placeContactView(DaiJiaInputView* view);
    void alert(const QString& title, const QString& message) const;
    // The option check: false after its alert.
    bool isSpareChosen(const DaijiaFormChoices& choices) const;
    // The bracketed contact texts of sources 3 and 2; empty for a type without a format.
    QString fullContactText(const DaijiaFormChoices& choices) const;
    QString directContactText(const DaijiaFormChoices& choices) const;
    QString pickUpTime() const;
    void sendDirect(const DaijiaFormChoices& choices, const QString& contactText);
    void bookOnPlatform(DaijiaFormChoices& choices);
    // Sends the filled model, once the user agrees where an earlier order stayed unknown.
    void submit(DaijiaSubmitModel* model);
    // The telephone the order is booked under, by which a guest's orders are listed.
    QString bookingTelephone() const;
    // The service type, pick-up time, car and telephone the order books.
    SubmissionIntent intent() const;
    void openOrder(const QString& sn);

    QPointer<UIViewController> m_form;
    const DaijiaFormLayout* m_layout;
    KeyboardToolBarHelperDelegate* m_keyboardDelegate;
    std::shared_ptr<DaijiaDriveQuotationInfo> m_quote;
    std::shared_ptr<DaijiaRequestParam> m_param;
    std::shared_ptr<DaijiaCarMessage> m_header;
    QPointer<DaiJiaOrder_Input> m_inputView;
    QPointer<DaiJia_TC_Order_Input> m_inputTcView;
    QPointer<DaiJia_Air_Order_Input> m_inputAirView;
    ModelSlot<DailyZhiOrderSubmitModel> m_zhiModel;
    ModelSlot<DailyVelmoraOrderSubmitModel> m_velmoraModel;
    SubmissionOutcome* m_outcome;
};
