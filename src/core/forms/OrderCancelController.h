#pragma once

#include "core/forms/FreeTextChoiceController.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Asks why an order is cancelled: one of the fixed reasons or, under "其它", a text of the
// customer's own. Only the reason text goes back, never its code.
class OrderCancelController : public FreeTextChoiceController
{
    Q_OBJECT
public:
    explicit OrderCancelController(UITableView::Style style = UITableView::StyleGrouped, QObject* parent = nullptr);

    // (code, reason text) pairs, "其它" last.
    QList<std::pair<QString, QString>> reasons();
    std::optional<IndexPath> selectedIndexPath() const { return m_selectedIndexPath; }

    // The chosen reason text; null without a choice, the typed text under "其它".
    QString obtainReasons();

    QString tableViewTitleForFooterInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    QStringList choiceTexts() override;
    int chosenRow() override;
    QString chosenValue() override { return obtainReasons(); }
    void viewDidLoad() override;

private:
    QList<std::pair<QString, QString>> m_reasons;
    std::optional<IndexPath> m_selectedIndexPath;
};
