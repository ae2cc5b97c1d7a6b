#pragma once

#include "orders/MVTPayPopupView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class UIButton;
class VadedoOrderDetails;

// The pay entry of the order pages: each tap on the pay button opens a new pay popup for the
// order, and the button stays disabled while the popup is up.
class OrderPayEntry
{
public:
    // How a page words the pay report codes 3, 4 and 5; the others read alike.
    struct Wording {
        QString signRefused;
        QString notConfirmed;
        QString transferFailed;
    };
    static const Wording kSelfDrive;
    static const Wording kChauffeur;

    // The popup of the last attempt, owned by the given owner, which alone hears from it;
    // the previous one goes. Nothing opens on a record that may not be paid online.
    MVTPayPopupView* onPay(QObject* owner, const VadedoOrderDetails* model, UIButton* payBtn,
        std::function<void(int code)> showCode, std::function<void()> didHidden);
    MVTPayPopupView* mvPay() const { return m_mvPay; }
    void hide();

    static QString outcomeText(int code, const Wording& wording);
    // The outcome in an alert without title, "好".
    static void alertOutcome(int code, const Wording& wording);
    // Codes 4, 5 and 6: the payment may have gone through, so the order is worth loading again.
    static bool mayHavePaid(int code);
    // After such an outcome: the popup goes and, when the outcome is unknown, the pay button
    // too, until the order loaded again says it is still to pay. True when the page should
    // load the order again.
    bool holdForLookUp(int code, UIButton* payBtn);

private:
    QPointer<MVTPayPopupView> m_mvPay;
};
