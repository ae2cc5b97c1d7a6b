/*
 * Declares the list of found places, which knows nothing of the map search itself and reaches its
 * owner only through two stored functions. The owner sets the title, target, actions and first
 * page before the view loads, then answers each search action with setSearch or stopLoding.
 * m_reloading and m_index, compared with the first page's pageNum, decide whether a pull may ask
 * for more.
 */
#pragma once

#include "core/ui/RefreshTableHeaderDelegate.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "platform/map/models/MapPoiResult.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

#include <functional>

// The places found near the store map's centre, one page after another: a pull past the last
// row asks the store map for the next page, a chosen row goes back to the map with its place.
class StoreMapTableView : public UIViewController,
                          public UITableViewDataSource,
                          public UITableViewDelegate,
                          public RefreshTableHeaderDelegate
{
    Q_OBJECT
public:
    using SearchAction = std::function<void(const QString& pageIndex)>;
    using PoiAction = std::function<void(const MapPoi& place)>;

    static constexpr double kRowHeight = 66;
    // Height of the strip below the last row where the pull footer sits.
    static constexpr double kFooterHeight = 65;

    explicit StoreMapTableView(QObject* parent = nullptr);
    ~StoreMapTableView() override;

    // The first page.
    void setResult(const MapPoiResult& page);
    // Compared with the pageNum given to setResult: once the index reaches it, the footer is
    // removed and pulls are refused.
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    QString topTitle() const { return m_topTitle; }
    // Read once in viewDidLoad, so a title set later does not reach the navigation bar.
    void setTopTitle(const QString& title) { m_topTitle = title; }
    // The target is never called itself; it guards the two actions, which are skipped once it has
    // been destroyed. It should be the object that the actions capture.
    void setTarget(QObject* target) { m_target = target; }
    // Receives m_index as decimal text, for example "1", not the number of the page wanted after
    // it.
    void setSelectorSearch(SearchAction action) { m_selectorSearch = std::move(action); }
    // Runs after this screen has been told to pop, so it should not rely on the list still being
    // there.
    void setSelectorPoiInfo(PoiAction action) { m_selectorPoiInfo = std::move(action); }
    // A further page.
    void setSearch(const MapPoiResult& page);
    // No further page came.
    void stopLoding();

    bool isReloading() const { return m_reloading; }
    const MapPoiResult& planResult() const { return m_planResult; }
    const QList<MapPoi>& allPlanResult() const { return m_allPlanResult; }
    UITableView* tableView() const { return m_tableView; }
    // Called while the interface file is built, before viewDidLoad, which skips all wiring of the
    // list if no table was set.
    void setTableView(UITableView* table) { m_tableView = table; }
    RefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;
    // Returns true only when the pull was accepted and the loading state has begun.
    bool refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView* view) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    // True from an accepted pull until the next refresh() with a table present.
    bool m_reloading = false;
    QString m_topTitle;
    // The first page only; its pageNum stays the limit for all later paging.
    MapPoiResult m_planResult;
    QPointer<UITableView> m_tableView;
    QPointer<RefreshTableHeaderView> m_refreshHeaderView;
    // Sent with the next search, replaced by the pageIndex of each further page and raised by one
    // when none came.
    int m_index = 0;
    // The places of all pages in order of arrival, one section each; entries are only added, so
    // the index of a shown section stays valid.
    QList<MapPoi> m_allPlanResult;
    // A QPointer, so it turns null by itself when the target is destroyed.
    QPointer<QObject> m_target;
    SearchAction m_selectorSearch;
    PoiAction m_selectorPoiInfo;
};
