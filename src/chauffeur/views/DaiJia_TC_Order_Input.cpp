/*
 * Builds the chauffeur passenger form, checks its entries and turns them into the booking
 * dictionary. verify() joins three lists of checks and values() fills the map; both go through
 * virtual methods, so a derived form changes the address wording or adds a key without repeating
 * the rest. The form is built in code and registered under an interface file name on the first
 * load.
 */
#include "chauffeur/views/DaiJia_TC_Order_Input.h"

#include "core/foundation/StringExt.h"
#include "platform/ui/NibRegistry.h"

#include <tuple>

namespace
{
const QString kDaiJiaTCOrderInputNibName = QStringLiteral("DaiJia_TC_Order_Input");
} // namespace

DaiJia_TC_Order_Input::DaiJia_TC_Order_Input(QWidget* parent)
    : DaiJiaInputView(parent)
{
}

// Leaves y below the last row so that a derived form can go on from there with its own fields.
void DaiJia_TC_Order_Input::buildContact(int& y)
{
    txfName = addField(y, QStringLiteral("姓名"), QStringLiteral("请输入用车人姓名"));
    std::tie(btnMale, btnFemale) = addSexRow(y, QStringLiteral("性别"), [this](UIButton* b) { onClick(b); });
    txfPhone = addField(y, QStringLiteral("手机号码"), QStringLiteral("请输入用车人手机号"));
    txfEmail = addField(y, QStringLiteral("电子邮箱"), QStringLiteral("用于接收订单确认信息"));
}

QList<QObject*> DaiJia_TC_Order_Input::buildFile(QObject*)
{
    auto* view = new DaiJia_TC_Order_Input;
    int y = 0;
    view->buildContact(y);
    view->txvNote = view->addTextView(y, QStringLiteral("备注"), 70);
    view->piontNote = view->addTextView(y, QStringLiteral("上车地址"), 70);
    view->resize(300, y);
    return {view};
}

DaiJia_TC_Order_Input* DaiJia_TC_Order_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kDaiJiaTCOrderInputNibName))
        NibRegistry::registerNib(kDaiJiaTCOrderInputNibName, &DaiJia_TC_Order_Input::buildFile);
    return qobject_cast<DaiJia_TC_Order_Input*>(NibRegistry::firstObject(kDaiJiaTCOrderInputNibName));
}

QList<DaiJiaInputView::Check> DaiJia_TC_Order_Input::contactChecks() const
{
    const QString mobile = obtainPhone();
    const QString email = obtainEmail();
    // The flag of a Check is true when the entry fails, which is why the two pattern tests are
    // negated. For each field the test for an empty entry stands before the test of its format.
    return {
        {isEmptyEntry(obtainName()), QStringLiteral("姓名不能为空")},
        {isEmptyEntry(mobile), QStringLiteral("手机号不能为空")},
        {!StringExt::isPhonePattern(mobile), QStringLiteral("请填写正确的手机号码")},
        {isEmptyEntry(email), QStringLiteral("邮箱不能为空")},
        {!StringExt::isEmailPattern(email), QStringLiteral("请填写正确的电子邮箱")},
    };
}

DaiJiaInputView::Check DaiJia_TC_Order_Input::addressCheck() const
{
    return {isEmptyEntry(obtainPoint()), QStringLiteral("请填写上车点")};
}

QList<DaiJiaInputView::Check> DaiJia_TC_Order_Input::entryChecks() const
{
    return {nameCheck(obtainName(), QStringLiteral("姓名")), mobileCheck(obtainPhone()),
        nameCheck(obtainPoint(), QStringLiteral("上车点"))};
}

bool DaiJia_TC_Order_Input::verify()
{
    // addressCheck() and entryChecks() are virtual, so the order of checks is fixed here while
    // their content may come from a derived form.
    return passes(contactChecks() << addressCheck() << entryChecks());
}

void DaiJia_TC_Order_Input::putText(QVariantMap& values, const QString& key, const QString& text)
{
    // An empty text leaves its key absent instead of storing an empty value.
    if (!text.isEmpty())
        values.insert(key, text);
}

QVariantMap DaiJia_TC_Order_Input::values(const QString& addressKey) const
{
    QVariantMap values;
    // The gender starts at 1, so a form nobody touched sends "g" as "1". With the name "Li" and no
    // other text the map holds just "g" = "1" and "rn" = "Li".
    if (m_gender != 0)
        values.insert(QStringLiteral("g"), QString::number(m_gender));
    putText(values, QStringLiteral("rn"), obtainName());
    putText(values, QStringLiteral("m"), obtainPhone());
    putText(values, QStringLiteral("e"), obtainEmail());
    putText(values, QStringLiteral("re"), obtainNote());
    // The caller picks the key because the same field can hold a boarding or a drop-off address.
    putText(values, addressKey, obtainPoint());
    return values;
}

QVariantMap DaiJia_TC_Order_Input::allInputdate() const
{
    return values(QStringLiteral("pa"));
}

QList<UITextInput*> DaiJia_TC_Order_Input::keyboardOrder() const
{
    // The same order as the rows on screen, top to bottom; a field added to the form needs its
    // place here too.
    return {txfName, txfPhone, txfEmail, txvNote, piontNote};
}
