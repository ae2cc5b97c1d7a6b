#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class UITextField;
#include "platform/ui/UIControl.h"

// The phone's alert: a box with a title, a message and buttons over a dimmed window. It
// never blocks: show() lays it over the key window and returns; a tapped button tells the
// delegate its index, then the alert goes away and deletes itself.
class UIAlertView : public QWidget
{
    Q_OBJECT
public:
    enum Style { StyleDefault = 0, StylePlainTextInput };

    UIAlertView(const QString& title, const QString& message, UIAlertViewDelegate* delegate,
        const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~UIAlertView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    Style alertViewStyle() const { return m_style; }
    // The plain-text-input style puts one field under the title and message.
    void setAlertViewStyle(Style style);
    // The style's field (index 0), or null.
    UITextField* textFieldAtIndex(int index) const;
    int tag() const;
    void setTag(int tag);
    UIAlertViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UIAlertViewDelegate* delegate) { m_delegate = delegate; }

    // The new button's index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_cancelButtonIndex; }
    // The button's control once shown, for the alert's own look and for tests.
    UIControl* buttonAtIndex(int index) const;
    // The box that holds title, message and buttons.
    QWidget* contentView() const { return m_box; }

    bool isShowing() const { return m_showing; }
    // What a finger on the button does: the delegate hears the index, then the alert goes.
    void tapButtonAtIndex(int index);
    // Lays the alert over the key window (or its own window when there is none).
    virtual void show();
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // Alerts on screen, oldest first.
    static QList<UIAlertView*> visibleAlerts();
    static UIAlertView* topAlert();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void clicked(int index);

    QString m_title;
    QString m_message;
    WeakRef<UIAlertViewDelegate> m_delegate;
    QStringList m_buttonTitles;
    int m_cancelButtonIndex = -1;
    QWidget* m_box = nullptr;
    QList<UIControl*> m_buttons;
    bool m_showing = false;
    bool m_built = false;
    Style m_style = StyleDefault;
    UITextField* m_textField = nullptr;
};
