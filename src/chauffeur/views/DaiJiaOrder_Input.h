#pragma once

#include "chauffeur/views/DaiJiaInputView.h"

// The payer and the passenger of a phone-confirmed chauffeur order, the number of people
// and of pieces of luggage, e-mail and note; its values are one comma-separated text.
class DaiJiaOrder_Input : public DaiJiaInputView
{
    Q_OBJECT
public:
    explicit DaiJiaOrder_Input(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static DaiJiaOrder_Input* loadFromNib();

    QPointer<UITextField> fkName;
    QPointer<UITextField> fkPhone;
    QPointer<UIButton> fkBtnMale;
    QPointer<UIButton> fkBtnFemale;
    QPointer<UITextField> userxNum;
    QPointer<UITextField> xlTextField;

    // 1 male, 0 female.
    int fkSex() const { return m_fkSex; }
    void setFkSex(int sex) { m_fkSex = sex; }
    int txfSex() const { return m_txfSex; }
    void setTxfSex(int sex) { m_txfSex = sex; }

    // The payer's sex (tags 1 and 2).
    void onFkClick(UIButton* sender);

    bool obtainFkSex() const { return fkBtnMale && fkBtnMale->isSelected(); }
    QString obtainFkName() const { return textOf(fkName); }
    QString obtainFkPhone() const { return textOf(fkPhone); }
    QString obtainUserNum() const { return textOf(userxNum); }
    QString obtainXlNum() const { return textOf(xlTextField); }

    bool verify() override;
    // People and bags take digits only: a count is never negative.
    bool textFieldShouldChangeCharactersInRange(
        UITextField* textField, int location, int length, const QString& replacement) override;
    // Payer name, payer sex, payer mobile, passenger name, passenger sex, passenger mobile,
    // people and pieces of luggage, joined by commas; a typed comma or bracket goes full-width,
    // as the order's bracketed text splits at them.
    QString allInputdate() const;

protected:
    QList<UITextInput*> keyboardOrder() const override;
    void setPassengerSex(int sex) override { m_txfSex = sex; }
    // Steps of verify up to the luggage, which the airport variant shares.
    QList<Check> peopleChecks() const;
    QList<Check> emailChecks() const;
    // After the checks above: names that are plainly none.
    QList<Check> nameChecks() const;
    // Builds the payer and passenger rows; y ends below them.
    void buildPeople(int& y);

private:
    static QList<QObject*> buildFile(QObject* owner);

    int m_fkSex = 1;
    int m_txfSex = 1;
};
