#pragma once

#include "FormFingers.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextInput.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// An entry a form must refuse: typed into the field, its words in the alert.
struct RefusedEntry {
    UITextInput* field;
    QString text;
    QString message;
};

// The field's text replaced as a user types: keys for ASCII, the input method's commit for the
// rest (a key event carries no half of an emoji).
inline void enterText(UITextInput* field, const QString& text)
{
    field->setText(QString());
    field->becomeFirstResponder();
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        typeText(field, text);
        return;
    }
    QWidget* editor = field->findChild<QLineEdit*>();
    if (!editor)
        editor = field->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(editor, &commit);
}

// The requests the stand-in has logged to these paths.
inline qsizetype loggedTo(StandinServer& standin, const QStringList& paths)
{
    const QJsonArray log = standin.log().toJson();
    return std::count_if(log.begin(), log.end(), [&paths](const QJsonValue& entry) {
        return paths.contains(entry.toObject().value(QStringLiteral("path")).toString());
    });
}

// Each entry typed into its field in place of what it held, and the form sent as `send` does:
// the entry's words in an alert and nothing reaches the booking paths (the screen's pictures and
// lists may still be loading); the field then gets its text back, typed as before.
inline void expectRefused(StandinServer& standin, const QList<RefusedEntry>& entries, const std::function<void()>& send,
    const QStringList& bookingPaths)
{
    const auto retype = [](UITextInput* field, const QString& text) {
        enterText(field, text);
        field->resignFirstResponder();
    };
    for (const RefusedEntry& entry : entries) {
        ASSERT_NE(entry.field, nullptr) << entry.message.toStdString();
        const QString kept = entry.field->text();
        const qsizetype requests = loggedTo(standin, bookingPaths);
        retype(entry.field, entry.text);
        send();
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 5000);
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr) << entry.text.toStdString();
        EXPECT_EQ(alert->message(), entry.message) << entry.text.toStdString();
        alert->tapButtonAtIndex(0);
        TestSupport::spin(50);
        EXPECT_EQ(loggedTo(standin, bookingPaths), requests) << entry.text.toStdString();
        retype(entry.field, kept);
    }
}
