#pragma once

#include "core/ui/BaseViewController.h"

#include <QString>

class UILabel;

// One web page; the opener sets the address and the title. Until the web view lands the
// page shows its address.
class WebViewController : public BaseViewController
{
    Q_OBJECT
public:
    // Whatever class makes it, the screen's interface file is "WebViewController".
    explicit WebViewController(QObject* parent = nullptr);

    QString strUrl() const { return m_strUrl; }
    void setStrUrl(const QString& strUrl);
    UILabel* addressLabel() const { return m_addressLabel; }

    void loadUrl();

protected:
    void viewDidLoad() override;

private:
    QString m_strUrl;
    UILabel* m_addressLabel = nullptr;
};
