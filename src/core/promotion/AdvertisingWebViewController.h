#pragma once

#include "core/settings/WebViewController.h"

// The page behind a carousel picture; its script bridge opens the flows by business number.
class AdvertisingWebViewController : public WebViewController
{
    Q_OBJECT
public:
    explicit AdvertisingWebViewController(QObject* parent = nullptr);

    QString webTitle() const { return m_webTitle; }
    void setWebTitle(const QString& webTitle) { m_webTitle = webTitle; }

    // Pushes the flow of a business number; unknown numbers open nothing.
    void launchBusinessWithFlag(int flag);

protected:
    void viewWillAppear(bool animated) override;

private:
    QString m_webTitle;
};
