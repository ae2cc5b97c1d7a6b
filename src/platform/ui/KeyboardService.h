#pragma once

#include "platform/ui/UITextInput.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

class QWidget;

// The on-screen keyboard of the phone layer. It comes up when a text input becomes the first responder
// and goes down when the last one resigns, and tells the app through the notification centre:
// kWillShowNotification, kDidShowNotification, kWillHideNotification, kDidHideNotification, with the
// keyboard's end frame (QRectF, window coordinates) and the animation duration in the user info.
// Nothing here depends on a real input method, so layouts that follow the keyboard can be tested.
// Where a physical keyboard types (a desktop, a VNC viewer) no keyboard is drawn and it takes no
// room; where one is drawn, its keys type into the first responder.
class KeyboardService : public QObject
{
    Q_OBJECT
public:
    static const char* const kWillShowNotification;
    static const char* const kDidShowNotification;
    static const char* const kWillHideNotification;
    static const char* const kDidHideNotification;
    static const char* const kFrameEndUserInfoKey;
    static const char* const kAnimationDurationUserInfoKey;

    static KeyboardService& sharedService();

    // The phone keyboard's 216 points unless set otherwise.
    double keyboardHeight() const { return m_height; }
    // Whether the keyboard is drawn on the screen: the setting "keyboard.drawn" (1 or 0), else
    // not on the platforms a physical keyboard comes with (xcb, wayland, vnc).
    bool drawsKeyboard() const;
    void setKeyboardHeight(double height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    UITextInput* firstResponder() const { return m_firstResponder; }
    // Where the keyboard stands (or would stand) in the first responder's window; no height
    // where none is drawn.
    QRectF keyboardFrame() const;
    // The drawn stand-in for the keyboard while it is up, else null.
    QWidget* keyboardView() const { return m_keyboardView; }
    // Where the drawn keyboard's key of a Qt key code stands in the keyboard's view; empty
    // when it has no such key.
    QRectF keyFrame(int key) const;

    // For text inputs: the input became or stopped being the first responder.
    void inputDidBecomeFirstResponder(UITextInput* input);
    void inputDidResignFirstResponder(UITextInput* input);
    // For text inputs: the input is being destroyed while it is the first responder.
    void inputWillGoAway(UITextInput* input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardService() = default;
    void post(const char* name);
    void show();
    void hide();
    void placeViews();

    double m_height = 216;
    bool m_visible = false;
    QPointer<UITextInput> m_firstResponder;
    QPointer<QWidget> m_keyboardView;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_accessoryParent;
};
