#include "account/MyMovantaV2Controller.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr qreal kRowsHeight = 200;
}

MyMovantaV2Controller::MyMovantaV2Controller(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("我的Movanta"));
}

void MyMovantaV2Controller::setWebUrl(const QString& webUrl)
{
    m_webUrl = webUrl;
    if (isViewLoaded())
        layoutWebArea();
}

void MyMovantaV2Controller::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QWidget* page = view();
    m_rowsView = new QWidget;
    ViewExt::addSubview(page, m_rowsView);
    ViewExt::setFrame(m_rowsView, QRectF(0, 0, ViewExt::width(page), kRowsHeight));
    layoutWebArea();
}

// Stands in for the web view until it lands: the page's address is all it shows.
void MyMovantaV2Controller::layoutWebArea()
{
    if (m_webUrl.isEmpty()) {
        delete m_webArea;
        return;
    }
    QWidget* page = view();
    if (!m_webArea) {
        m_webArea = new UILabel;
        m_webArea->setNumberOfLines(0);
        ViewExt::addSubview(page, m_webArea);
    }
    m_webArea->setText(m_webUrl);
    const qreal top = ViewExt::maxY(m_rowsView);
    ViewExt::setFrame(m_webArea, QRectF(0, top, ViewExt::width(page), qMax<qreal>(0, ViewExt::height(page) - top)));
}
