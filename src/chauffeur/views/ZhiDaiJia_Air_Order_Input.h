#pragma once

#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "platform/ui/UILabel.h"

// The payer and passenger view with a flight number and an address under a caption, for a
// direct airport order. Kept whole though no screen makes it today.
class ZhiDaiJia_Air_Order_Input : public DaiJiaOrder_Input
{
    Q_OBJECT
public:
    explicit ZhiDaiJia_Air_Order_Input(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static ZhiDaiJia_Air_Order_Input* loadFromNib();

    QPointer<UITextField> txfFlight;
    QPointer<UITextView> txvPiont;
    QPointer<UILabel> piontLbl;

    QString obtainFlight() const { return textOf(txfFlight); }
    QString obtainPiont() const { return textOf(txvPiont); }
    QString obtainPiontlab() const;

    bool verify() override;
    // The payer view's eight fields and three empty ones.
    QString allInputdate() const;

protected:
    QList<UITextInput*> keyboardOrder() const override;

private:
    static QList<QObject*> buildFile(QObject* owner);
};
