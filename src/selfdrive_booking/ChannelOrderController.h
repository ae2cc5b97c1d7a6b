#pragma once

#include "core/forms/PayItem.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/Top1Order_Input.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <memory>

class CaptionView;
class ChannelParamModel;
class ChannelSubmitter;
class SubmissionOutcome;

// What the forms of the outside firms (Top1, Avis) share: the store rows that re-check the
// price on another store, the renter's entries with the ID-kind picker and the saved drivers,
// the submission with its reply, retry and changed-price question. A submission whose answer
// was lost is looked up in the order list before anything else happens.
class ChannelOrderController : public OrderFormController,
                               public KeyboardToolBarHelperDelegate,
                               public UIPickerViewDelegate,
                               public UIPickerViewDataSource
{
    Q_OBJECT
public:
    static constexpr int kCheckPriceCode = 3;
    static constexpr int kSubmitCode = 5;
    static constexpr int kCheckRetryTag = 4;
    static constexpr int kPriceChangedTag = 7;
    static constexpr int kIdKindPickerTag = 4;
    static constexpr int kIdKindCount = 5;

    explicit ChannelOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    ~ChannelOrderController() override;

    Top1Order_Input* inputView() const { return m_inputView; }
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    ActionSheetPicker* papersPicker() const { return m_papersPicker; }
    QString papersType() const { return m_papersType; }
    bool isSubmitting() const;
    // Guards every submission once an earlier one's answer was lost.
    SubmissionOutcome* submissionOutcome() const { return m_outcome; }
    // "常用提车人信息", for a signed-in user.
    UIButton* btnUserInfo() const { return m_btnUserInfo; }

    // "二代身份证" "43", "国际护照" "123", "回乡证" "1419", "台胞证" "1420", "其他证件" "519".
    static QString obtainIdKindTitle(int row);
    static QString obtainIdKindId(int row);
    void chooseIdKind();
    void didChooseIdKind(ActionSheetPicker* sheet);
    // The kind's id and title; the licence copies the ID number only for the identity card.
    void setIdKind(int row);
    // The saved-driver list's hand-back: its record fills the entries.
    Q_INVOKABLE void updateUser(const QVariantMap& driver);
    CaptionView* addCaptionView(const QString& title);
    // The service's amount for the rental: per day times the quote's days, else once.
    Amount amountOf(const Amount& price, bool isEveryday) const;

    virtual void doCheckPrice() = 0;
    // Every reply hides the overlay; the submission's is answered here, the others by the form.
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    // Another store than the one held re-checks the price.
    void didChooseRentStore(const std::shared_ptr<ShopInfo>& store) override;
    void didChooseReturnStore(const std::shared_ptr<ShopInfo>& store) override;

    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

protected:
    // The store rows; without a pick-up store the message and a book button that cannot be
    // used. True when the rows start on two different default stores.
    bool generateStoreSection();
    // "请正确填写以下信息", the saved drivers' button, the entries and the ID-kind picker.
    void generateCustomerSection();
    // "rsi" "resi" "rt" "ret" "cid" "rc" "rec".
    void setCheckParams(ChannelParamModel& model) const;
    // The order and the renter: "rt" to "da" as both channels send them.
    void setOrderParams(ChannelParamModel& model) const;
    // A submission runs, or the order of a lost answer is being looked up.
    bool isBusy() const;
    // Sends it, after the user's yes when an earlier submission's outcome stayed unknown.
    void loadSubmission(ChannelSubmitter* submitter);
    virtual ChannelSubmitter* channelSubmitter() const = 0;
    // A reply of the form's checks and lists.
    virtual void respondToCheck(int requestCode, int resultCode) = 0;
    // "重试" of an alert other than the submission's.
    virtual void retryForTag(int tag) = 0;
    // Loads the model again under the overlay, with the pairs it holds.
    void retryCheck(MVTModel* check);
    // The form answers the models it holds again, as their delegate went with the last view.
    void adoptModels(std::initializer_list<MVTModel*> models);
    void releaseModels(std::initializer_list<MVTModel*> models);

    // The model in its slot, made on first use with the form as its delegate.
    template <class Model> Model* ensureModel(Model*& slot, int requestCode)
    {
        if (!slot) {
            slot = new Model(this);
            slot->setDelegate(this);
            slot->setRequestCode(requestCode);
        }
        return slot;
    }
    // The service a row shows.
    template <class VAS>
    static std::shared_ptr<VAS> serviceOfItem(const QList<std::shared_ptr<VAS>>& services, const PayItem* item)
    {
        for (const auto& vas : services) {
            if (item && vas.get() == item->model())
                return vas;
        }
        return nullptr;
    }
    // A checked row adds its service and amount once, an unchecked one takes them off again.
    template <class VAS>
    void chooseService(const PayItem* item, const std::shared_ptr<VAS>& vas, QList<std::shared_ptr<VAS>>& selected)
    {
        const Amount amount = amountOf(vas->price(), vas->isEveryday());
        if (item->isChecked()) {
            if (selected.contains(vas))
                return;
            selected.append(vas);
            setCurrentPrice(currentPrice() + amount);
        } else if (selected.removeOne(vas)) {
            setCurrentPrice(currentPrice() - amount);
        }
    }
    void viewDidUnload() override;

private:
    // The booked order's details, whether the reply named it or the order list did.
    void handOff(const QString& orderNo);

    QPointer<Top1Order_Input> m_inputView;
    QPointer<KeyboardToolbarHelper> m_keyboardHelper;
    QPointer<ActionSheetPicker> m_papersPicker;
    QPointer<UIButton> m_btnUserInfo;
    QString m_papersType;
    SubmissionOutcome* m_outcome;
};
