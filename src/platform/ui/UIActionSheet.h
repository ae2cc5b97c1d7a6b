#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UIActionSheetDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;
class UIControl;

// A sheet that slides up from the bottom edge of a window over a dimmed background and holds views of
// its owner (a toolbar and a picker, for instance). Between showings it goes back to the parent it had.
// The button form holds a title over a column of buttons instead: a tapped button tells the delegate
// its index, then the sheet slides away and deletes itself.
class UIActionSheet : public QWidget
{
    Q_OBJECT
public:
    enum Style { StyleAutomatic = -1, StyleDefault = 0, StyleBlackOpaque = 1, StyleBlackTranslucent = 2 };
    static constexpr double kAnimationDuration = 0.3;

    explicit UIActionSheet(QWidget* parent = nullptr);
    // initWithTitle:delegate:cancelButtonTitle:destructiveButtonTitle:otherButtonTitles: the destructive
    // button (when given) is index 0, the others follow, the cancel button (when given) is last.
    UIActionSheet(const QString& title, UIActionSheetDelegate* delegate, const QString& cancelButtonTitle,
        const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});
    ~UIActionSheet() override;

    QString title() const { return m_title; }
    UIActionSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UIActionSheetDelegate* delegate) { m_delegate = delegate; }
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_cancelButtonIndex; }
    int destructiveButtonIndex() const { return m_destructiveButtonIndex; }
    // The button's control once shown.
    UIControl* buttonAtIndex(int index) const { return m_buttons.value(index); }
    // What a finger on the button does.
    void tapButtonAtIndex(int index);
    // Button-form sheets on screen, oldest first.
    static QList<UIActionSheet*> visibleActionSheets();

    Style actionSheetStyle() const { return m_style; }
    void setActionSheetStyle(Style style);

    // Shows the sheet in the view's window at its current frame (the window's bottom when it has none),
    // sliding up from below the window's edge.
    void showInView(QWidget* view);
    // Slides the sheet down and takes it and the dimming away; at once when not animated.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isShowing() const { return m_showing; }
    // The dimmed layer behind the sheet while it shows.
    QWidget* dimmingView() const { return m_dimming; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void slide(int fromY, int toY, bool removeAfter);
    void removeFromWindow();
    void buildButtons(int width, int windowHeight);
    void clicked(int index);

    Style m_style = StyleDefault;
    bool m_showing = false;
    QPointer<QWidget> m_dimming;
    QPointer<QWidget> m_homeParent;
    QPointer<QVariantAnimation> m_animation;
    int m_restY = 0;

    QString m_title;
    WeakRef<UIActionSheetDelegate> m_delegate;
    QStringList m_buttonTitles;
    int m_cancelButtonIndex = -1;
    int m_destructiveButtonIndex = -1;
    QList<UIControl*> m_buttons;
    bool m_buttonForm = false;
};
