/*
 * Feeds a list of cancel reasons to the shared choice screen and keeps the chosen row as an
 * optional index path, empty until the first tap. Each reason pairs a code with a text; the list
 * shows the text and the confirm step hands back the text, not the code. A tap redraws as little
 * of the table as the change allows.
 */
#include "core/forms/OrderCancelController.h"

#include "core/ui/AppPalette.h"

namespace
{
const QString kMissingReason = QStringLiteral("请告诉我们取消的原因，以帮助我们完善服务");
}

OrderCancelController::OrderCancelController(UITableView::Style style, QObject* parent)
    : FreeTextChoiceController(style, QStringLiteral("取消订单"), QStringLiteral("返回"),
        QStringLiteral("请输入您取消订单的其他原因"), kMissingReason, parent)
{
}

QList<std::pair<QString, QString>> OrderCancelController::reasons()
{
    // The order here is the order of the rows, and the last pair is the one with the typed text,
    // whatever its code.
    if (m_reasons.isEmpty()) {
        m_reasons = {
            {QStringLiteral("1"), QStringLiteral("行程计划改变")},
            {QStringLiteral("2"), QStringLiteral("改租其他车型")},
            {QStringLiteral("3"), QStringLiteral("未能满足证件要求")},
            {QStringLiteral("4"), QStringLiteral("未能满足押金/预授权要求")},
            {QStringLiteral("5"), QStringLiteral("驾龄未达要求")},
            {QStringLiteral("6"), QStringLiteral("重复下单")},
            {QStringLiteral("7"), QStringLiteral("已在其他途径租到车辆")},
            {QStringLiteral("8"), QStringLiteral("车辆租金升高")},
            {QStringLiteral("9"), QStringLiteral("客服效率太慢")},
            {QStringLiteral("99"), QStringLiteral("其它")},
        };
    }
    return m_reasons;
}

QStringList OrderCancelController::choiceTexts()
{
    QStringList texts;
    for (const auto& reason : reasons())
        texts << reason.second;
    return texts;
}

int OrderCancelController::chosenRow()
{
    // With no tap yet this is -1, so nothing is checked and confirming alerts.
    return m_selectedIndexPath ? m_selectedIndexPath->row : -1;
}

QString OrderCancelController::obtainReasons()
{
    if (!m_selectedIndexPath)
        return QString();
    if (isLastChosen())
        return textField()->text();
    return choiceTexts().value(m_selectedIndexPath->row);
}

QString OrderCancelController::tableViewTitleForFooterInSection(UITableView*, int section)
{
    return section == 0 ? kMissingReason : QString();
}

void OrderCancelController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    // A tap on the field's row or on the row already chosen changes nothing; it just loses its
    // highlight.
    if (indexPath.section != 0 || indexPath == m_selectedIndexPath) {
        tableView->deselectRowAtIndexPath(indexPath, true);
        return;
    }
    const std::optional<IndexPath> previous = m_selectedIndexPath;
    // Worked out before the new path is stored, because isLastChosen reads the old one. With ten
    // reasons the last row is 9, so both 3 to 9 and 9 to 3 count, while 3 to 5 does not.
    const bool lastInvolved = isLastChosen() || indexPath.row == choiceTexts().size() - 1;
    m_selectedIndexPath = indexPath;
    if (lastInvolved) {
        // The field's section comes or goes.
        tableView->reloadData();
        return;
    }
    // Both ends of the change are redrawn: going from row 3 to row 5 reloads 5 to set its mark and
    // 3 to clear it. On a first choice there is one row to reload.
    QList<IndexPath> rows{indexPath};
    if (previous)
        rows << *previous;
    tableView->reloadRowsAtIndexPaths(rows);
}

void OrderCancelController::viewDidLoad()
{
    FreeTextChoiceController::viewDidLoad();
    tableView()->setBackgroundColor(AppPalette::pageGrey());
}
