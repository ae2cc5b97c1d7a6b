#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// A small box showing an HTML text under a title, with one button that closes it.
class HTMLAlertView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kWidth = 260;
    static constexpr qreal kMaxTextHeight = 260;

    explicit HTMLAlertView(QWidget* parent = nullptr);

    // The interface file's box, filled only when both title and text are there. The delegate
    // is not told anything.
    static HTMLAlertView* initWithHTML(
        const QString& title, const QString& message, QObject* delegate, const QString& cancelButtonTitle);
    using QWidget::show;
    // Centres the box in the view and adds it there.
    void show(QWidget* view);
    void clickCancelBtn();

    WebView* webView() const { return m_webView; }
    UIButton* cancelButton() const { return m_cancelButton; }
    UILabel* titleLbl() const { return m_titleLbl; }
    void setWebView(WebView* view) { m_webView = view; }
    void setCancelButton(UIButton* button) { m_cancelButton = button; }
    void setTitleLbl(UILabel* label) { m_titleLbl = label; }

private:
    // The text's height, up to a limit, decides where the button sits and the box's height.
    void fitToText(qreal textHeight);

    QPointer<WebView> m_webView;
    QPointer<UIButton> m_cancelButton;
    QPointer<UILabel> m_titleLbl;
};
