#pragma once

#include "core/ui/BaseTableViewController.h"

class PromptDialogManager;
class SharedPreference;
class UISwitch;

// The three switches of the main preference store: push messages, keeping the search
// filters and the optional prompts.
class PreferenceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit PreferenceViewController(UITableView::Style style = UITableView::StylePlain, QObject* parent = nullptr);
    // The store reaches its file when the screen goes away.
    ~PreferenceViewController() override;

    SharedPreference* pref() const { return m_pref; }
    PromptDialogManager* promptManager() const { return m_promptManager; }

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    // The switch of the row named by its tag changed.
    void switchChanged(UISwitch* sender);

protected:
    void viewDidLoad() override;

private:
    SharedPreference* m_pref = nullptr;
    PromptDialogManager* m_promptManager = nullptr;
};
