#pragma once

#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "platform/ui/UILabel.h"

// The passenger of an airport chauffeur order: the boarding view's fields and the flight
// number; the form captions the address.
class DaiJia_Air_Order_Input : public DaiJia_TC_Order_Input
{
    Q_OBJECT
public:
    explicit DaiJia_Air_Order_Input(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static DaiJia_Air_Order_Input* loadFromNib();

    QPointer<UITextField> txfFlight;
    QPointer<UILabel> piontLbl;

    QString obtainFlight() const { return textOf(txfFlight); }
    QString obtainPiontlab() const;

    bool verify() override;
    // The boarding view's values and "fn"; the address under "da" for a drop-off address
    // (the pick-up service), else "pa".
    QVariantMap allInputdate(bool dropOffAddress) const;

protected:
    QList<UITextInput*> keyboardOrder() const override;
    Check addressCheck() const override;
    QList<Check> entryChecks() const override;
    QVariantMap values(const QString& addressKey) const override;

private:
    static QList<QObject*> buildFile(QObject* owner);
};
