/*
 * Declares a text input over a QPlainTextEdit that keeps the last accepted text beside the editor,
 * so that a refused edit can be taken back.
 */
#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QColor>
#include <QFont>

class QPlainTextEdit;

// A multi-line text input.
class UITextView : public UITextInput
{
    Q_OBJECT
public:
    explicit UITextView(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;
    QFont font() const;
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    bool isEditable() const;
    void setEditable(bool editable);

    UITextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UITextViewDelegate* delegate) { m_delegate = delegate; }

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    void didEndEditing() override;
    bool shouldChangeTextInRange(int location, int length, const QString& replacement) override;
    QWidget* editor() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void contentsChanged();

    // Child of this widget, so Qt deletes it along with the view.
    QPlainTextEdit* m_edit = nullptr;
    // What the next change is compared with, and what a refused one returns to.
    QString m_lastText;
    QColor m_textColor = Qt::black;
    // True only while setText runs, when textChanged must not count as a user's edit.
    bool m_settingText = false;
    WeakRef<UITextViewDelegate> m_delegate;
};
