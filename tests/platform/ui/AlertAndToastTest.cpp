/*
 * Drives alerts, toasts and button sheets in a real window and checks layout, delegate calls and
 * lifetime. A tap calls the delegate while the alert still shows, then takes it off the list of
 * visible ones, and the object itself is deleted later by the event loop. QPointers watch for that
 * deletion. The lists of visible alerts and sheets and the animation switch are shared by all
 * tests, so tests put them back as they found them.
 */
#include "TestSupport.h"

#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
class Listener : public UIAlertViewDelegate
{
public:
    void alertViewClickedButtonAtIndex(UIAlertView* alert, int index) override
    {
        heard.append(index);
        // Read during the callback, to prove that the delegate is called before the alert goes
        // away.
        stillShowing = alert->isShowing();
    }
    QList<int> heard;
    bool stillShowing = false;
};
} // namespace

TEST(AlertAndToastTest, AlertReturnsAtOnceAndATapTellsTheDelegate)
{
    UIWindow window;
    window.makeKeyAndVisible();
    // A coloured sheet behind the alert; changing its colour later reveals any transparency in the
    // box.
    auto* behind = new QWidget(&window);
    behind->setGeometry(window.rect());
    behind->setAutoFillBackground(true);
    behind->setPalette(QPalette(Qt::red));
    behind->show();
    Listener listener;
    // The cancel button takes index 0 and the other titles follow, so 确定 is 1 and 稍后 is 2.
    QPointer<UIAlertView> alert = new UIAlertView(QStringLiteral("提示"), QStringLiteral("确定要取消订单吗？"),
        &listener, QStringLiteral("取消"), {QStringLiteral("确定"), QStringLiteral("稍后")});
    alert->setTag(5);
    alert->show();
    EXPECT_EQ(UIAlertView::topAlert(), alert);
    EXPECT_EQ(alert->parentWidget(), &window);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    // Three buttons stack with the cancel button last.
    EXPECT_GT(alert->buttonAtIndex(0)->y(), alert->buttonAtIndex(2)->y());
    TestSupport::savePicture(&window, QStringLiteral("alert_three_buttons"));
    // Nothing behind the box shows through it.
    QWidget* box = alert->buttonAtIndex(0)->parentWidget();
    // Four points above the box's bottom edge, translated to window coordinates because the whole
    // window is grabbed. The same pixel is compared over red and over green.
    const QPoint inside = box->mapTo(&window, QPoint(box->width() / 2, box->height() - 4));
    const QColor overRed = window.grab().toImage().pixelColor(inside);
    behind->setPalette(QPalette(Qt::green));
    EXPECT_EQ(window.grab().toImage().pixelColor(inside), overRed);

    UIControl* confirm = alert->buttonAtIndex(1);
    QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    EXPECT_EQ(listener.heard, QList<int>({1}));
    EXPECT_TRUE(listener.stillShowing);
    // The alert leaves the list within the tap, but deletion waits for the event loop, hence the
    // wait below.
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return alert.isNull(); }));
}

TEST(AlertAndToastTest, DelegateGoneBeforeTheTapIsNotCalled)
{
    UIWindow window;
    window.makeKeyAndVisible();
    auto* listener = new Listener;
    auto* alert = new UIAlertView(QStringLiteral("提示"), QString(), listener, QStringLiteral("好"));
    alert->show();
    delete listener;
    // The alert notices its delegate's destruction and clears the pointer, so the later tap has
    // nobody to call.
    EXPECT_EQ(alert->delegate(), nullptr);
    // With a single button, index 7 is out of range and is ignored: the alert stays up.
    alert->tapButtonAtIndex(7);
    EXPECT_TRUE(alert->isShowing());
    alert->tapButtonAtIndex(0);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

TEST(AlertAndToastTest, ThePlainTextInputStyleTakesTextTheDelegateReadsOnItsTap)
{
    UIWindow window;
    window.makeKeyAndVisible();
    // Reads the field inside the callback, when the alert and its text field still exist.
    struct Reader : public UIAlertViewDelegate {
        void alertViewClickedButtonAtIndex(UIAlertView* alert, int) override
        {
            read = alert->textFieldAtIndex(0)->text();
        }
        QString read;
    } reader;
    auto* plain = new UIAlertView(QStringLiteral("标题"), QString(), nullptr, QStringLiteral("好"));
    // Without the input style an alert has no text field at any index asked here; with it, only
    // index 0 gives one and index 1 stays null.
    EXPECT_EQ(plain->textFieldAtIndex(0), nullptr);
    delete plain;
    auto* alert = new UIAlertView(QStringLiteral("填写"), QString(), &reader, QStringLiteral("好"));
    alert->setAlertViewStyle(UIAlertView::StylePlainTextInput);
    UITextField* field = alert->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
    alert->show();
    // The field lies between the title and the button.
    EXPECT_GT(field->geometry().top(), 0);
    EXPECT_LT(field->geometry().bottom(), alert->buttonAtIndex(0)->geometry().top());
    field->setText(QStringLiteral("花旗银行"));
    // The typed text must still be in the field when the tap reaches the reader.
    alert->tapButtonAtIndex(0);
    EXPECT_EQ(reader.read, QStringLiteral("花旗银行"));
}

TEST(AlertAndToastTest, NewToastReplacesTheOneOnScreen)
{
    UIWindow window;
    window.makeKeyAndVisible();
    Toast::show(QStringLiteral("已复制"));
    QPointer<ToastView> first = Toast::currentToast();
    Toast::show(QStringLiteral("已保存"), QPixmap(QSize(20, 20)));
    // The second toast becomes current at once, while the first may live on until the event loop
    // deletes it.
    EXPECT_NE(Toast::currentToast(), first);
    EXPECT_EQ(Toast::currentToast()->text(), QStringLiteral("已保存"));
    EXPECT_TRUE(Toast::currentToast()->hasImage());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return first.isNull(); }));
}

// The screen tests' check: an alert or a toast with neither title nor message (blanks are
// none) fails the test that shows it; a title or a message alone is enough.
TEST(AlertAndToastTest, AnAlertOrAToastWithoutWordsFailsTheTest)
{
    UIWindow window;
    window.makeKeyAndVisible();
    const char* failure = "neither title nor message";
    // The macro expects exactly one non-fatal failure containing this text and swallows it, so the
    // deliberate failure does not fail this test.
    EXPECT_NONFATAL_FAILURE((new UIAlertView(QString(), QString(), nullptr, QStringLiteral("好")))->show(), failure);
    EXPECT_NONFATAL_FAILURE(
        (new UIAlertView(QStringLiteral(" "), QStringLiteral("\n"), nullptr, QStringLiteral("好")))->show(), failure);
    EXPECT_NONFATAL_FAILURE(Toast::show(QString()), failure);
    (new UIAlertView(QStringLiteral("提示"), QString(), nullptr, QStringLiteral("好")))->show();
    (new UIAlertView(QString(), QStringLiteral("抱歉，返回数据异常！"), nullptr, QStringLiteral("好")))->show();
    Toast::show(QStringLiteral("已复制"));
    // The failing alerts are shown all the same: two without words and two with make four. Toasts
    // are not in this list.
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 4);
    // Other tests expect the shared list to be empty after their own alert has gone, so none may
    // stay behind.
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
}

TEST(AlertAndToastTest, AMessageTallerThanTheWindowScrollsInsideTheBox)
{
    UIWindow window;
    window.makeKeyAndVisible();
    QStringList paragraphs;
    // Twelve paragraphs with blank lines between them are more than the window can hold.
    for (int i = 0; i < 12; ++i)
        paragraphs << QStringLiteral("自付额是车辆损坏时客户需自行承担的最高金额，根据车型不同而有所差别。");
    QPointer<UIAlertView> alert = new UIAlertView(
        QStringLiteral("说明"), paragraphs.join(QStringLiteral("\n\n")), nullptr, QStringLiteral("好"));
    alert->show();
    // The box must stay inside the window whatever the length of the message.
    const QRect box = alert->contentView()->geometry();
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), window.height());
    // The button stays within the box, where a finger can reach it.
    const QRect button = alert->buttonAtIndex(0)->geometry();
    EXPECT_LE(button.bottom(), box.height());
    TestSupport::savePicture(&window, QStringLiteral("alert_long_message"));
    alert->tapButtonAtIndex(0);
}

namespace
{
class SheetListener : public UIActionSheetDelegate
{
public:
    void actionSheetClickedButtonAtIndex(UIActionSheet*, int index) override { heard.append(index); }
    QList<int> heard;
};
} // namespace

TEST(AlertAndToastTest, AButtonSheetPutsTheDestructiveButtonFirstAndTheCancelButtonLast)
{
    // Without animation the sheet reaches its final place within showInView, so its geometry can
    // be checked straight away.
    UIAnimationSettings::setAnimationsEnabled(false);
    UIWindow window;
    window.makeKeyAndVisible();
    SheetListener listener;
    QPointer<UIActionSheet> sheet = new UIActionSheet(QStringLiteral("定位到您当前在杭州，需要切换为取车城市吗"),
        &listener, QStringLiteral("不用了"), QStringLiteral("好的"), {QStringLiteral("取消并且不再提醒")});
    // Indices follow the order on screen: the destructive 好的 is 0, the other button 1 and the
    // cancel button 2.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("取消并且不再提醒"));
    sheet->showInView(&window);
    EXPECT_EQ(UIActionSheet::visibleActionSheets(), QList<UIActionSheet*>{sheet.data()});
    // QRect::bottom() is top plus height minus one, so one is added to compare with the window's
    // height.
    EXPECT_EQ(sheet->geometry().bottom() + 1, window.height());
    EXPECT_GT(sheet->buttonAtIndex(2)->y(), sheet->buttonAtIndex(1)->y());
    sheet->tapButtonAtIndex(1);
    EXPECT_EQ(listener.heard, QList<int>({1}));
    EXPECT_TRUE(UIActionSheet::visibleActionSheets().isEmpty());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return sheet.isNull(); }));
    // The switch is global, so it is turned back on for the tests that follow.
    UIAnimationSettings::setAnimationsEnabled(true);
}
