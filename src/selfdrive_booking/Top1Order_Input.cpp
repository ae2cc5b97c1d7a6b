#include "selfdrive_booking/Top1Order_Input.h"

#include "account/PaperEntry.h"
#include "core/foundation/StringExt.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTop1OrderInputNibName = QStringLiteral("Top1Order_Input");
constexpr int kTop1OrderInputRowHeight = 40;
} // namespace

Top1Order_Input::Top1Order_Input(QWidget* parent)
    : QWidget(parent)
{
}

QList<QObject*> Top1Order_Input::buildFile(QObject* owner)
{
    Q_UNUSED(owner);
    auto* view = new Top1Order_Input;
    view->resize(300, 7 * kTop1OrderInputRowHeight + 80);
    ViewExt::setBackgroundColor(view, Qt::white);
    int y = 0;
    const auto caption = [view, &y](const QString& text) {
        InterfaceParts::label(
            view, QRect(10, y, 80, kTop1OrderInputRowHeight), UIFont::systemFontOfSize(14), AppPalette::darkText())
            ->setText(text);
    };
    const auto field = [view, &y, &caption](const QString& title, const QString& placeholder) {
        caption(title);
        auto* text = new UITextField(view);
        text->setGeometry(90, y + 5, 200, kTop1OrderInputRowHeight - 10);
        text->setPlaceholder(placeholder);
        text->setDelegate(view);
        y += kTop1OrderInputRowHeight;
        return text;
    };
    const auto choice = [view](const QRect& frame, const QString& title, int tag) {
        auto* button = new UIButton(view);
        button->setGeometry(frame);
        button->setTitle(title, UIControlStateNormal);
        button->setTitleColor(QColor(80, 80, 80), UIControlStateNormal);
        button->setTitleColor(QColor(255, 128, 0), UIControlStateSelected);
        ViewExt::setTag(button, tag);
        button->addTarget(
            view, [view, button](UIControl*) { view->onClick(button); }, UIControl::TouchUpInside);
        return button;
    };
    view->txfName = field(QStringLiteral("姓名"), QStringLiteral("与证件上的姓名一致"));
    caption(QStringLiteral("性别"));
    view->btnMale = choice(QRect(90, y + 5, 60, kTop1OrderInputRowHeight - 10), QStringLiteral("先生"), kMaleTag);
    view->btnFemale = choice(QRect(160, y + 5, 60, kTop1OrderInputRowHeight - 10), QStringLiteral("女士"), kFemaleTag);
    y += kTop1OrderInputRowHeight;
    caption(QStringLiteral("证件类型"));
    view->btnIdKind
        = choice(QRect(90, y + 5, 200, kTop1OrderInputRowHeight - 10), QStringLiteral("二代身份证"), kIdKindTag);
    y += kTop1OrderInputRowHeight;
    view->txfId = field(QStringLiteral("证件号码"), QString());
    view->txfDriversLicenceNo = field(QStringLiteral("驾照号码"), QString());
    view->txfPhone = field(QStringLiteral("手机号码"), QString());
    view->txfEmail = field(QStringLiteral("电子邮箱"), QString());
    view->txvNote = new UITextView(view);
    view->txvNote->setGeometry(10, y + 5, 280, 70);
    view->txvNote->setDelegate(view);
    view->setSex(true);
    PaperEntry::followIdNumber(
        view->txfId, view->txfDriversLicenceNo, [view] { return view->m_shouldUsePapersNumberAsLicence ? 0 : -1; });
    return {view};
}

Top1Order_Input* Top1Order_Input::loadFromNib()
{
    if (!NibRegistry::hasNib(kTop1OrderInputNibName))
        NibRegistry::registerNib(kTop1OrderInputNibName, &Top1Order_Input::buildFile);
    return qobject_cast<Top1Order_Input*>(NibRegistry::firstObject(kTop1OrderInputNibName));
}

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
