#include "chauffeur/DaijiaOrderBooking.h"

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
#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewController.h"

DaijiaOrderBooking::DaijiaOrderBooking(UIViewController* form, const DaijiaFormLayout* layout,
    KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent)
    : QObject(parent)
    , m_form(form)
    , m_layout(layout)
    , m_keyboardDelegate(keyboardDelegate)
{
}

DaijiaOrderBooking::~DaijiaOrderBooking() = default;

void DaijiaOrderBooking::setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
    const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header)
{
    m_quote = quote;
    m_param = param;
    m_header = header;
}

DaijiaOrderBooking::ContactKind DaijiaOrderBooking::contactKindFor(const QString& requestID, int sourceId)
{
    if (sourceId == 3)
        return FullContact;
    if ((requestID == QLatin1String("6") && (sourceId == 2 || sourceId == 4))
        || (requestID == QLatin1String("7") && sourceId == 4))
        return AirportContact;
    return PickUpPlaceContact;
}

// To be built: the contact views, the saved drivers, the checks and both routes.
void DaijiaOrderBooking::generateInputView() { }
void DaijiaOrderBooking::generateTCInputView() { }
void DaijiaOrderBooking::generateAirInputView() { }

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
    return nullptr;
}
UIButton* DaijiaOrderBooking::genApplyUserInfoButton()
{
    return nullptr;
}
void DaijiaOrderBooking::applyUserInfo() { }
void DaijiaOrderBooking::updateUser(const QVariantMap&) { }
bool DaijiaOrderBooking::isSelectedInvoice(DaijiaFormChoices&) const
{
    return false;
}
void DaijiaOrderBooking::book(DaijiaFormChoices&) { }
void DaijiaOrderBooking::respondFromRequestCode(int, int, MVTModel*) { }
