#pragma once

#include "core/model/MVTModelDelegate.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "places/models/MVTRegionModel.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UISearchBarDelegate.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class UIButton;
class UILabel;
class UITableViewCell;

// The screen on which the user picks one place of a region list: a table of a hot section
// and the letters, a strip of letter buttons that jump to a section and follow the
// scrolling, and a search field that filters the rows. The choice goes back through the
// delegate and the screen closes. The domestic city picker and the overseas pickers are
// subclasses; the operations they replace are virtual.
class RegionViewController : public UIViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UISearchBarDelegate,
                             public MVTModelDelegate
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 0;
    static constexpr double kDomesticRowHeight = 44;
    static constexpr double kHeaderHeight = 24.5;

    // initWithRegionType:relativeRegionId:sleReturnCountry:sleReturnPiont: an overseas picker.
    RegionViewController(int regionType, const QString& relativeRegionId, const QString& sleReturnCountry,
        const QString& sleReturnPiont, QObject* parent = nullptr);
    // initWithRegionType:cityType:cityId: a domestic picker.
    RegionViewController(int regionType, const QString& cityType, const QString& cityId, QObject* parent = nullptr);
    // initWithRegionType: a domestic picker without service code and city.
    explicit RegionViewController(int regionType, QObject* parent = nullptr);
    ~RegionViewController() override;

    // mergeRegion:another: a city with its district, for the chauffeur forms.
    static QString mergeRegion(const QString& first, const QString& another);

    bool isShownNavBar() const { return m_shownNavBar; }
    void setShownNavBar(bool shown) { m_shownNavBar = shown; }
    int inOrOutLand() const { return m_inOrOutLand; }
    int currentTag() const { return m_currentTag; }
    QString searchBarPlaceHolder() const { return m_searchBarPlaceHolder; }
    void setSearchBarPlaceHolder(const QString& text) { m_searchBarPlaceHolder = text; }
    QString relativeRegionId() const { return m_relativeRegionId; }
    QString sleReturnCountryId() const { return m_sleReturnCountryId; }
    QString sleReturnPiontId() const { return m_sleReturnPiontId; }
    QString cityTp() const { return m_cityTp; }
    QString selectedRegionId() const { return m_selectedRegionId; }
    void setSelectedRegionId(const QString& regionId) { m_selectedRegionId = regionId; }
    std::optional<IndexPath> selectedPath() const { return m_selectedPath; }
    int regionType() const { return m_regionType; }
    MVTRegionModel* regionModel() const { return m_regionModel; }
    MVTRegionModel* regionModel2() const { return m_regionModel2.get(); }
    MVTRegionSelectorDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MVTRegionSelectorDelegate* delegate) { m_delegate = delegate; }
    UISearchBar* searchBar() const { return m_searchBar; }
    UITableView* tableView() const { return m_tableView; }
    // The strip of letter buttons; each button's tag is its section's position plus one.
    UIScrollView* indexScroller() const { return m_indexScroller; }
    UIButton* indexButtonForTag(int tag) const;

    virtual void showNavigationBar() { }
    virtual void showSearchBar() { }
    virtual void hightlightButtonForTag(int tag);
    virtual void resetButton();
    virtual void resetSearchBarStyle();
    virtual void back2PreView();
    virtual void loadOutLandData();
    virtual void loadInLandData();
    // A letter button's action.
    void actionScroll2RegionGroup(UIButton* button);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    void searchBarTextDidBeginEditing(UISearchBar* searchBar) override;
    void searchBarTextDidChange(UISearchBar* searchBar, const QString& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar* searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    // Fills the outlets of the interface file.
    void setInterfaceViews(UISearchBar* searchBar, UITableView* tableView, UIScrollView* indexScroller);

protected:
    // For subclasses with an interface file of their own.
    RegionViewController(const QString& nibName, int regionType, const QString& relativeRegionId,
        const QString& sleReturnCountry, const QString& sleReturnPiont, int inOrOutLand, const QString& cityTp,
        QObject* parent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override { layoutInterfaceViews(); }
    // Keeps the search bar, the strip and the table fitted to the screen's size.
    virtual void layoutInterfaceViews();

    // The section header: the name on grey, in a font of this size.
    QWidget* headerViewWithTitle(const QString& title, double fontSize) const;
    // A cell of the rows' style, reused under the identifier.
    UITableViewCell* regionCell(UITableView* tableView, const QString& identifier) const;
    // The region at a row of the shown list.
    std::optional<Region> regionAtIndexPath(const IndexPath& indexPath) const;
    void scrollTableTo(UITableView* tableView, qreal top);
    // Brings the row to the top, under its section's floating header.
    void scrollRowToTop(UITableView* tableView, const IndexPath& indexPath);
    // The model holds a parsed list (a section count of none before one arrived).
    static bool holdsList(const MVTRegionModel* model);

private:
    void buildIndexButtons();
    static void paintIndexButton(UIButton* button, bool highlighted);
    void filterWithTerm(const QString& term);
    void restoreFullList();
    void markHeldRegion();
    void stopLoadingIndicator();

    double textHeight(const QString& text, double fontSize, bool wrapByWord) const;

    bool m_shownNavBar = false;
    int m_inOrOutLand = RegionSideOutLand;
    int m_currentTag = 0;
    QString m_searchBarPlaceHolder;
    QString m_relativeRegionId;
    QString m_sleReturnCountryId;
    QString m_sleReturnPiontId;
    QString m_cityTp;
    QString m_selectedRegionId;
    std::optional<IndexPath> m_selectedPath;
    int m_regionType = 0;
    QPointer<MVTRegionModel> m_regionModel;
    std::unique_ptr<MVTRegionModel> m_regionModel2;
    WeakRef<MVTRegionSelectorDelegate> m_delegate;
    QPointer<UISearchBar> m_searchBar;
    QPointer<UITableView> m_tableView;
    QPointer<UIScrollView> m_indexScroller;
    QPointer<UILabel> m_measure;
};
