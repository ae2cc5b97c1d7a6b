#include "core/ui/KeyboardToolbarHelper.h"

#include "TestSupport.h"

#include "core/ui/KeyboardToolbar.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A form with three inputs that makes each input current when it begins editing.
class Form : public KeyboardToolBarHelperDelegate, public UITextFieldDelegate, public UITextViewDelegate
{
public:
    struct Call {
        bool shown;
        double height;
        UITextInput* sender;
    };

    Form()
    {
        window.makeKeyAndVisible();
        name = new UITextField(&window);
        phone = new UITextField(&window);
        note = new UITextView(&window);
        name->setGeometry(20, 20, 280, 31);
        phone->setGeometry(20, 60, 280, 31);
        note->setGeometry(20, 100, 280, 80);
        note->setText(QStringLiteral("备注：需要儿童座椅"));
        for (QWidget* input : std::initializer_list<QWidget*>{name, phone, note})
            input->show();
        for (UITextField* field : {name, phone}) {
            field->setBorderStyle(UITextField::BorderStyleRoundedRect);
            field->setDelegate(this);
        }
        name->setPlaceholder(QStringLiteral("姓名"));
        phone->setPlaceholder(QStringLiteral("手机号码"));
        note->setDelegate(this);
        helper.setDelegete(this);
    }
    ~Form() override
    {
        if (UITextInput* input = KeyboardService::sharedService().firstResponder())
            input->resignFirstResponder();
    }

    void textFieldDidBeginEditing(UITextField* field) override { helper.setCurrentField(field); }
    void textViewDidBeginEditing(UITextView* view) override { helper.setCurrentField(view); }
    void keyboardToolBarDidShow(KeyboardToolbarHelper*, KeyboardToolbar*, double height, UITextInput* sender) override
    {
        calls.append(Call{true, height, sender});
    }
    void keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double height, UITextInput* sender) override
    {
        calls.append(Call{false, height, sender});
    }

    bool previousEnabled() { return helper.toolbar()->segment()->isEnabledForSegmentAtIndex(0); }
    bool nextEnabled() { return helper.toolbar()->segment()->isEnabledForSegmentAtIndex(1); }
    bool barShown() { return helper.toolbar()->parentWidget() == &window && helper.toolbar()->isVisible(); }

    UIWindow window;
    KeyboardToolbarHelper helper;
    UITextField* name = nullptr;
    UITextField* phone = nullptr;
    UITextView* note = nullptr;
    QList<Call> calls;
};

// A form whose input is its own child, with a bar that outlives it (the bar of the overseas
// steps belongs to their screen): it counts what the bar tells it.
class ChildInputForm : public QWidget, public KeyboardToolBarHelperDelegate, public UITextFieldDelegate
{
public:
    ChildInputForm(QWidget* window, KeyboardToolbarHelper* bar, int* heard)
        : QWidget(window)
        , m_bar(bar)
        , m_heard(heard)
    {
        name = new UITextField(this);
        name->setDelegate(this);
        bar->setDelegete(this);
        bar->addBeListenField(name);
    }

    void textFieldDidBeginEditing(UITextField* field) override { m_bar->setCurrentField(field); }
    void keyboardToolBarDidShow(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) override { ++*m_heard; }
    void keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*) override { ++*m_heard; }

    UITextField* name = nullptr;

private:
    KeyboardToolbarHelper* m_bar;
    int* m_heard;
};

class KeyboardToolbarHelperTest : public ::testing::Test
{
protected:
    KeyboardToolbarHelperTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~KeyboardToolbarHelperTest() override { UIAnimationSettings::setAnimationsEnabled(true); }
};

} // namespace

TEST_F(KeyboardToolbarHelperTest, SegmentsFollowThePlaceOfTheCurrentInput)
{
    Form form;
    form.helper.addBeListenFieldAry({form.name, form.phone, form.note});
    const struct {
        UITextInput* input;
        bool previous;
        bool next;
    } cases[] = {{form.name, false, true}, {form.phone, true, true}, {form.note, true, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.input->becomeFirstResponder());
        EXPECT_EQ(form.helper.currentField(), c.input);
        EXPECT_EQ(form.previousEnabled(), c.previous);
        EXPECT_EQ(form.nextEnabled(), c.next);
    }

    // A single input: no previous, next enabled but going nowhere.
    Form single;
    single.helper.addBeListenField(single.name);
    single.name->becomeFirstResponder();
    EXPECT_FALSE(single.previousEnabled());
    EXPECT_TRUE(single.nextEnabled());
    single.helper.toolbar()->segment()->tapSegment(1);
    EXPECT_TRUE(single.name->isFirstResponder());

    // An input not in the list leaves the segments as they were, and previous/next do nothing.
    single.phone->becomeFirstResponder();
    EXPECT_EQ(single.helper.currentField(), single.phone);
    EXPECT_FALSE(single.previousEnabled());
    single.helper.didNext(single.helper.toolbar());
    single.helper.didPrevious(single.helper.toolbar());
    EXPECT_TRUE(single.phone->isFirstResponder());
}

TEST_F(KeyboardToolbarHelperTest, BarSitsOnTheKeyboardAndReportsKeyboardPlusBar)
{
    Form form;
    form.helper.addBeListenFieldAry({form.name, form.phone, form.note});
    KeyboardService::sharedService().setKeyboardHeight(216);
    form.name->becomeFirstResponder();
    ASSERT_TRUE(form.barShown());
    EXPECT_EQ(form.helper.keybordHeight(), 216);
    EXPECT_EQ(form.helper.toolbar()->geometry(), QRect(0, form.window.height() - 216 - 44, 320, 44));
    ASSERT_FALSE(form.calls.isEmpty());
    EXPECT_TRUE(form.calls.last().shown);
    EXPECT_EQ(form.calls.last().height, 260);
    EXPECT_EQ(form.calls.last().sender, form.name);
    TestSupport::savePicture(&form.window, QStringLiteral("keyboard_toolbar"));

    // "后一项" moves on through the form; the form hears the new input with the same height.
    form.helper.toolbar()->segment()->tapSegment(1);
    EXPECT_TRUE(form.phone->isFirstResponder());
    EXPECT_EQ(form.helper.obtainCurrentFieldIndex(), 1);
    EXPECT_EQ(form.helper.obtainCurrentField(), form.phone);
    EXPECT_EQ(form.calls.last().sender, form.phone);
    EXPECT_EQ(form.calls.last().height, 260);
    form.helper.toolbar()->segment()->tapSegment(1);
    EXPECT_TRUE(form.note->isFirstResponder());
    form.helper.toolbar()->segment()->tapSegment(0);
    EXPECT_TRUE(form.phone->isFirstResponder());

    // Done closes the keyboard; the bar leaves and the form hears it.
    form.calls.clear();
    QTest::mouseClick(form.helper.toolbar()->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(form.phone->isFirstResponder());
    EXPECT_FALSE(form.barShown());
    ASSERT_EQ(form.calls.size(), 1);
    EXPECT_FALSE(form.calls.first().shown);
    EXPECT_EQ(form.calls.first().height, 260);
    EXPECT_EQ(form.calls.first().sender, form.phone);
    EXPECT_EQ(form.helper.obtainCurrentFieldIndex(), KeyboardToolbarHelper::kNotFound);
    EXPECT_EQ(form.helper.obtainCurrentField(), nullptr);
}

TEST_F(KeyboardToolbarHelperTest, NoBarWithoutACurrentInputOrWhenSwitchedOff)
{
    Form form;
    form.helper.addBeListenField(form.name);
    // The form never makes the input current: the keyboard comes, the bar does not.
    form.name->setDelegate(nullptr);
    form.name->becomeFirstResponder();
    EXPECT_TRUE(KeyboardService::sharedService().isVisible());
    EXPECT_FALSE(form.barShown());
    EXPECT_TRUE(form.calls.isEmpty());
    form.name->resignFirstResponder();

    Form off;
    off.helper.setSholdShowbarAfterKeyboardShowed(false);
    off.helper.addBeListenField(off.name);
    off.name->becomeFirstResponder();
    EXPECT_FALSE(off.barShown());
    EXPECT_TRUE(off.calls.isEmpty());
    off.name->resignFirstResponder();
    ASSERT_EQ(off.calls.size(), 1);
    EXPECT_FALSE(off.calls.first().shown);
}

TEST_F(KeyboardToolbarHelperTest, HeightComesFromTheNotificationsEndFrame)
{
    QVariantMap info;
    EXPECT_EQ(KeyboardToolbarHelper::obtainKeyboardHeight(info), 0);
    info.insert(QString::fromLatin1(KeyboardService::kFrameEndUserInfoKey), QRectF(0, 228, 320, 252));
    EXPECT_EQ(KeyboardToolbarHelper::obtainKeyboardHeight(info), 252);

    Form form;
    form.helper.addBeListenFieldAry({form.name, form.phone});
    KeyboardService::sharedService().setKeyboardHeight(252.6);
    form.phone->becomeFirstResponder();
    KeyboardService::sharedService().setKeyboardHeight(216);
    EXPECT_EQ(form.helper.keybordHeight(), 252);
    EXPECT_EQ(form.calls.last().height, 296);

    // Emptying the list while the bar shows keeps the segments until the next current input.
    form.helper.clearAllBeListenFields();
    EXPECT_TRUE(form.previousEnabled());
    EXPECT_FALSE(form.nextEnabled());
}

TEST_F(KeyboardToolbarHelperTest, BarFromTheInterfaceFileTakesItsTaggedSegment)
{
    NibRegistry::registerNib(QStringLiteral("KeyboardToolbar"), [](QObject*) {
        auto* bar = new KeyboardToolbar;
        // The file's own segment replaces the one made in code.
        auto* own = new UISegmentedControl({QStringLiteral("上一个"), QStringLiteral("下一个")}, bar);
        own->setMomentary(true);
        ViewExt::setTag(bar->segment(), 0);
        ViewExt::setTag(own, 1);
        return QList<QObject*>{bar};
    });
    Form form;
    form.helper.addBeListenFieldAry({form.name, form.phone});
    KeyboardToolbar* before = form.helper.toolbar();
    form.helper.initToolbar();
    NibRegistry::unregisterNib(QStringLiteral("KeyboardToolbar"));
    KeyboardToolbar* bar = form.helper.toolbar();
    ASSERT_NE(bar, before);
    EXPECT_EQ(bar->delegate(), &form.helper);
    EXPECT_EQ(bar->segment()->titleForSegmentAtIndex(0), QStringLiteral("上一个"));
    form.name->becomeFirstResponder();
    EXPECT_FALSE(form.previousEnabled());
    bar->segment()->tapSegment(1);
    EXPECT_TRUE(form.phone->isFirstResponder());
}

// The form goes while its input has the keyboard: the input takes the keyboard down as the
// form's widget part deletes it, after the rest of the form is gone, and nothing of that may
// reach the form (it was a call of a pure virtual function, and the app aborted).
TEST_F(KeyboardToolbarHelperTest, AFormThatGoesWhileTypingHearsNothingMoreFromItsBar)
{
    UIWindow window;
    window.makeKeyAndVisible();
    KeyboardToolbarHelper bar;
    int heard = 0;
    auto* form = new ChildInputForm(&window, &bar, &heard);
    form->show();
    ASSERT_TRUE(form->name->becomeFirstResponder());
    EXPECT_GT(heard, 0);
    EXPECT_EQ(bar.delegete(), form);
    ASSERT_TRUE(KeyboardService::sharedService().isVisible());
    const int before = heard;

    delete form;
    EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr);
    // The keyboard goes down on the next turn of the event loop, the form long gone.
    EXPECT_TRUE(TestSupport::waitUntil([] { return !KeyboardService::sharedService().isVisible(); }));
    EXPECT_EQ(heard, before);
    EXPECT_EQ(bar.delegete(), nullptr);
}
