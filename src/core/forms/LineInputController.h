/*
 * Declares a screen that is set up through plain setters, pushed, and answers through a callback.
 * The setters store values without touching the view, which reads them once when it loads.
 */
#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QString>

#include <functional>

// Asks for one line of free text and hands it back to the screen that pushed it, then pops.
// Its view comes from the interface file "LineInputController".
class LineInputController : public BaseViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    using Selector = std::function<void(const QString& text)>;

    explicit LineInputController(QObject* parent = nullptr);

    UILabel* label() const { return m_label; }
    // Called by the page builder with the widgets it has just made.
    void setLabel(UILabel* label) { m_label = label; }
    UITextField* textField() const { return m_textField; }
    void setTextField(UITextField* field) { m_textField = field; }

    // Holds the starting text at first and the typed line after responseAndBack; while the
    // customer types, it does not follow the field.
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString hint() const { return m_hint; }
    void setHint(const QString& hint) { m_hint = hint; }
    QString tip() const { return m_tip; }
    void setTip(const QString& tip) { m_tip = tip; }
    int keyboardType() const { return m_keyboardType; }
    // Kept as an int and cast to UIKeyboardType when the view loads.
    void setKeyboardType(int type) { m_keyboardType = type; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Selector selector() const { return m_selector; }
    // Needs a target as well: with no living target the selector is not called.
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    // "完成" and the return key.
    void responseAndBack();

    bool textFieldShouldReturn(UITextField* textField) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Guarded pointers, because the widgets belong to the page and these turn null when it is
    // destroyed.
    QPointer<UILabel> m_label;
    QPointer<UITextField> m_textField;
    QString m_text;
    QString m_hint;
    QString m_tip;
    int m_keyboardType = UIKeyboardTypeDefault;
    QPointer<QObject> m_target;
    Selector m_selector;
};
