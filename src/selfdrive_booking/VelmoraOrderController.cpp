#include "selfdrive_booking/VelmoraOrderController.h"

#include "core/storage/MVTBuffer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

VelmoraOrderController::VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : OrderFormController(details, parent)
    , m_setter(new VelmoraPaySetting(this))
{
}

VelmoraOrderController::~VelmoraOrderController()
{
    MVTBuffer::sharedBuffer()->removeObjectForKey(VelmoraOrder_InputEntry::bufferKey());
    if (VelmoraOrder_Input* view = input())
        view->setKeyboardHelperDelegate(nullptr);
}

void VelmoraOrderController::viewDidLoad()
{
    OrderFormController::viewDidLoad();
    fillInStoreRows();
    genInputView();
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
    m_input = VelmoraOrder_InputEntry();
    OrderFormController::viewDidUnload();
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
