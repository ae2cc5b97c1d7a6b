#pragma once

#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"

class VelmoraOrder_Input;
class VelmoraPaySetting;

// The order form of booking platform (company 15): for now the shared shell with the store rows
// and the customer view; booking sends nothing yet.
class VelmoraOrderController : public OrderFormController, public KeyboardToolBarHelperDelegate
{
    Q_OBJECT
public:
    explicit VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    // Takes the customer view out of the shared cache, so the next form starts empty.
    ~VelmoraOrderController() override;

    // The booking-form settings of the quote, which decide the customer view's rows.
    VelmoraPaySetting* setter() const { return m_setter; }
    VelmoraOrder_Input* input() const { return m_input.view(); }

    // The customer view from the shared cache, else a new one by the settings, appended to the
    // scroll view and cached.
    void genInputView();

    // Editing a field puts it near the top of the scroll view, under the hidden header.
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

protected:
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidUnload() override;

private:
    VelmoraPaySetting* m_setter = nullptr;
    VelmoraOrder_InputEntry m_input;
};
