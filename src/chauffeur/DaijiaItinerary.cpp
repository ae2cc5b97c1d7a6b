#include "chauffeur/DaijiaItinerary.h"

#include "chauffeur/DaijiaFormLayout.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/ZhiDailyOrderValidate.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "platform/ui/UIViewController.h"

DaijiaItinerary::DaijiaItinerary(UIViewController* form, const DaijiaFormLayout* layout,
    KeyboardToolBarHelperDelegate* keyboardDelegate, QObject* parent)
    : QObject(parent)
    , m_form(form)
    , m_layout(layout)
    , m_keyboardDelegate(keyboardDelegate)
{
}

DaijiaItinerary::~DaijiaItinerary() = default;

void DaijiaItinerary::setInputs(const std::shared_ptr<DaijiaDriveQuotationInfo>& quote,
    const std::shared_ptr<DaijiaRequestParam>& param, const std::shared_ptr<DaijiaCarMessage>& header)
{
    m_quote = quote;
    m_param = param;
    m_header = header;
}

void DaijiaItinerary::setTimeActionSheetPicker(TimeActionSheetPicker* picker)
{
    m_timeActionSheetPicker = picker;
}

// To be built: the day rows, the travel plans and the re-check.
void DaijiaItinerary::addStrokeView(int) { }
void DaijiaItinerary::didXiaGaiBtn(StrokeView*) { }
void DaijiaItinerary::didShangche(StrokeView*) { }
void DaijiaItinerary::didXiache(StrokeView*) { }
void DaijiaItinerary::actionSheetDone(TimeActionSheetPicker*) { }
void DaijiaItinerary::didBaoCun(StrokeView*) { }
void DaijiaItinerary::moveBackViewFromView(QWidget*, qreal, bool) { }
void DaijiaItinerary::generateTravelPlan(int) { }
void DaijiaItinerary::generateZhiTravelPlan() { }
void DaijiaItinerary::generateZhiTravelFiliNub() { }
void DaijiaItinerary::isPlanDic(UITextView*) { }
void DaijiaItinerary::selectDate() { }
void DaijiaItinerary::didSelectedHolidayDate(const QDate&, int) { }
void DaijiaItinerary::selectTime() { }
void DaijiaItinerary::respondFromRequestCode(int, int, MVTModel*) { }
