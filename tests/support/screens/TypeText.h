#pragma once

#include "platform/ui/UITextInput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <QWidget>

// Types into a text input as a keyboard would, Chinese too: each character is one key press
// whose text is the character (an ASCII key for what has one), so every edit passes the
// input's delegate.
inline void typeText(UITextInput* input, const QString& text)
{
    input->becomeFirstResponder();
    QWidget* editor = input->findChild<QLineEdit*>();
    if (!editor)
        editor = input->findChild<QPlainTextEdit*>();
    if (!editor)
        return;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.isPrint())
            QTest::keyClick(editor, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
