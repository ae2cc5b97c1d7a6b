#include "core/web/WebBrowserViewController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

WebBrowserViewController::WebBrowserViewController(const QUrl& url, QObject* parent)
    : BaseViewController(parent)
    , m_url(url)
{
    // The page's own title is not known without the web view; its host says where it leads.
    ViewControllerExt::setTitle(this, url.host());
}

void WebBrowserViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QWidget* page = view();
    m_addressLabel = new UILabel;
    m_addressLabel->setFont(UIFont::systemFontOfSize(13));
    m_addressLabel->setNumberOfLines(0);
    m_addressLabel->setText(m_url.toString());
    ViewExt::addSubview(page, m_addressLabel);
    ViewExt::setFrame(m_addressLabel, QRectF(10, 10, ViewExt::width(page) - 20, 60));
}
