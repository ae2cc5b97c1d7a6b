#include "core/settings/WebViewController.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

WebViewController::WebViewController(QObject* parent)
    : BaseViewController(QStringLiteral("WebViewController"), parent)
{
}

void WebViewController::setStrUrl(const QString& strUrl)
{
    m_strUrl = strUrl;
    if (isViewLoaded())
        loadUrl();
}

void WebViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_addressLabel = new UILabel(view());
    m_addressLabel->setGeometry(10, 10, 300, 60);
    m_addressLabel->setNumberOfLines(0);
    m_addressLabel->setFont(UIFont::systemFontOfSize(13));
    m_addressLabel->setTextColor(QColor(102, 102, 102));
    m_addressLabel->setBackgroundColor(QColor());
    loadUrl();
}

void WebViewController::loadUrl()
{
    if (m_addressLabel)
        m_addressLabel->setText(m_strUrl);
}
