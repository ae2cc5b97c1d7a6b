#pragma once

#include "chauffeur/views/DaiJiaInputView.h"

#include <QVariantMap>

// The passenger of a chauffeur order with the boarding address; its values are a dictionary
// of the booking platform's keys.
class DaiJia_TC_Order_Input : public DaiJiaInputView
{
    Q_OBJECT
public:
    explicit DaiJia_TC_Order_Input(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static DaiJia_TC_Order_Input* loadFromNib();

    QPointer<UITextView> piontNote;

    // 1 male, 0 female.
    int gender() const { return m_gender; }
    void setGender(int sex) { m_gender = sex; }

    QString obtainPoint() const { return textOf(piontNote); }

    bool verify() override;
    // "g" (not for 0), "rn", "m", "e", "re" and the address under "pa", each text only when
    // it is not empty.
    QVariantMap allInputdate() const;

protected:
    QList<UITextInput*> keyboardOrder() const override;
    void setPassengerSex(int sex) override { m_gender = sex; }
    // The checks from the name to the e-mail, and the address check.
    QList<Check> contactChecks() const;
    virtual Check addressCheck() const;
    // After the checks above: what is plainly no name, no place (and no flight number).
    virtual QList<Check> entryChecks() const;
    // The values with the address under the key.
    virtual QVariantMap values(const QString& addressKey) const;
    static void putText(QVariantMap& values, const QString& key, const QString& text);
    // The passenger's rows, y below them.
    void buildContact(int& y);

private:
    static QList<QObject*> buildFile(QObject* owner);

    int m_gender = 1;
};
