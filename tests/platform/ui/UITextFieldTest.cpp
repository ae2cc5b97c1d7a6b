#include "platform/ui/UITextField.h"

#include "TestSupport.h"
#include "VncViewer.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

// An address longer than its field shows from its first letter whenever nobody types in it (set
// by the form, or left after typing); typing in it goes on after it.
TEST(UITextFieldTest, TextLongerThanTheFieldShowsFromItsStartWhenNotBeingTyped)
{
    QWidget screen;
    screen.resize(320, 100);
    auto* field = new UITextField(&screen);
    field->setGeometry(10, 10, 120, 31);
    screen.show();
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    const QString address = QStringLiteral("zhangwei.traveller@example.com");

    field->setText(address);
    EXPECT_EQ(editor->cursorPosition(), 0);
    EXPECT_LT(editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10);

    // Typing in it goes on after the text.
    ASSERT_TRUE(field->becomeFirstResponder());
    QTest::keyClicks(editor, QStringLiteral(".cn"));
    EXPECT_EQ(field->text(), address + QStringLiteral(".cn"));
    // Left, it shows from its first letter again.
    field->resignFirstResponder();
    EXPECT_EQ(editor->cursorPosition(), 0);
    TestSupport::savePicture(&screen, QStringLiteral("UITextField-long-address"));
}

// Xvnc maps each character a viewer sends that its keymap lacks onto a free key, and had none
// left after about twenty Chinese characters (nor kept the first one of a session): a Chinese
// address typed late in a session never arrived. On the run command's display (this process on
// it: platform_tests_xvnc), sixty different ones typed through a VNC viewer at a hand's pace all
// arrive.
TEST(UITextFieldTest, OnScreenAnyNumberOfDifferentChineseCharactersTypedOverVncArrive)
{
    if (qgetenv("MOVANTA_TEST_DISPLAY") != "xvnc")
        GTEST_SKIP() << "runs on the run command's Xvnc display (platform_tests_xvnc); Qt's VNC platform takes "
                        "Latin-1 keys only";
    const QString typed = QStringLiteral("北京上海广州深圳天津重庆南杭成都武汉西安长沙青岛大连厦门苏宁波合肥福济郑"
                                         "昆明贵阳兰银川乌鲁木齐拉萨呼和浩特石家庄太原沈哈");
    ASSERT_EQ(QSet<QChar>(typed.begin(), typed.end()).size(), 60);
    VncViewer viewer;
    ASSERT_TRUE(viewer.connectTo(quint16(qEnvironmentVariableIntValue("MOVANTA_TEST_VNC_PORT")), 5000));
    QWidget screen;
    screen.resize(320, 100);
    auto* field = new UITextField(&screen);
    field->setGeometry(10, 10, 300, 31);
    screen.show();
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    const QPoint middle
        = (QPointF(editor->mapToGlobal(editor->rect().center())) * screen.devicePixelRatioF()).toPoint();
    // Without a window manager on the display the window may not be active, but the keys reach
    // the window under the pointer and its focused field.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        viewer.tap(middle);
        return editor->hasFocus() || screen.focusWidget() == editor;
    }));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        viewer.type(typed.mid(i, 1));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return field->text().size() > i; }, 5000))
            << "character " << i + 1 << " of " << typed.size() << " arrived: " << field->text().toStdString();
    }
    EXPECT_EQ(field->text(), typed);
}
