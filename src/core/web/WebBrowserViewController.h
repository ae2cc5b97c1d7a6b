#pragma once

#include "core/ui/BaseViewController.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QUrl>

// The in-app web browser. Until the web view lands it shows the page's address only.
class WebBrowserViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit WebBrowserViewController(const QUrl& url, QObject* parent = nullptr);

    QUrl url() const { return m_url; }
    // The line that shows the address; null before the view loads.
    UILabel* addressLabel() const { return m_addressLabel; }

protected:
    void viewDidLoad() override;

private:
    QUrl m_url;
    QPointer<UILabel> m_addressLabel;
};
