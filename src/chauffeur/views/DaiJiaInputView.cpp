/*
 * Lays out the rows of a contact form and handles their events for the views derived from it. The
 * row builders that take y by reference place a row there and move y past it, so the order of
 * calls is the order on screen. Text inputs get this object as their delegate, and its callbacks
 * pass the focus on to the keyboard helper, if one is registered. Derived views describe their
 * rules as Check pairs, whose first half is true when the entry is wrong, and passes turns such a
 * list into one alert and a result.
 */
#include "chauffeur/views/DaiJiaInputView.h"

#include "core/foundation/EnteredText.h"
#include "core/foundation/StringExt.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr int kCaptionWidth = 85;
constexpr int kWidth = 300;
} // namespace

DaiJiaInputView::DaiJiaInputView(QWidget* parent)
    : QWidget(parent)
{
    ViewExt::setBackgroundColor(this, Qt::white);
}

// The field order is read once, here, so call this after the derived view has built its rows: a
// field made later would not be in the list handed over. Null drops the helper, and the callbacks
// below then do nothing with the focus.
void DaiJiaInputView::registerKeyboardHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardHelper = helper;
    if (helper)
        helper->addBeListenFieldAry(keyboardOrder());
}

void DaiJiaInputView::setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setDelegete(delegate);
}

void DaiJiaInputView::onClick(UIButton* sender)
{
    const int tag = ViewExt::tag(sender);
    if (tag == kIdKindTag) {
        // The target itself is never called. It is a guarded pointer that tells whether the object
        // the action was set for still exists.
        if (m_target && m_idKindChoiceSelector)
            m_idKindChoiceSelector();
        return;
    }
    chooseSex(tag, btnMale, btnFemale, [this](int sex) { setPassengerSex(sex); });
}

// Sets both buttons on each choice so that one tap also clears the other. Tag 2, for example,
// gives isMale false: female is selected, male cleared, and keep receives 0. Either button may be
// null, and keep is called all the same.
bool DaiJiaInputView::chooseSex(int tag, UIButton* male, UIButton* female, const std::function<void(int)>& keep)
{
    if (tag != kMaleTag && tag != kFemaleTag)
        return false;
    const bool isMale = tag == kMaleTag;
    if (female)
        female->setSelected(!isMale);
    if (male)
        male->setSelected(isMale);
    keep(isMale ? 1 : 0);
    return true;
}

// All conditions were worked out when the list was built, so the order decides which message is
// shown, not which checks run. Put the more basic check first.
bool DaiJiaInputView::passes(const QList<Check>& checks)
{
    for (const auto& [failed, text] : checks) {
        if (failed) {
            alertMessage(text);
            return false;
        }
    }
    return true;
}

UIAlertView* DaiJiaInputView::alertMessage(const QString& text)
{
    auto* alert = new UIAlertView(QString(), text, nullptr, QStringLiteral("好"));
    alert->show();
    return alert;
}

void DaiJiaInputView::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textField);
}

void DaiJiaInputView::textViewDidBeginEditing(UITextView* textView)
{
    if (m_keyboardHelper)
        m_keyboardHelper->setCurrentField(textView);
}

// The field is not passed on, as the helper was told the current one when editing began.
bool DaiJiaInputView::textFieldShouldReturn(UITextField*)
{
    if (m_keyboardHelper)
        m_keyboardHelper->didNext(nullptr);
    return true;
}

UILabel* DaiJiaInputView::addCaption(int y, const QString& caption)
{
    return InterfaceParts::label(this, QRect(10, y, kCaptionWidth, kRowHeight), UIFont::systemFontOfSize(14),
        AppPalette::darkText(), UITextAlignmentLeft, caption);
}

// With y = 40 the field sits at 45 with a height of 30, the rule at 79, and y leaves as 80. The
// field runs from x 95 to 290, the right end of the rule.
UITextField* DaiJiaInputView::addField(int& y, const QString& caption, const QString& placeholder)
{
    addCaption(y, caption);
    UITextField* field = InterfaceParts::field(
        this, QRect(10 + kCaptionWidth, y + 5, kWidth - 20 - kCaptionWidth, kRowHeight - 10), placeholder);
    field->setDelegate(this);
    InterfaceParts::line(this, QRect(10, y + kRowHeight - 1, kWidth - 20, 1), AppPalette::lineGrey());
    y += kRowHeight;
    return field;
}

std::pair<UIButton*, UIButton*> DaiJiaInputView::addSexRow(
    int& y, const QString& caption, const std::function<void(UIButton*)>& tap)
{
    addCaption(y, caption);
    const auto choice = [&](int x, const QString& title, int tag) {
        auto* button = new UIButton(this);
        button->setGeometry(x, y + 5, 60, kRowHeight - 10);
        button->setTitle(title, UIControlStateNormal);
        button->setTitleColor(QColor(80, 80, 80), UIControlStateNormal);
        button->setTitleColor(QColor(255, 128, 0), UIControlStateSelected);
        ViewExt::setTag(button, tag);
        // The handler outlives this call, so it captures tap by copy; a reference would dangle.
        button->addTarget(
            this, [tap, button](UIControl*) { tap(button); }, UIControl::TouchUpInside);
        return button;
    };
    UIButton* male = choice(10 + kCaptionWidth, QStringLiteral("先生"), kMaleTag);
    UIButton* female = choice(10 + kCaptionWidth + 70, QStringLiteral("女士"), kFemaleTag);
    // Selecting the button here does not run tap, so the sex value a view keeps must itself start
    // at 1 to agree with the buttons.
    male->setSelected(true);
    InterfaceParts::line(this, QRect(10, y + kRowHeight - 1, kWidth - 20, 1), AppPalette::lineGrey());
    y += kRowHeight;
    return {male, female};
}

// The height is that of the whole row: 70 gives a box of 60 with 5 free above and below.
UITextView* DaiJiaInputView::addTextView(int& y, const QString& caption, int height)
{
    addCaption(y, caption);
    auto* view = new UITextView(this);
    view->setGeometry(10 + kCaptionWidth, y + 5, kWidth - 20 - kCaptionWidth, height - 10);
    view->setFont(UIFont::systemFontOfSize(14));
    view->setDelegate(this);
    // Ruled off like every other row, so the next field never reads as part of this box.
    InterfaceParts::line(this, QRect(10, y + height - 1, kWidth - 20, 1), AppPalette::lineGrey());
    y += height;
    return view;
}

std::pair<UILabel*, UITextView*> DaiJiaInputView::addAddressRows(int& y)
{
    // The caption starts empty and is stretched from the usual 85 to 280, since it has the row to
    // itself. Together the two rows move y by 110: 40 for the caption, 60 for the box and 10 of
    // space.
    UILabel* caption = addCaption(y, QString());
    caption->setGeometry(10, y, kWidth - 20, kRowHeight);
    y += kRowHeight;
    auto* box = new UITextView(this);
    box->setGeometry(10, y, kWidth - 20, 60);
    box->setFont(UIFont::systemFontOfSize(14));
    box->setDelegate(this);
    ViewExt::strokeWithWidthWithColorWithRadius(box, 1, AppPalette::lineGrey(), 6);
    y += 70;
    return {caption, box};
}

QString DaiJiaInputView::missingAddressText(const QString& caption)
{
    return QStringLiteral("请填写") + addressName(caption);
}

// A caption without a dash comes back whole, apart from the trimming.
QString DaiJiaInputView::addressName(const QString& caption)
{
    return caption.section(QLatin1Char('-'), 0, 0).trimmed();
}

bool DaiJiaInputView::isEmptyEntry(const QString& text)
{
    return StringExt::isLogicEmpty(text.trimmed());
}

DaiJiaInputView::Check DaiJiaInputView::nameCheck(const QString& text, const QString& fieldName)
{
    return {!EnteredText::namesSomething(text), QStringLiteral("请填写正确的") + fieldName};
}

DaiJiaInputView::Check DaiJiaInputView::mobileCheck(const QString& mobile)
{
    return {!EnteredText::isMobileNumber(mobile), QStringLiteral("请填写正确的手机号码")};
}

DaiJiaInputView::Check DaiJiaInputView::flightCheck(const QString& flight)
{
    return {!EnteredText::isFlightNumber(flight), QStringLiteral("请填写正确的航班号")};
}
