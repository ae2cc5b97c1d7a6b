#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/UIAlertViewDelegate.h"

#include <QPointer>
#include <QString>

class UILabel;
class UITextView;

// The rules page of one activity, or just its overview when no activity is named. Until the
// web view lands the rules show as plain text.
class PromotionViewController : public BaseViewController, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    explicit PromotionViewController(QObject* parent = nullptr);
    ~PromotionViewController() override;

    // 0 means none.
    unsigned identifier() const { return m_identifier; }
    void setIdentifier(unsigned identifier) { m_identifier = identifier; }
    QString overview() const { return m_overview; }
    void setOverview(const QString& overview) { m_overview = overview; }
    HttpRequest* request() const { return m_request; }
    UILabel* lblTitle() const { return m_lblTitle; }
    UITextView* txvContent() const { return m_txvContent; }

    void loadRules();
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    // The reply made readable: raw line breaks inside strings become "[LEK]", those between
    // tokens stay layout, so a pretty-printed reply still parses.
    static QByteArray escapeReply(const QByteArray& reply);

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void requestFinished(HttpRequest* request);
    void requestFailed(HttpRequest* request);
    void showError();

    unsigned m_identifier = 0;
    QString m_overview;
    QPointer<HttpRequest> m_request;
    UILabel* m_lblTitle = nullptr;
    UITextView* m_txvContent = nullptr;
};
