#pragma once

#include "FormFingers.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextInput.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// An entry a form must refuse: typed into the field, its words in the alert.
struct RefusedEntry {
    UITextInput* field;
    QString text;
    QString message;
};

// Each entry typed into its field in place of what it held, and the form sent as `send` does:
// the entry's words in an alert and nothing reaches the stand-in; the field then gets its text
// back, typed as before.
inline void expectRefused(StandinServer& standin, const QList<RefusedEntry>& entries, const std::function<void()>& send)
{
    const auto retype = [](UITextInput* field, const QString& text) {
        field->setText(QString());
        typeText(field, text);
        field->resignFirstResponder();
    };
    for (const RefusedEntry& entry : entries) {
        ASSERT_NE(entry.field, nullptr) << entry.message.toStdString();
        const QString kept = entry.field->text();
        const qsizetype requests = standin.log().toJson().size();
        retype(entry.field, entry.text);
        send();
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr) << entry.text.toStdString();
        EXPECT_EQ(alert->message(), entry.message) << entry.text.toStdString();
        alert->tapButtonAtIndex(0);
        TestSupport::spin(50);
        EXPECT_EQ(standin.log().toJson().size(), requests) << entry.text.toStdString();
        retype(entry.field, kept);
    }
}
