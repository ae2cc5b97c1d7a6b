#include "account/InteractViewController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

InteractViewController::InteractViewController(QObject* parent)
    : BaseViewController(parent)
{
    ViewControllerExt::setTitle(this, QStringLiteral("意见反馈"));
}

void InteractViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QWidget* page = view();
    m_messageTable = new UITableView(UITableView::StylePlain);
    ViewExt::addSubview(page, m_messageTable);
    ViewExt::setFrame(m_messageTable, ViewExt::bounds(page));
    m_messageTable->reloadData();
}
