/*
 * Builds, checks and reads out a form for a payer and a passenger. loadFromNib registers buildFile
 * when needed and takes the first object the registry yields. Taps keep the two sex values in
 * members, while the other values are read from the fields on demand. verify chains three lists of
 * checks, and allInputdate writes out the entries without checking them, so a caller that needs
 * valid text has to call verify first.
 */
#include "chauffeur/views/DaiJiaOrder_Input.h"

#include "chauffeur/models/DaijiaCountText.h"
#include "chauffeur/models/DaijiaSubmitModel.h"
#include "core/foundation/StringExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"

#include <tuple>

namespace
{
const QString kDaiJiaOrderInputNibName = QStringLiteral("DaiJiaOrder_Input");
} // namespace

DaiJiaOrder_Input::DaiJiaOrder_Input(QWidget* parent)
    : DaiJiaInputView(parent)
{
}

void DaiJiaOrder_Input::buildPeople(int& y)
{
    fkName = addField(y, QStringLiteral("付款人姓名"), QStringLiteral("请输入付款人姓名"));
    // The payer's buttons carry the same tags 1 and 2 as the passenger's. Only the separate
    // handler keeps a tap here from changing the passenger's value.
    std::tie(fkBtnMale, fkBtnFemale)
        = addSexRow(y, QStringLiteral("付款人性别"), [this](UIButton* b) { onFkClick(b); });
    fkPhone = addField(y, QStringLiteral("付款人手机"), QStringLiteral("请输入付款人手机号"));
    txfName = addField(y, QStringLiteral("用车人姓名"), QStringLiteral("请输入用车人姓名"));
    std::tie(btnMale, btnFemale) = addSexRow(y, QStringLiteral("用车人性别"), [this](UIButton* b) { onClick(b); });
    txfPhone = addField(y, QStringLiteral("用车人手机"), QStringLiteral("请输入用车人手机号"));
    userxNum = addField(y, QStringLiteral("用车人数"), QStringLiteral("请输入用车人数"));
    xlTextField = addField(y, QStringLiteral("行李数"), QStringLiteral("请输入行李件数"));
}

QList<QObject*> DaiJiaOrder_Input::buildFile(QObject*)
{
    auto* view = new DaiJiaOrder_Input;
    int y = 0;
    view->buildPeople(y);
    view->txfEmail = view->addField(y, QStringLiteral("电子邮箱"), QStringLiteral("用于接收订单确认信息"));
    view->txvNote = view->addTextView(y, QStringLiteral("备注"), 70);
    // Eight people rows of 40, the e-mail row of 40 and the note's 70 bring y to 430, which
    // becomes the height of the view.
    view->resize(300, y);
    return {view};
}

DaiJiaOrder_Input* DaiJiaOrder_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kDaiJiaOrderInputNibName))
        NibRegistry::registerNib(kDaiJiaOrderInputNibName, &DaiJiaOrder_Input::buildFile);
    // The cast also gives null when the first object is of another class.
    return qobject_cast<DaiJiaOrder_Input*>(NibRegistry::firstObject(kDaiJiaOrderInputNibName));
}

void DaiJiaOrder_Input::onFkClick(UIButton* sender)
{
    chooseSex(ViewExt::tag(sender), fkBtnMale, fkBtnFemale, [this](int sex) { m_fkSex = sex; });
}

// Each emptiness check stands before the format check of the same entry, so a blank mobile is
// reported as missing and not as wrong. A people count of 0 is refused. The luggage text is
// instead put through the typing rule, as if entered into an empty field in one go, and is not
// compared with 0.
QList<DaiJiaInputView::Check> DaiJiaOrder_Input::peopleChecks() const
{
    const QString fkMobile = obtainFkPhone();
    const QString mobile = obtainPhone();
    return {
        {isEmptyEntry(obtainFkName()), QStringLiteral("付款人姓名不能为空")},
        {isEmptyEntry(fkMobile), QStringLiteral("付款人手机号不能为空")},
        {!StringExt::isPhonePattern(fkMobile), QStringLiteral("请填写正确的手机号码")},
        {isEmptyEntry(obtainName()), QStringLiteral("用车人姓名不能为空")},
        {isEmptyEntry(mobile), QStringLiteral("用车人手机号不能为空")},
        {!StringExt::isPhonePattern(mobile), QStringLiteral("请填写正确的手机号码")},
        {isEmptyEntry(obtainUserNum()), QStringLiteral("请填用车人数")},
        {DaijiaCountText::count(obtainUserNum(), DaijiaCountText::kMaxPeople) == 0,
            QStringLiteral("请填写正确的用车人数")},
        {isEmptyEntry(obtainXlNum()), QStringLiteral("请填行李数")},
        {!DaijiaCountText::acceptsEdit(QString(), 0, 0, obtainXlNum(), DaijiaCountText::kMaxPeople),
            QStringLiteral("请填写正确的行李数")},
    };
}

QList<DaiJiaInputView::Check> DaiJiaOrder_Input::emailChecks() const
{
    const QString email = obtainEmail();
    return {
        {isEmptyEntry(email), QStringLiteral("邮箱不能为空")},
        {!StringExt::isEmailPattern(email), QStringLiteral("请填写正确的电子邮箱")},
    };
}

// These stand last in verify, so their messages appear only once the emptiness and pattern checks
// have all passed.
QList<DaiJiaInputView::Check> DaiJiaOrder_Input::nameChecks() const
{
    return {nameCheck(obtainFkName(), QStringLiteral("付款人姓名")), mobileCheck(obtainFkPhone()),
        nameCheck(obtainName(), QStringLiteral("用车人姓名")), mobileCheck(obtainPhone())};
}

bool DaiJiaOrder_Input::verify()
{
    return passes(peopleChecks() + emailChecks() + nameChecks());
}

// The position of a value is its only label, so the order must not change. A male payer, a female
// passenger, 3 people and 2 bags give "name,1,mobile,name,0,mobile,3,2". Typed text goes through
// groupText, while the numbers are made from integers and cannot bring in a comma of their own.
QString DaiJiaOrder_Input::allInputdate() const
{
    const auto safe = [](const QString& text) { return DaijiaSubmitModel::groupText(text); };
    return QStringList{safe(obtainFkName()), QString::number(m_fkSex), safe(obtainFkPhone()), safe(obtainName()),
        QString::number(m_txfSex), safe(obtainPhone()), QString::number(StringExt::intValue(obtainUserNum())),
        QString::number(StringExt::intValue(obtainXlNum()))}
        .join(QLatin1Char(','));
}

bool DaiJiaOrder_Input::textFieldShouldChangeCharactersInRange(
    UITextField* textField, int location, int length, const QString& replacement)
{
    // Fields other than the two counts take any edit here; their content is judged in verify.
    if (textField != userxNum && textField != xlTextField)
        return true;
    return DaijiaCountText::acceptsEdit(textField->text(), location, length, replacement, DaijiaCountText::kMaxPeople);
}

// Follows the rows from top to bottom. The sex buttons are left out, as they take no text.
QList<UITextInput*> DaiJiaOrder_Input::keyboardOrder() const
{
    return {fkName, fkPhone, txfName, txfPhone, userxNum, xlTextField, txfEmail, txvNote};
}
