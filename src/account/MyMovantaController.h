/*
 * Keeps a copy of the sign-in state for the screen and leads from it to the account menu, the
 * sign-in form or the orders. The stored record is the source: isLoggin copies it into the
 * members, and clearLoggin empties it first. The table calls back into the same object for its
 * rows and taps, and the logout model for its reply.
 */
#pragma once

#include "account/models/LogoutModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QString>

// The older account home: a table of the account row and the orders row, "注销" in the bar,
// and a page under the table when an address was given.
class MyMovantaController : public UIViewController,
                            public MVTModelDelegate,
                            public UITableViewDataSource,
                            public UITableViewDelegate
{
    Q_OBJECT
public:
    // Also the key under which the constructor registers buildFile.
    static constexpr const char* kNibName = "MyMovantaController";

    explicit MyMovantaController(QObject* parent = nullptr);

    QString webUrl() const { return m_webUrl; }
    // Takes effect only before the view loads, since viewDidLoad reads the address once.
    void setWebUrl(const QString& webUrl) { m_webUrl = webUrl; }
    // The state at the last isLoggin, true before the first one; a record changed since then does
    // not show here.
    bool isLog() const { return m_isLog; }
    QString userName() const { return m_userName; }
    UITableView* tableView() const { return m_tableView; }
    WebView* webView() const { return m_webView; }
    LogoutModel* logOutModel() const { return m_logOutModel.get(); }
    // The bar's "注销".
    QWidget* logoutButton() const;

    void logOut();
    void clearLoggin();
    // Returns nothing despite its name: it refreshes the state, the logout button and the table.
    void isLoggin();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_webUrl;
    bool m_isLog = true;
    QString m_userName;
    // Both views are created by buildFile under the page; the guarded pointers turn null when the
    // views are destroyed.
    QPointer<UITableView> m_tableView;
    QPointer<WebView> m_webView;
    ModelSlot<LogoutModel> m_logOutModel;
};
