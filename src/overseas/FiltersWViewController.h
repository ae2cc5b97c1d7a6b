#pragma once

#include "overseas/FiltersWHeader.h"
#include "overseas/models/FiltersWList.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

#include <functional>

class FilterItem;

// "筛选条件" of the car list: one section per filter item, its options as rows with a check
// mark on the chosen one, shown while the item's header is ticked. Reset returns every item
// to its default option; confirm hands the selection to the list. Whenever the screen goes,
// the list with the choices is written for the next visit.
class FiltersWViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    using Selector = std::function<void(const QVariant& set)>;
    enum ButtonTag { ResetTag = 1, ConfirmTag = 2 };
    static QString cellIdentifier() { return QStringLiteral("DefaultCell"); }
    static constexpr double kRowHeight = 44;

    explicit FiltersWViewController(QObject* parent = nullptr);
    ~FiltersWViewController() override;

    FiltersWList::Items workData() const { return m_workData; }
    // Section to the row of its check mark.
    QMap<int, IndexPath> selectedDict() const { return m_selectedDict; }
    QObject* owner() const { return m_owner; }

    // Outlets.
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    FiltersWHeader* headerView() const { return m_headerView; }
    void setHeaderView(FiltersWHeader* header) { m_headerView = header; }

    // Where the selection goes on confirm.
    void addResultTarget(QObject* owner, Selector selector);
    // The bottom buttons, by their tags.
    void buttonAction(UIButton* sender);
    // A header shows or hides its item's options.
    void statusChanged(FilterItem* item);
    void getData();
    void reSetData();
    void saveHistory();

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    FilterItem* itemAt(int section) const;

    FiltersWList::Items m_workData;
    QMap<int, IndexPath> m_selectedDict;
    QPointer<QObject> m_owner;
    Selector m_sel;
    QPointer<UITableView> m_tableView;
    QPointer<FiltersWHeader> m_headerView;
};
