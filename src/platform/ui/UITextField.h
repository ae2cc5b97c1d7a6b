#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UITextAlignment.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UITextInput.h"

#include <QColor>
#include <QFont>

class QLineEdit;

// A one-line text input with a placeholder, secure entry and a border style.
class UITextField : public UITextInput
{
    Q_OBJECT
public:
    enum BorderStyle { BorderStyleNone = 0, BorderStyleLine, BorderStyleBezel, BorderStyleRoundedRect };

    explicit UITextField(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    // A button that empties the field, shown while it holds text.
    bool clearButtonWhileEditing() const;
    void setClearButtonWhileEditing(bool shows);
    bool isSecureTextEntry() const;
    void setSecureTextEntry(bool secure);
    QFont font() const;
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    UITextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(UITextAlignment alignment);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    // How far the text and the placeholder keep off the field's left and right edges when it
    // draws no border of its own but stands on a box (a background or a border its screen
    // gives it); 0 by default, where the field sits in a row beside its caption.
    qreal textInset() const { return m_textInset; }
    void setTextInset(qreal inset);

    UITextFieldDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UITextFieldDelegate* delegate) { m_delegate = delegate; }

    // What the return key does: asks the delegate, then sends editing-did-end-on-exit.
    void pressReturn();

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    void didEndEditing() override;
    bool shouldChangeTextInRange(int location, int length, const QString& replacement) override;
    QWidget* editor() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void userEdited(const QString& text);
    void applyLook();

    QLineEdit* m_edit = nullptr;
    QString m_lastText;
    QColor m_textColor = Qt::black;
    UITextAlignment m_alignment = UITextAlignmentLeft;
    BorderStyle m_borderStyle = BorderStyleNone;
    qreal m_textInset = 0;
    WeakRef<UITextFieldDelegate> m_delegate;
};
