#pragma once

#include "account/PaperEntry.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class KeyboardToolBarHelperDelegate;

// The saved driver's form: name, sex, identity paper with its kind and expiry date, driving
// licence with its expiry date, the card's expiry month, telephone, e-mail, the default toggle
// and the delete button. One picker sheet serves the ID kind (0), the card month (3), the
// licence expiry (4) and the paper expiry (5).
class UserCarVelmoraOrder_Input : public QWidget,
                                  public UITextFieldDelegate,
                                  public UIPickerViewDelegate,
                                  public UIPickerViewDataSource
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "UserCarVelmoraOrder_Input";
    static constexpr int kKindSheet = 0;
    static constexpr int kCreditCardSheet = 3;
    static constexpr int kLicenceSheet = 4;
    static constexpr int kPaperSheet = 5;

    using DateParts = PaperEntry::DateParts;

    explicit UserCarVelmoraOrder_Input(QWidget* parent = nullptr);
    ~UserCarVelmoraOrder_Input() override;
    // The form with its outlets, the three dates not chosen yet and the first ID kind chosen.
    static UserCarVelmoraOrder_Input* initNeedCreditCardOutdate();

    // The action of every button but delete.
    void onClick(UIButton* sender);
    void onDelete();
    // The sheet's "完成": the wheels' rows become the open picker's choice.
    void sheetDone(ActionSheetPicker* sheet);

    int pointIDKind() const { return m_pointIDKind; }
    // A position outside 0 to 4 shows no kind, and nothing is sent for it.
    void setPointIDKind(int position);
    QString obtainIDKind() const;
    static QString obtainIDKindTitle(int position);
    static QString obtainIDKindValue(int position);

    DateParts dateCurrent() const { return m_dateCurrent; }
    DateParts dateSheet() const { return m_dateSheet; }
    DateParts dateCreditCard() const { return m_dateCreditCard; }
    DateParts driverIdOutDate() const { return m_driverIdOutDate; }
    DateParts idKindOutDate() const { return m_idKindOutDate; }
    void setDateCreditCard(const DateParts& date);
    void setIdKindOutDate(const DateParts& date);
    void setDriverIdOutDate(const DateParts& date);
    QString creditCardOutdate() const { return m_creditCardOutdate; }
    QString idOutdate() const { return m_idOutdate; }
    int pointSheet() const { return m_pointSheet; }
    ActionSheetPicker* sheet() const { return m_sheet; }
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper.get(); }

    void setSex(bool male);
    void setName(const QString& text);
    void setIDNumber(const QString& text);
    void setDriversLicenseNumber(const QString& text);
    void setPhoneNumber(const QString& text);
    void setEmail(const QString& text);
    void setIDOutdate(const QString& text);
    bool obtainSex() const;
    QString obtainName() const;
    QString obtainIDNumber() const;
    QString obtainDriversLicenseNumber() const;
    QString obtainPhoneNumber() const;
    QString obtainEmail() const;
    // Empty while no card month was chosen.
    QString obtainCreditCardOutYear() const;
    QString obtainCreditCardOutMonth() const;
    void setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate);

    // The receiver of the delete button; not owned.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setSelDelete(std::function<void()> action) { m_selDelete = std::move(action); }

    // Outlets.
    UITextField* txfName = nullptr;
    UIButton* btnMale = nullptr;
    UIButton* btnFemale = nullptr;
    UIButton* btnIDKind = nullptr;
    UITextField* txfIDNumber = nullptr;
    UIButton* btnIDOutdate = nullptr;
    UILabel* lblIDOutdate = nullptr;
    UITextField* txfDriversLicense = nullptr;
    UIButton* btnDriversLicenseOutdate = nullptr;
    UILabel* lblDriversLicenseOutdate = nullptr;
    UIButton* btnCreditCardOutdate = nullptr;
    UITextField* txfPhone = nullptr;
    UITextField* txfEmail = nullptr;
    UIButton* btnIsDefault = nullptr;
    UIButton* deleteBtn = nullptr;
    QWidget* vContainID = nullptr;
    QWidget* vContainDriversLicense = nullptr;
    QWidget* vContainCreditCard = nullptr;

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    double pickerViewWidthForComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;
    void pickerViewDidSelectRowInComponent(UIPickerView* pickerView, int row, int component) override;

    void textFieldDidBeginEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    // The interface file: the outlets in their three bordered groups and the delete button.
    static QList<QObject*> buildFile(QObject* owner);

private:
    void openSheet(int type);
    void layoutGroups();
    static QString dateTitleOf(const DateParts& date);

    int m_pointIDKind = 0;
    int m_pointSheet = 0;
    DateParts m_dateCurrent;
    DateParts m_dateSheet;
    DateParts m_dateCreditCard;
    DateParts m_driverIdOutDate;
    DateParts m_idKindOutDate;
    QString m_creditCardOutdate;
    QString m_idOutdate;
    QPointer<ActionSheetPicker> m_sheet;
    std::unique_ptr<KeyboardToolbarHelper> m_keyboardHelper;
    QPointer<QObject> m_target;
    std::function<void()> m_selDelete;
};
