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
#include "platform/ui/UITextView.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QDataStream>
#include <QPointer>
#include <QWidget>

#include <memory>

class KeyboardToolBarHelperDelegate;

// The renter's details on the platform's order form: sex, name, the ID kind and number, the
// licence number, mobile, e-mail and a note, with the settings' questions on the papers'
// expiry and the household, and the card's expiry month when the supplier asks for it. Rows
// the settings do not ask for are taken out. It checks nothing: the form does. It archives
// itself, so the form's cached copy can come back after the cache went to its files.
class VelmoraOrder_Input : public QWidget,
                           public UITextFieldDelegate,
                           public UITextViewDelegate,
                           public UIPickerViewDelegate,
                           public UIPickerViewDataSource
{
    Q_OBJECT
public:
    using DateParts = PaperEntry::DateParts;
    static constexpr const char* kNibName = "VelmoraOrder_Input";
    static constexpr int kKindSheet = 0;
    static constexpr int kCreditCardSheet = 3;
    // Every row a setting can take out is this high.
    static constexpr int kRowHeight = 56;
    // Where the removable rows sit among their containers' subviews.
    static constexpr int kIDOutdateRowIndex = 14;
    static constexpr int kCreditCardRowViews = 3;
    static constexpr int kQuestionRowViews = 2;
    // The household question, its yes-or-no answer and its rule.
    static constexpr int kHouseholdRowViews = 3;
    // The renter's answer to the household question.
    static constexpr int kUnanswered = -1;
    static constexpr int kAnswerNo = 0;
    static constexpr int kAnswerYes = 1;

    explicit VelmoraOrder_Input(QWidget* parent = nullptr);
    ~VelmoraOrder_Input() override;

    // The view with the rows the settings ask for: an empty or null text takes its question
    // row out, as false does the card row.
    static VelmoraOrder_Input* initNeedCreditCardOutdate(
        bool needCreditCard, const QString& idOutdate, const QString& household, const QString& licenceOutdate);

    // The form under the keyboard bar; not owned.
    void setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate);

    void setSex(bool male);
    void setName(const QString& text);
    void setIDNumber(const QString& text);
    void setDriversLicenseNumber(const QString& text);
    void setPhoneNumber(const QString& text);
    void setEmail(const QString& text);
    void setNote(const QString& text);
    void setIDOutdate(const QString& text);
    void setHousehold(const QString& text);
    void setDriversLicenseOutdate(const QString& text);
    // A position outside 0 to 4 (a saved driver's unknown kind) shows "请选择证件类型": no
    // kind is chosen, and the form asks for one before booking.
    void setPointIDKind(int position);
    // A date without a year and month is no choice: the row says "请选择" and sends nothing.
    void setDateCreditCard(const DateParts& date);
    bool hasCreditCardDate() const;
    // kAnswerYes, kAnswerNo, or kUnanswered for anything else.
    void setHouseholdAnswer(int answer);
    int householdAnswer() const { return m_householdAnswer; }
    bool isHouseholdAsked() const;
    void setDateSheet(const DateParts& date);

    static QString obtainIDKindTitle(int position);
    static QString obtainIDKindValue(int position);
    bool obtainSex() const;
    QString obtainName() const;
    QString obtainIDKind() const;
    QString obtainIDNumber() const;
    // The renter answers the expiry questions by booking.
    static QString obtainIDOutdate() { return QStringLiteral("1"); }
    QString obtainDriversLicenseNumber() const;
    static QString obtainDriversLicenseOutdate() { return QStringLiteral("1"); }
    // "1" yes, "0" no, empty while the question asked is unanswered; "1" where it is not asked.
    QString obtainHousrhold() const;
    QString obtainPhoneNumber() const;
    QString obtainEmail() const;
    QString obtainNote() const;
    // Empty while no card month is chosen.
    QString obtainCreditCardOutYear() const;
    QString obtainCreditCardOutMonth() const;

    void onClick(UIButton* sender);
    // "完成": the wheels' rows become the open sheet's choice.
    void sheetDone(ActionSheetPicker* sheet);
    void showSheetWithType(int type);

    // What a wheel's row stands for: the year from this year on, the month, the day within the
    // date's month.
    int valueForComponet(int component, int row, const DateParts& date) const;
    static int obtainDaysRange(const DateParts& date);

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    double pickerViewWidthForComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;
    void pickerViewDidSelectRowInComponent(UIPickerView* pickerView, int row, int component) override;

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textViewDidBeginEditing(UITextView* textView) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    // Fourteen values in a fixed order, without keys, then the household answer (an integer).
    void encodeWithCoder(QDataStream& coder) const;
    // The view the archive describes; null, with the stream marked corrupt, for an archive that
    // is short or holds a value of the wrong kind.
    static VelmoraOrder_Input* initWithCoder(QDataStream& coder);

    ActionSheetPicker* sheet() const { return m_sheet; }
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper.get(); }
    int pointSheet() const { return m_pointSheet; }
    int pointIDKind() const { return m_pointIDKind; }
    DateParts dateCurrent() const { return m_dateCurrent; }
    DateParts dateSheet() const { return m_dateSheet; }
    DateParts dateCreditCard() const { return m_dateCreditCard; }

    QPointer<UIButton> btnMale;
    QPointer<UIButton> btnFemale;
    QPointer<UIButton> btnIDKind;
    QPointer<UITextField> txfName;
    QPointer<UITextField> txfIDNumber;
    QPointer<UITextField> txfDriversLicense;
    QPointer<UITextField> txfPhone;
    QPointer<UITextField> txfEmail;
    QPointer<UITextView> txvNote;
    QPointer<UILabel> lblIDOutdate;
    QPointer<UILabel> lblHousehold;
    QPointer<UIButton> btnHouseholdYes;
    QPointer<UIButton> btnHouseholdNo;
    QPointer<UILabel> lblDriversLicenseOutdate;
    QPointer<UIButton> btnCreditCardOutdate;
    QPointer<QWidget> vContainID;
    QPointer<QWidget> vContainDriversLicense;
    QPointer<QWidget> vContainCreditCard;

    // The interface file: the three sections and the note, made inside the owner and placed by
    // the initialiser.
    static QList<QObject*> buildFile(QObject* owner);

private:
    void layoutSections();

    QPointer<ActionSheetPicker> m_sheet;
    std::unique_ptr<KeyboardToolbarHelper> m_keyboardHelper;
    int m_pointSheet = kKindSheet;
    int m_pointIDKind = 0;
    DateParts m_dateCurrent;
    DateParts m_dateSheet;
    DateParts m_dateCreditCard;
    int m_householdAnswer = kUnanswered;
};
