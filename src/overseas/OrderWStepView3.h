#pragma once

#include "overseas/MVTViewResizeDelegate.h"
#include "overseas/OrderWStepView.h"
#include "overseas/OrderWStepView3_CVCIntro.h"
#include "overseas/OrderWStepView3_CreditCardInfo.h"

#include <QPointer>
#include <QString>

// Step 3 of an overseas booking, "付款信息": the card form and under it the CVC explanation.
// The site "ha" asks no card type: its row goes and the rows below move up; the other sites
// show no card marks.
class OrderWStepView3 : public OrderWStepView, public MVTViewResizeDelegate
{
    Q_OBJECT
public:
    static constexpr int kCVCIntroFlag = 2;

    // init:
    explicit OrderWStepView3(const QString& site, QWidget* parent = nullptr);

    // The field being typed in stores its text first; a failure's text in an alert with "好".
    bool validateInfosAndWarning();
    CreditCardInfo* creditCardInfo() const;

    void didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize) override;
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

    QString aSite() const { return m_aSite; }
    OrderWStepView3_CreditCardInfo* creditCardInfoView() const { return m_creditCardInfoView; }
    OrderWStepView3_CVCIntro* cvcIntroView() const { return m_cvcIntroView; }

protected:
    void handKeyboardToolbarHelper(KeyboardToolbarHelper* helper) override;

private:
    void addCreditCardInfoView();
    void addCVCIntroView();
    void growContent(qreal by);

    QString m_aSite;
    QPointer<OrderWStepView3_CreditCardInfo> m_creditCardInfoView;
    QPointer<OrderWStepView3_CVCIntro> m_cvcIntroView;
};
