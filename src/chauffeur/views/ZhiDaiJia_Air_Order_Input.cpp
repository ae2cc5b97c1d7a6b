/*
 * Extends the payer and passenger form with flight, e-mail, note and address entries. buildFile
 * creates them from top to bottom, verify gathers the inherited checks and its own into one list
 * for passes, and keyboardOrder names the inputs in sequence.
 */
#include "chauffeur/views/ZhiDaiJia_Air_Order_Input.h"

#include "platform/ui/NibRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

#include <tuple>

namespace
{
const QString kZhiDaiJiaAirOrderInputNibName = QStringLiteral("ZhiDaiJia_Air_Order_Input");
} // namespace

ZhiDaiJia_Air_Order_Input::ZhiDaiJia_Air_Order_Input(QWidget* parent)
    : DaiJiaOrder_Input(parent)
{
}

QList<QObject*> ZhiDaiJia_Air_Order_Input::buildFile(QObject*)
{
    auto* view = new ZhiDaiJia_Air_Order_Input;
    // Each builder call moves y past what it added, so the order of calls is the order on screen
    // and the final y is the form's height.
    int y = 0;
    view->buildPeople(y);
    view->txfFlight = view->addField(y, QStringLiteral("航班号"), QStringLiteral("如 MU5102"));
    view->txfEmail = view->addField(y, QStringLiteral("电子邮箱"), QStringLiteral("用于接收订单确认信息"));
    view->txvNote = view->addTextView(y, QStringLiteral("备注"), 70);
    std::tie(view->piontLbl, view->txvPiont) = view->addAddressRows(y);
    view->piontLbl->setText(QStringLiteral("  上车地址"));
    view->resize(300, y);
    return {view};
}

ZhiDaiJia_Air_Order_Input* ZhiDaiJia_Air_Order_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kZhiDaiJiaAirOrderInputNibName))
        NibRegistry::registerNib(kZhiDaiJiaAirOrderInputNibName, &ZhiDaiJia_Air_Order_Input::buildFile);
    return qobject_cast<ZhiDaiJia_Air_Order_Input*>(NibRegistry::firstObject(kZhiDaiJiaAirOrderInputNibName));
}

// Returned with the two leading spaces buildFile puts in the caption.
QString ZhiDaiJia_Air_Order_Input::obtainPiontlab() const
{
    return piontLbl ? piontLbl->text() : QString();
}

bool ZhiDaiJia_Air_Order_Input::verify()
{
    // The first member of a Check is true when the entry fails. The address messages are made from
    // the caption's current text, so a changed caption changes them too.
    return passes(peopleChecks() << Check{isEmptyEntry(obtainFlight()), QStringLiteral("请填航班号")} << emailChecks()
                                 << Check{isEmptyEntry(obtainPiont()), missingAddressText(obtainPiontlab())}
                                 << nameChecks() << flightCheck(obtainFlight())
                                 << nameCheck(obtainPiont(), addressName(obtainPiontlab())));
}

QString ZhiDaiJia_Air_Order_Input::allInputdate() const
{
    // The qualified name is needed, since a plain call would recurse into this function.
    return DaiJiaOrder_Input::allInputdate() + QStringLiteral(",,,");
}

QList<UITextInput*> ZhiDaiJia_Air_Order_Input::keyboardOrder() const
{
    // The last four follow the order in which buildFile adds them.
    return {fkName, fkPhone, txfName, txfPhone, userxNum, xlTextField, txfFlight, txfEmail, txvNote, txvPiont};
}
