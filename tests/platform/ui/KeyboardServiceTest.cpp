/*
 * Checks how becoming first responder raises the shared keyboard, how the four notifications
 * follow each other, and how typed text passes the delegate before it stands. A watcher writes
 * notifications and editing callbacks into one log, so the tests can compare their order. Input
 * comes as Qt key events, as taps on the drawn keys, or with the drawn keyboard switched off. The
 * keyboard service, animation switch and configuration overrides are shared, so each test has to
 * leave them as they were.
 */
#include "platform/ui/KeyboardService.h"

#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Records the keyboard notifications with their heights, and the text field callbacks.
class Watcher : public QObject, public UITextFieldDelegate
{
public:
    Watcher()
    {
        for (const char* name : {KeyboardService::kWillShowNotification, KeyboardService::kDidShowNotification,
                 KeyboardService::kWillHideNotification, KeyboardService::kDidHideNotification}) {
            const QString key = QString::fromLatin1(name);
            // The key is captured by value because the loop's string is gone by the time a
            // notification arrives.
            NotificationCenter::defaultCenter().addObserver(
                this, key, [this, key](const QVariant&, const QVariantMap& info) {
                    const QRectF frame
                        = info.value(QString::fromLatin1(KeyboardService::kFrameEndUserInfoKey)).toRectF();
                    // Cuts the ten-character prefix off the name, leaving entries such as
                    // "WillShowNotification 216".
                    log << QStringLiteral("%1 %2").arg(key.mid(10)).arg(frame.height());
                });
        }
    }
    bool textFieldShouldBeginEditing(UITextField*) override { return allowBegin; }
    void textFieldDidBeginEditing(UITextField* field) override
    {
        log << QStringLiteral("begin ") + field->objectName();
    }
    void textFieldDidEndEditing(UITextField* field) override { log << QStringLiteral("end ") + field->objectName(); }
    bool textFieldShouldChangeCharactersInRange(
        UITextField* field, int location, int length, const QString& replacement) override
    {
        // Noted before the decision, so refused changes appear in the list too.
        changes << QStringLiteral("%1,%2,%3").arg(location).arg(length).arg(replacement);
        textsAsked << field->text();
        // Digits only, at most 11 of them: a phone number.
        bool digits = true;
        // An empty replacement, as from Backspace, never enters the loop and so passes as digits;
        // otherwise nothing could be deleted.
        for (QChar c : replacement)
            digits = digits && c.isDigit();
        return digits && length <= 11;
    }
    bool textFieldShouldReturn(UITextField*) override
    {
        log << QStringLiteral("return");
        // Return is noted in the log only; the text does not change.
        return true;
    }

    QStringList log;
    QStringList changes;
    // The field's text each time it asked: the range refers to it.
    QStringList textsAsked;
    bool allowBegin = true;
};

class KeyboardServiceTest : public ::testing::Test
{
protected:
    KeyboardServiceTest()
    {
        // With animation off, the Will and Did notifications both arrive within the call that
        // moves the keyboard.
        UIAnimationSettings::setAnimationsEnabled(false);
        window.resize(320, 480);
        // The loop goes over the addresses of the two members, so that it fills the members
        // themselves and not copies.
        for (UITextField** field : {&first, &second}) {
            *field = new UITextField(&window);
            (*field)->setDelegate(&watcher);
        }
        // The names go into the log and show which field began or ended editing.
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        window.show();
    }
    ~KeyboardServiceTest() override
    {
        // The service outlives the fixture. The input has to resign in this body, while the window
        // and the watcher still exist, or the service would carry an active input into the next
        // test.
        if (UITextInput* input = KeyboardService::sharedService().firstResponder())
            input->resignFirstResponder();
        UIAnimationSettings::setAnimationsEnabled(true);
    }

    QWidget window;
    Watcher watcher;
    UITextField* first = nullptr;
    UITextField* second = nullptr;
};

} // namespace

TEST_F(KeyboardServiceTest, FirstResponderBringsTheKeyboardUpAndDown)
{
    KeyboardService& keyboard = KeyboardService::sharedService();
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.firstResponder(), first);
    // The keyboard is 216 high at the foot of the 480-high window, so its top is at 264.
    EXPECT_EQ(keyboard.keyboardFrame(), QRectF(0, 480 - 216, 320, 216));
    // Editing begins first, and only then is the keyboard announced and reported as shown.
    EXPECT_EQ(watcher.log,
        (QStringList{QStringLiteral("begin first"), QStringLiteral("WillShowNotification 216"),
            QStringLiteral("DidShowNotification 216")}));
    ASSERT_NE(keyboard.keyboardView(), nullptr);
    EXPECT_EQ(keyboard.keyboardView()->geometry(), QRect(0, 264, 320, 216));

    // Handing over to another input reports the keyboard again, without hiding it between.
    watcher.log.clear();
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(watcher.log,
        (QStringList{QStringLiteral("end first"), QStringLiteral("begin second"),
            QStringLiteral("WillShowNotification 216"), QStringLiteral("DidShowNotification 216")}));

    watcher.log.clear();
    ASSERT_TRUE(second->resignFirstResponder());
    EXPECT_FALSE(keyboard.isVisible());
    // The hide notifications carry the height of 216 too, so a listener knows how much room is
    // given back.
    EXPECT_EQ(watcher.log,
        (QStringList{QStringLiteral("end second"), QStringLiteral("WillHideNotification 216"),
            QStringLiteral("DidHideNotification 216")}));
    // The view is hidden but not destroyed, so its pointer stays usable.
    EXPECT_FALSE(keyboard.keyboardView()->isVisible());
    // Resigning again says nothing.
    watcher.log.clear();
    second->resignFirstResponder();
    EXPECT_TRUE(watcher.log.isEmpty());
}

TEST_F(KeyboardServiceTest, RefusedBeginAndGoneInputs)
{
    watcher.allowBegin = false;
    // A refusal stops everything early: no responder, no keyboard and no notification.
    EXPECT_FALSE(first->becomeFirstResponder());
    EXPECT_FALSE(KeyboardService::sharedService().isVisible());
    EXPECT_TRUE(watcher.log.isEmpty());

    // An input deleted while editing takes the keyboard down.
    watcher.allowBegin = true;
    second->becomeFirstResponder();
    watcher.log.clear();
    // The responder is cleared at once, whereas hiding the keyboard is put off to the event loop.
    delete second;
    // The pointer would otherwise dangle in the fixture for the rest of the test.
    second = nullptr;
    EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr);
    // Nothing is told from inside the destructor, where the form around the input may be half
    // gone; the keyboard goes down on the next turn of the event loop.
    EXPECT_TRUE(watcher.log.isEmpty());
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return watcher.log.contains(QStringLiteral("DidHideNotification 216")); }, 2000));
    EXPECT_EQ(watcher.log.mid(0, 2),
        (QStringList{QStringLiteral("WillHideNotification 216"), QStringLiteral("DidHideNotification 216")}));

    // An input that takes the keyboard before that turn keeps it up.
    first->becomeFirstResponder();
    auto* third = new UITextField(first->parentWidget());
    third->becomeFirstResponder();
    watcher.log.clear();
    delete third;
    // Takes over after the deletion but before the event loop has run, so the pending hide must
    // find a new responder and do nothing.
    first->becomeFirstResponder();
    // Runs the turn in which the put-off hide would happen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(KeyboardService::sharedService().isVisible());
    EXPECT_FALSE(watcher.log.contains(QStringLiteral("WillHideNotification 216")));
}

TEST_F(KeyboardServiceTest, DidShowFollowsTheKeyboardAnimation)
{
    UIAnimationSettings::setAnimationsEnabled(true);
    first->becomeFirstResponder();
    // With animation on, the call returns after WillShow; DidShow comes only when the movement has
    // ended.
    EXPECT_EQ(watcher.log.last(), QStringLiteral("WillShowNotification 216"));
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return watcher.log.last() == QStringLiteral("DidShowNotification 216"); }, 2000));
}

TEST_F(KeyboardServiceTest, TypingIsCheckedByTheDelegateBeforeItStands)
{
    first->becomeFirstResponder();
    // The text field wraps a QLineEdit, and key events have to go to that inner widget.
    auto* edit = first->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    int changed = 0;
    first->addTarget(
        &watcher, [&](UIControl*) { ++changed; }, UIControl::EditingChanged);
    // The digits 1 and 3 are accepted at positions 0 and 1. The letter is refused at position 2,
    // so the 8 is asked about at position 2 again. That makes four questions but three changes.
    QTest::keyClicks(edit, QStringLiteral("13a8"));
    EXPECT_EQ(first->text(), QStringLiteral("138"));
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(watcher.changes,
        (QStringList{
            QStringLiteral("0,0,1"), QStringLiteral("1,0,3"), QStringLiteral("2,0,a"), QStringLiteral("2,0,8")}));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(first->text(), QStringLiteral("13"));
    // Backspace at the end of "138" asks to replace one character at position 2 with nothing.
    EXPECT_EQ(watcher.changes.last(), QStringLiteral("2,1,"));
    // The delegate is asked while the field still holds the old text: "13" comes twice because the
    // refused letter changed nothing, and "138" is the text before Backspace.
    EXPECT_EQ(watcher.textsAsked, (QStringList{"", "1", "13", "13", "138"}));

    // Setting the text in code is not a user edit.
    first->setText(QStringLiteral("abc"));
    // The delegate would refuse letters, but text set in code is not put to it.
    EXPECT_EQ(first->text(), QStringLiteral("abc"));

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(watcher.log.last(), QStringLiteral("return"));
}

TEST_F(KeyboardServiceTest, TextViewRefusesEditsItsDelegateRefuses)
{
    // Refuses line feeds and counts the changes that went through.
    class NoLineFeeds : public UITextViewDelegate
    {
    public:
        bool textViewShouldChangeTextInRange(UITextView*, int, int, const QString& text) override
        {
            return !text.contains(QLatin1Char('\n'));
        }
        void textViewDidChange(UITextView*) override { ++changes; }
        int changes = 0;
    } delegate;
    auto* view = new UITextView(&window);
    view->setDelegate(&delegate);
    view->show();
    ASSERT_TRUE(view->becomeFirstResponder());
    // The empty name matches any direct child, which is the inner editor whatever it is called.
    QWidget* edit = view->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(edit, nullptr);
    // If the inner widget passes its focus on, the keys must go to the widget that really receives
    // it.
    QTest::keyClicks(edit->focusProxy() ? edit->focusProxy() : edit, QStringLiteral("ab"));
    QTest::keyClick(edit->focusProxy() ? edit->focusProxy() : edit, Qt::Key_Return);
    EXPECT_EQ(view->text(), QStringLiteral("ab"));
    // One change for each letter; the refused line feed is not reported as a change.
    EXPECT_EQ(delegate.changes, 2);
    // The delegate is a local that dies with this test, while the view lives on in the window.
    // Editing has to end while the delegate can still be called.
    view->resignFirstResponder();
}

TEST_F(KeyboardServiceTest, ClickingIntoAFieldBeginsEditing)
{
    // Widgets receive keyboard focus only in an active window, and the click relies on focus.
    window.activateWindow();
    auto* edit = second->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return second->isFirstResponder(); }, 1000));
    EXPECT_TRUE(KeyboardService::sharedService().isVisible());

    // A delegate that refuses keeps the field out of editing, click or not.
    second->resignFirstResponder();
    watcher.allowBegin = false;
    QTest::mouseClick(edit, Qt::LeftButton);
    // Gives a wrongly started edit time to show itself before the checks.
    TestSupport::spin(50);
    EXPECT_FALSE(second->isFirstResponder());
    // The inner editor must lose Qt's focus as well, or it would take keys without being first
    // responder.
    EXPECT_FALSE(edit->hasFocus());
}

namespace
{
// A finger on a key of the drawn keyboard.
void tapKey(int key)
{
    KeyboardService& keyboard = KeyboardService::sharedService();
    // The frame is in the keyboard view's coordinates, and an empty one means that the key is not
    // drawn. A failed assertion here leaves only this helper; the calling test goes on.
    const QRectF frame = keyboard.keyFrame(key);
    ASSERT_FALSE(frame.isEmpty()) << key;
    QTest::mouseClick(keyboard.keyboardView(), Qt::LeftButton, {}, frame.center().toPoint());
}
} // namespace

TEST_F(KeyboardServiceTest, TheDrawnKeyboardsKeysAreLabelledAndTypeThroughTheDelegate)
{
    KeyboardService& keyboard = KeyboardService::sharedService();
    ASSERT_TRUE(keyboard.drawsKeyboard()) << "drawn on the offscreen platform, as on a phone";
    // The keys have to be on screen before they can be grabbed or tapped.
    ASSERT_TRUE(first->becomeFirstResponder());
    ASSERT_NE(keyboard.keyboardView(), nullptr);
    ASSERT_TRUE(keyboard.keyboardView()->isVisible());

    // Every key carries its label: dark strokes inside its white face.
    const QImage drawn = keyboard.keyboardView()->grab().toImage();
    for (int key : {int(Qt::Key_1), int(Qt::Key_Q), int(Qt::Key_M), int(Qt::Key_Backspace), int(Qt::Key_Return)}) {
        // Rounded outwards to whole pixels. Key frames and picture share coordinates only when one
        // point is one pixel.
        const QRect face = keyboard.keyFrame(key).toAlignedRect();
        int dark = 0;
        for (int y = face.top(); y <= face.bottom(); ++y) {
            // Gray values below 100 of 255 count as dark, and more than five such pixels are
            // needed for a label.
            for (int x = face.left(); x <= face.right(); ++x)
                dark += qGray(drawn.pixel(x, y)) < 100 ? 1 : 0;
        }
        EXPECT_GT(dark, 5) << "key " << key << " is blank";
    }
    TestSupport::savePicture(&window, QStringLiteral("KeyboardService-drawn-keys"));

    // The phone-number delegate lets the digits through and refuses the letter.
    for (int key : {int(Qt::Key_1), int(Qt::Key_3), int(Qt::Key_A), int(Qt::Key_8), int(Qt::Key_0)})
        tapKey(key);
    EXPECT_EQ(first->text(), QStringLiteral("1380"));
    // All five taps were put to the delegate, though only the four digits stand in the text.
    EXPECT_EQ(watcher.changes.size(), 5);
    tapKey(Qt::Key_Backspace);
    EXPECT_EQ(first->text(), QStringLiteral("138"));
    tapKey(Qt::Key_Return);
    EXPECT_EQ(watcher.log.last(), QStringLiteral("return"));

    // A text view takes letters and spaces from it too.
    auto* view = new UITextView(&window);
    view->show();
    // Taking over from the field also redirects the drawn keys, with no new set-up of the
    // keyboard.
    ASSERT_TRUE(view->becomeFirstResponder());
    for (int key : {int(Qt::Key_H), int(Qt::Key_I), int(Qt::Key_Space), int(Qt::Key_W)})
        tapKey(key);
    // Letter keys type lower case when no shift key has been tapped.
    EXPECT_EQ(view->text(), QStringLiteral("hi w"));
    view->resignFirstResponder();
}

// Where a physical keyboard types (a desktop, a VNC viewer), no keyboard is drawn that could not
// be used, it takes no room from the screen, and an accessory bar stays at the window's foot.
TEST_F(KeyboardServiceTest, WithAPhysicalKeyboardNoneIsDrawnAndNoneTakesRoom)
{
    KeyboardService& keyboard = KeyboardService::sharedService();
    // Read anew when asked, so it works at once and has to be cleared before the test ends.
    AppConfig::setOverride(QStringLiteral("keyboard.drawn"), QStringLiteral("0"));
    ASSERT_FALSE(keyboard.drawsKeyboard());
    QWidget bar;
    bar.resize(320, 40);
    first->setInputAccessoryView(&bar);
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(keyboard.isVisible());
    // The keyboard counts as visible but has no height: its frame is a line at the window's foot,
    // at 480.
    EXPECT_EQ(keyboard.keyboardFrame(), QRectF(0, 480, 320, 0));
    // The view may be absent or merely hidden, depending on whether it has been made before.
    EXPECT_TRUE(!keyboard.keyboardView() || !keyboard.keyboardView()->isVisible());
    // The first entry is the field's own begin message and is skipped. The notifications still
    // come in order, with height 0.
    EXPECT_EQ(watcher.log.mid(1),
        (QStringList{QStringLiteral("WillShowNotification 0"), QStringLiteral("DidShowNotification 0")}));
    // The 40-high bar ends at the window's foot, so its top is at 480 - 40 = 440.
    EXPECT_EQ(bar.geometry(), QRect(0, 440, 320, 40));
    // Typed on the machine's keyboard, the text still goes through the delegate.
    QTest::keyClicks(first->findChild<QLineEdit*>(), QStringLiteral("139"));
    EXPECT_EQ(first->text(), QStringLiteral("139"));
    // The bar is a local and dies at the end of the test, so editing ends first and the field then
    // gives it up.
    first->resignFirstResponder();
    first->setInputAccessoryView(nullptr);
    AppConfig::clearOverrides();
    // Confirms that the drawn keyboard is back for the tests that follow.
    EXPECT_TRUE(keyboard.drawsKeyboard());
}
