#pragma once

#include "platform/base/WeakRef.h"
#include "platform/ui/UISearchBarDelegate.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QWidget>

class UIButton;
class UITextField;

// A 44-point bar with a rounded search field and an optional "取消" button. Every search
// bar of the app draws the top-bar image "Common-Top.png" over its whole area.
class UISearchBar : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit UISearchBar(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    // The bar's own background; without it the bar shows what lies behind it.
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows);
    UITextField* searchField() const { return m_field; }
    UIButton* cancelButton() const { return m_cancel; }

    UISearchBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UISearchBarDelegate* delegate) { m_delegate = delegate; }

    bool becomeFirstResponder();
    bool resignFirstResponder();

    bool textFieldShouldBeginEditing(UITextField*) override;
    void textFieldDidBeginEditing(UITextField*) override;
    void textFieldDidEndEditing(UITextField*) override;
    bool textFieldShouldReturn(UITextField*) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    UITextField* m_field = nullptr;
    UIButton* m_cancel = nullptr;
    bool m_showsCancel = false;
    bool m_drawsBackground = true;
    QString m_lastText;
    WeakRef<UISearchBarDelegate> m_delegate;
};
