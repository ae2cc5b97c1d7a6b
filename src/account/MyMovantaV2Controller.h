#pragma once

#include "account/models/LogoutModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/LogoutButton.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/RowContainerView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"

#include <QPointer>
#include <QString>

// The account home: the account row, which shows the signed-in user's name and opens the
// account menu, or "未登录" and the sign-in screen; the orders row; the logout button; and
// under the rows the notice page of the version check when an address was given.
class MyMovantaV2Controller : public BaseViewController, public MVTModelDelegate, public WebViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "MyMovantaV2Controller";

    explicit MyMovantaV2Controller(QObject* parent = nullptr);

    QString webUrl() const { return m_webUrl; }
    // Null means no notice page.
    void setWebUrl(const QString& webUrl) { m_webUrl = webUrl; }

    // The result of the last sign-in test.
    bool isLog() const { return m_isLog; }
    QString userName() const { return m_userName; }
    RowArrowCell* myMovantaCell() const { return m_myMovantaCell; }
    RowArrowCell* myOrderCell() const { return m_myOrderCell; }
    RowContainerView* rowsView() const { return m_rows; }
    LogoutButton* logoutButton() const { return m_logoutButton; }
    WebView* webView() const { return m_webView; }
    void setWebView(WebView* view) { m_webView = view; }
    LogoutModel* logOutModel() const { return m_logOutModel.get(); }

    // The record-non-empty test, with the stored name read alongside.
    void isLoggin();
    void loadCookie();
    void clearLoggin();
    void myMovantaView();
    void myOrderView();
    void logOut();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    // Inside the notice page only web addresses open.
    bool webViewShouldStartLoadWithRequestNavigationType(
        WebView* webView, const QUrl& url, WebViewNavigationType navigationType) override;

    static QList<QObject*> buildFile(QObject* owner);
    // Only http and https: the address comes from a server's reply.
    static bool isWebAddress(const QUrl& url);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The notice page takes the page's height under the rows.
    void viewDidLayoutSubviews() override;

private:
    QString m_webUrl;
    bool m_isLog = false;
    QString m_userName;
    QString m_cookie;
    QPointer<RowContainerView> m_rows;
    QPointer<RowArrowCell> m_myMovantaCell;
    QPointer<RowArrowCell> m_myOrderCell;
    QPointer<LogoutButton> m_logoutButton;
    QPointer<WebView> m_webView;
    ModelSlot<LogoutModel> m_logOutModel;
};
