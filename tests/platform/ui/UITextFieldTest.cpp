#include "platform/ui/UITextField.h"

#include "TestSupport.h"

#include <QLineEdit>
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
