#include "core/settings/PreferenceViewController.h"

#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QStringList>

namespace
{
const QStringList& rowTexts()
{
    static const QStringList texts
        = {QStringLiteral("消息推送"), QStringLiteral("保存筛选条件"), QStringLiteral("操作提示弹出框")};
    return texts;
}
} // namespace

PreferenceViewController::PreferenceViewController(UITableView::Style style, QObject* parent)
    : BaseTableViewController(style, parent)
{
}

void PreferenceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("偏好设置"));
    tableView()->setAllowsSelection(false);
    tableView()->reloadData();
}

int PreferenceViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(rowTexts().size());
}

UITableViewCell* PreferenceViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell)
        cell = new UITableViewCell(UITableViewCell::StyleDefault, QStringLiteral("Cell"));
    cell->setSelectionStyle(UITableViewCell::SelectionStyleNone);
    cell->textLabel()->setText(rowTexts().value(indexPath.row));
    return cell;
}
