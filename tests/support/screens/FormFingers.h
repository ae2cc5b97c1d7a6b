#pragma once

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/ViewExt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>
#include <QWidget>

// What a finger does on a form: types, answers an alert, closes a sheet with "完成".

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

// The top alert's message (its title when it has none), after which its first button is
// tapped; nothing when no alert shows.
inline QString takeAlert()
{
    UIAlertView* shown = UIAlertView::topAlert();
    if (!shown)
        return QString();
    const QString text = shown->message().isEmpty() ? shown->title() : shown->message();
    shown->tapButtonAtIndex(0);
    return text;
}

// Every alert still showing goes, as at the end of a test.
inline void closeAlerts()
{
    for (UIAlertView* shown : UIAlertView::visibleAlerts())
        shown->dismissWithClickedButtonIndex(0, false);
}

// "完成" on a picker sheet (the core's ActionSheetPicker and its kin), after choosing the row of
// its first wheel when one is given.
template <class Sheet> void tapSheetDone(Sheet* sheet, int row = -1)
{
    if (row >= 0)
        sheet->picker()->selectRow(row, 0, false);
    sheet->itemClicked(qobject_cast<UIButton*>(ViewExt::viewWithTag(sheet->toolbar(), Sheet::kDoneTag)));
}
