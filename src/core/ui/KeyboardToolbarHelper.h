#pragma once

#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "core/ui/KeyboardToolbarDelegate.h"
#include "platform/ui/UITextInput.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class KeyboardToolbar;

// Keeps a form's text inputs in tab order, moves the focus between them from the keyboard bar, puts
// the bar on the keyboard's top edge and tells the form when it comes and goes.
class KeyboardToolbarHelper : public QObject, public KeyboardToolbarDelegate
{
    Q_OBJECT
public:
    static constexpr int kNotFound = 2147483647;
    static constexpr int kBarHeight = 44;

    explicit KeyboardToolbarHelper(QObject* parent = nullptr);
    ~KeyboardToolbarHelper() override;

    // Builds the bar from the interface file "KeyboardToolbar" instead of in code.
    void initToolbar();

    void addBeListenField(UITextInput* field);
    void addBeListenFieldAry(const QList<UITextInput*>& fields);
    void clearAllBeListenFields();
    QList<UITextInput*> fields() const;

    void setCurrentField(UITextInput* field);
    UITextInput* currentField() const { return m_currentField; }
    int obtainCurrentFieldIndex() const;
    UITextInput* obtainCurrentField() const;

    void didPrevious(KeyboardToolbar* toolbar) override;
    void didNext(KeyboardToolbar* toolbar) override;
    void didDone(KeyboardToolbar* toolbar) override;

    // The keyboard's height from a keyboard notification's user info.
    static double obtainKeyboardHeight(const QVariantMap& userInfo);

    KeyboardToolbar* toolbar() const { return m_toolbar; }
    void setToolbar(KeyboardToolbar* toolbar);
    int keybordHeight() const { return m_keybordHeight; }
    void setKeybordHeight(int height) { m_keybordHeight = height; }
    // Null from the moment the form starts to go away.
    KeyboardToolBarHelperDelegate* delegete() const;
    void setDelegete(KeyboardToolBarHelperDelegate* delegate);
    bool sholdShowbarAfterKeyboardShowed() const { return m_sholdShowbarAfterKeyboardShowed; }
    void setSholdShowbarAfterKeyboardShowed(bool show) { m_sholdShowbarAfterKeyboardShowed = show; }

private:
    void keyboardDidShow(const QVariantMap& userInfo);
    void keyboardWillHide();
    void renewSegments(UITextInput* field);
    bool standsClearOfTheBar(UITextInput* field) const;
    void showBar();
    int indexOf(const UITextInput* field) const;

    QList<QPointer<UITextInput>> m_fields;
    QPointer<KeyboardToolbar> m_toolbar;
    int m_keybordHeight = 0;
    QPointer<UITextInput> m_currentField;
    KeyboardToolBarHelperDelegate* m_delegete = nullptr;
    std::weak_ptr<char> m_delegeteToken;
    bool m_sholdShowbarAfterKeyboardShowed = true;
};
