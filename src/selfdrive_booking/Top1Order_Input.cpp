/*
 * Builds the renter's entry form in code and reads it back as plain strings. loadFromNib registers
 * the builder under a name the first time and then asks the registry for the built view; the
 * builder stacks the rows from top to bottom and makes the view the delegate of its own fields. A
 * tap reaches onClick through the button's tag, and a field that gains focus is passed on to the
 * keyboard helper once one is registered. The owning form reads the values through the obtain
 * methods and calls verify to have them checked.
 */
#include "selfdrive_booking/Top1Order_Input.h"

#include "account/PaperEntry.h"
#include "core/foundation/EnteredText.h"
#include "core/foundation/StringExt.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/EntrySection.h"

namespace
{
const QString kTop1OrderInputNibName = QStringLiteral("Top1Order_Input");
constexpr qreal kTop1OrderInputNoteHeight = 80;
} // namespace

Top1Order_Input::Top1Order_Input(QWidget* parent)
    : QWidget(parent)
{
}

// The view is created without a parent and is the only object in the list, so the registry's first
// object is this form.
QList<QObject*> Top1Order_Input::buildFile(QObject* owner)
{
    Q_UNUSED(owner);
    auto* view = new Top1Order_Input;
    ViewExt::setBackgroundColor(view, Qt::white);
    // The platform form's rows: a caption column, placeholders and a rule under each field, so
    // an empty field is seen for what it is.
    EntrySection rows(view);
    constexpr qreal height = EntrySection::kFieldHeight;
    // Holds rows by reference, so it may be used only while this function runs; nothing keeps it
    // afterwards.
    const auto field = [view, &rows](const QString& title, const QString& placeholder) {
        UITextField* text = rows.fieldRow(title, placeholder);
        text->setDelegate(view);
        return text;
    };
    // The handler outlives this function, so it captures view and button by value. The tag is what
    // onClick switches on.
    const auto wire = [view](UIButton* button, int tag) {
        ViewExt::setTag(button, tag);
        button->addTarget(
            view, [view, button](UIControl*) { view->onClick(button); }, UIControl::TouchUpInside);
        return button;
    };
    view->txfName = field(QStringLiteral("姓名"), QStringLiteral("与证件上的姓名一致"));
    rows.caption(QStringLiteral("性别"), height);
    // Both ticks share one value frame: each is 80 wide and the second starts 90 along, which
    // leaves a gap of 10.
    const QRectF sex = rows.valueFrame(height);
    view->btnMale = wire(rows.tickButton(QRectF(sex.x(), sex.y(), 80, height), QStringLiteral("先生")), kMaleTag);
    view->btnFemale
        = wire(rows.tickButton(QRectF(sex.x() + 90, sex.y(), 80, height), QStringLiteral("女士")), kFemaleTag);
    rows.endRow(height);
    rows.caption(QStringLiteral("证件类型"), height);
    view->btnIdKind = wire(rows.choiceButton(rows.valueFrame(height)), kIdKindTag);
    view->btnIdKind->setTitle(QStringLiteral("二代身份证"), UIControlStateNormal);
    rows.arrow();
    rows.endRow(height);
    view->txfId = field(QStringLiteral("证件号码"), QStringLiteral("证件号码"));
    view->txfDriversLicenceNo = field(QStringLiteral("驾照号码"), QStringLiteral("驾驶证号码"));
    view->txfPhone = field(QStringLiteral("手机号码"), QStringLiteral("接收订单短信"));
    view->txfPhone->setKeyboardType(UIKeyboardTypePhonePad);
    view->txfEmail = field(QStringLiteral("电子邮箱"), QStringLiteral("接收订单邮件"));
    view->txfEmail->setKeyboardType(UIKeyboardTypeEmailAddress);
    rows.caption(QStringLiteral("备注"), kTop1OrderInputNoteHeight);
    view->txvNote = new UITextView(rows.box());
    // Against the value frame the box starts 5 further left and loses 5 at the top and 5 at the
    // bottom, so it is 5 wider and 10 less high.
    ViewExt::setFrame(view->txvNote, rows.valueFrame(kTop1OrderInputNoteHeight).adjusted(-5, 5, 0, -5));
    view->txvNote->setDelegate(view);
    // The note box has no rule of its own: its border shows where to type.
    ViewExt::stroke(view->txvNote);
    rows.endRow(kTop1OrderInputNoteHeight, false);
    // The height comes from rows.top(), so it can be read only after the last row has ended.
    ViewExt::setFrame(view, QRectF(0, 0, EntrySection::kWidth, rows.top()));
    // Must follow the button assignments: setSex skips a button that is not set yet, and the form
    // would then open with neither ticked.
    view->setSex(true);
    // The flag goes in as a callback, not a value, because a form can set it only after the view
    // has been built. It answers 0 while the flag is set and -1 otherwise.
    PaperEntry::followIdNumber(
        view->txfId, view->txfDriversLicenceNo, [view] { return view->m_shouldUsePapersNumberAsLicence ? 0 : -1; });
    return {view};
}

// The cast gives null when the registry has no object or one of another type, so check the result
// before use.
Top1Order_Input* Top1Order_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kTop1OrderInputNibName))
        NibRegistry::registerNib(kTop1OrderInputNibName, &Top1Order_Input::buildFile);
    return qobject_cast<Top1Order_Input*>(NibRegistry::firstObject(kTop1OrderInputNibName));
}

// Passing null detaches the form: the stored helper is cleared and the two editing callbacks do
// nothing from then on.
void Top1Order_Input::registerKeyboardHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardHelper = helper;
    if (!helper)
        return;
    helper->addBeListenFieldAry({txfName, txfId, txfDriversLicenceNo, txfPhone, txfEmail, txvNote});
}

void Top1Order_Input::setidKindTitle(const QString& title)
{
    if (btnIdKind)
        btnIdKind->setTitle(title, UIControlStateNormal);
}

// Sets the two buttons as opposites, which lets obtainSex look at btnMale alone.
void Top1Order_Input::setSex(bool male)
{
    if (btnMale)
        btnMale->setSelected(male);
    if (btnFemale)
        btnFemale->setSelected(!male);
}

bool Top1Order_Input::obtainSex() const
{
    return btnMale && btnMale->isSelected();
}

QString Top1Order_Input::obtainName() const
{
    return txfName ? txfName->text() : QString();
}

QString Top1Order_Input::obtainPapersNumber() const
{
    return txfId ? txfId->text() : QString();
}

QString Top1Order_Input::obtainDriversLicenceNo() const
{
    return txfDriversLicenceNo ? txfDriversLicenceNo->text() : QString();
}

QString Top1Order_Input::obtainPhone() const
{
    return txfPhone ? txfPhone->text() : QString();
}

QString Top1Order_Input::obtainEmail() const
{
    return txfEmail ? txfEmail->text() : QString();
}

QString Top1Order_Input::obtainNote() const
{
    return txvNote ? txvNote->text() : QString();
}

// The order of the checks decides which alert appears. With both the name and the mobile number
// empty, only the name is reported. An empty number is caught by its own row before the pattern
// rows, so the user is told it is missing, not that it is malformed.
bool Top1Order_Input::verify()
{
    const QString phone = obtainPhone();
    const QString email = obtainEmail();
    const std::pair<bool, const char*> checks[] = {
        {StringExt::isLogicEmpty(obtainName()), "姓名不能为空"},
        {StringExt::isLogicEmpty(obtainPapersNumber()), "证件号不能为空"},
        {StringExt::isLogicEmpty(obtainDriversLicenceNo()), "驾照号不能为空"},
        {StringExt::isLogicEmpty(phone), "手机号不能为空"},
        {!StringExt::isPhonePattern(phone), "请填写正确的手机号码"},
        {StringExt::isLogicEmpty(email), "邮箱不能为空"},
        {!StringExt::isEmailPattern(email), "请填写正确的电子邮箱"},
        // After the form's own: "1-2-3-4-5-6" passes the pattern and is no mobile number.
        {!EnteredText::isMobileNumber(phone), "请填写正确的手机号码"},
    };
    for (const auto& [failed, text] : checks) {
        if (failed) {
            alertMessage(QString::fromUtf8(text));
            return false;
        }
    }
    return true;
}

UIAlertView* Top1Order_Input::alertMessage(const QString& text)
{
    auto* alert = new UIAlertView(QString(), text, nullptr, QStringLiteral("好"));
    alert->show();
    return alert;
}

void Top1Order_Input::onClick(UIButton* sender)
{
    switch (ViewExt::tag(sender)) {
    case kMaleTag:
        setSex(true);
        return;
    case kFemaleTag:
        setSex(false);
        return;
    case kIdKindTag:
        // The target is a QPointer and turns null when the form is deleted. The action may use
        // that form, so it must not run then.
        if (m_target && m_idKindChoiceSelector)
            m_idKindChoiceSelector();
        return;
    default:
        return;
    }
}

void Top1Order_Input::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textField);
}

void Top1Order_Input::textViewDidBeginEditing(UITextView* textView)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textView);
}
