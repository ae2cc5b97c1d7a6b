/*
 * Declares a form view that acts as delegate for its own text fields, wheel and alert, and that
 * owns the record they fill. It is meant to come from creditCardInfoView(), because the
 * constructor alone makes just the record and the expiry sheet and leaves the child view pointers
 * null. After that a keyboard helper can be handed over, the user's entries flow into the record,
 * and validateInfos() checks it.
 */
#pragma once

#include "core/ui/ActionSheetPicker.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "overseas/models/CreditCardInfo.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// The card that guarantees an overseas booking: card type, holder, number, expiry, bank and
// CVC, written into its record as each field's editing ends. The record is the only place the
// entries go.
class OrderWStepView3_CreditCardInfo : public QWidget,
                                       public UITextFieldDelegate,
                                       public UIPickerViewDelegate,
                                       public UIPickerViewDataSource,
                                       public UIAlertViewDelegate
{
    Q_OBJECT
public:
    // The last entry stands for a bank not listed and makes the Done handler ask for its name.
    static const QStringList& bankNames();
    static QString noBankText() { return QStringLiteral("请选择您的信用卡发卡行"); }

    explicit OrderWStepView3_CreditCardInfo(QWidget* parent = nullptr);
    ~OrderWStepView3_CreditCardInfo() override;

    // The first object of the interface file "OrderWStepView3_CreditCard", with no expiry
    // chosen ("请选择"), or null.
    static OrderWStepView3_CreditCardInfo* creditCardInfoView();

    // The block keeps ownership, so the pointer is valid only while the block lives.
    CreditCardInfo* creditCardInfo() const { return m_creditCardInfo.get(); }
    bool validateInfos();
    qreal obtainViewHeight() const;
    // Writes the record as well as the labels; values for which the record reports no expiry bring
    // back the prompt.
    void displayExpiryYear(int year, int month);
    // The helper is not owned. Null is accepted and turns the toolbar calls of this block into
    // no-ops.
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);

    void actionbtnVisa();
    void actionbtnBankName();
    void actionSelectExpiryDate();
    void actionDidNext();
    void actionDidDone();
    void actionCardSheetDone(ActionSheetPicker* sheet);
    void actionBankSheetDone(ActionSheetPicker* sheet);
    void actionSheetDone(ActionSheetPicker* sheet);

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;
    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    // Tells which list the latest list sheet shows: true for card types, false for banks, which is
    // also the value before a sheet has been opened.
    bool isSelectCreditCard() const { return m_isSelectCreditCard; }
    ActionSheetPicker* sheetPicker() const { return m_sheetPicker; }
    TimeActionSheetPicker* timeActionSheetPicker() const { return m_timeActionSheetPicker; }

    // The view pointers are null until the nib builder fills them, and QPointer resets them when
    // their widget is deleted, hence the null tests before most uses.
    QPointer<UITextField> cardholderTF;
    QPointer<UITextField> cardNoTF;
    QPointer<UITextField> cvcTF;
    QPointer<UILabel> lblVisa;
    QPointer<UILabel> bankNameLbl;
    QPointer<UILabel> expiryYearLabel;
    QPointer<UILabel> expiryMonthLabel;
    // "年" and "月" after the two numbers, hidden while no expiry is chosen.
    QPointer<UILabel> expiryYearUnit;
    QPointer<UILabel> expiryMonthUnit;
    QPointer<QWidget> formView;
    QPointer<QWidget> form1View;
    QPointer<QWidget> line0;
    QPointer<QWidget> cardName;
    QPointer<QWidget> line1;
    QPointer<QWidget> cardNo;
    QPointer<QWidget> line2;
    QPointer<QWidget> expiry;
    QPointer<QWidget> form2View;
    QPointer<QWidget> line3;
    QPointer<QWidget> lbCvc;
    QPointer<UIImageView> cardImg;
    QPointer<UIImageView> cardImg1;

private:
    void openListSheet(bool creditCards);
    void dropSheet();

    std::unique_ptr<CreditCardInfo> m_creditCardInfo;
    bool m_isSelectCreditCard = false;
    // Replaced on each opening of a list. If the sheet is deleted elsewhere the pointer turns null
    // and dropSheet has nothing to do.
    QPointer<ActionSheetPicker> m_sheetPicker;
    // Created in the constructor and deleted in the destructor; openings in between reuse it.
    QPointer<TimeActionSheetPicker> m_timeActionSheetPicker;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
