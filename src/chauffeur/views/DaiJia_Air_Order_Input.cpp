/*
 * Builds, checks and reads the passenger form of an airport order on top of the boarding form. The
 * contact rows, contact checks and common values come from the base class; this class adds the
 * flight number and a captioned address. verify() and values() read the widgets when called, and
 * the address messages are derived from the caption, so the caption has to be set before verify()
 * runs.
 */
#include "chauffeur/views/DaiJia_Air_Order_Input.h"

#include "platform/ui/NibRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

#include <tuple>

namespace
{
const QString kDaiJiaAirOrderInputNibName = QStringLiteral("DaiJia_Air_Order_Input");
} // namespace

DaiJia_Air_Order_Input::DaiJia_Air_Order_Input(QWidget* parent)
    : DaiJia_TC_Order_Input(parent)
{
}

QList<QObject*> DaiJia_Air_Order_Input::buildFile(QObject*)
{
    auto* view = new DaiJia_Air_Order_Input;
    int y = 0;
    // Each builder moves y below the rows it adds, so the call order is the order on screen and
    // the last y is the view's height.
    view->buildContact(y);
    view->txfFlight = view->addField(y, QStringLiteral("航班号"), QStringLiteral("如 MU5102"));
    view->txvNote = view->addTextView(y, QStringLiteral("备注"), 70);
    std::tie(view->piontLbl, view->piontNote) = view->addAddressRows(y);
    view->piontLbl->setText(QStringLiteral("  上车地址"));
    view->resize(300, y);
    return {view};
}

DaiJia_Air_Order_Input* DaiJia_Air_Order_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kDaiJiaAirOrderInputNibName))
        NibRegistry::registerNib(kDaiJiaAirOrderInputNibName, &DaiJia_Air_Order_Input::buildFile);
    return qobject_cast<DaiJia_Air_Order_Input*>(NibRegistry::firstObject(kDaiJiaAirOrderInputNibName));
}

QString DaiJia_Air_Order_Input::obtainPiontlab() const
{
    return piontLbl ? piontLbl->text() : QString();
}

bool DaiJia_Air_Order_Input::verify()
{
    // Empty entries are listed before the entryChecks(), which look at what was typed.
    return passes(contactChecks() << Check{isEmptyEntry(obtainFlight()), QStringLiteral("航班号不能为空")}
                                  << addressCheck() << entryChecks());
}

DaiJiaInputView::Check DaiJia_Air_Order_Input::addressCheck() const
{
    return {isEmptyEntry(obtainPoint()), missingAddressText(obtainPiontlab())};
}

QList<DaiJiaInputView::Check> DaiJia_Air_Order_Input::entryChecks() const
{
    return {nameCheck(obtainName(), QStringLiteral("姓名")), mobileCheck(obtainPhone()), flightCheck(obtainFlight()),
        nameCheck(obtainPoint(), addressName(obtainPiontlab()))};
}

QVariantMap DaiJia_Air_Order_Input::values(const QString& addressKey) const
{
    QVariantMap values = DaiJia_TC_Order_Input::values(addressKey);
    // An empty flight number leaves "fn" out of the map.
    putText(values, QStringLiteral("fn"), obtainFlight());
    return values;
}

QVariantMap DaiJia_Air_Order_Input::allInputdate(bool dropOffAddress) const
{
    // This overload hides the base class's allInputdate(), which takes no argument; called through
    // a base pointer, that one still reaches values() here and files the address under "pa".
    return values(dropOffAddress ? QStringLiteral("da") : QStringLiteral("pa"));
}

QList<UITextInput*> DaiJia_Air_Order_Input::keyboardOrder() const
{
    return {txfName, txfPhone, txfEmail, txfFlight, txvNote, piontNote};
}
