#pragma once

#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapRegion.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UISearchBarDelegate.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UITransition.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchListMapModelInterface.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/PinCell.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class MVTLocation;
class QTimer;
class SelfDriveQuotationInfo;
class SelfDriveRequestParam;
class ShopInfo;
class UIControl;
class UILongPressGestureRecognizer;

// "地图模式": the shops of the result list's search as pins on the map, each with its firm and
// cheapest price; the shops within a radius of a chosen point; the user's own position; the
// quotes of a selected shop, one of which opens its car's quotes by company. It works on the
// list's two search models, mirrors the list's states and asks the list for more pages and
// for the real-time search's results, without owning the list or its models.
class SearchListMapModelController : public UIViewController,
                                     public MapViewDelegate,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public UISearchBarDelegate,
                                     public UITextFieldDelegate,
                                     public SearchListMapModelInterface
{
    Q_OBJECT
public:
    // Why the user's position could not be had: the location framework, the HTTP client or
    // anything else, with its code and its text.
    struct Error {
        enum Domain { LocationDomain, HttpDomain, OtherDomain };
        Domain domain = OtherDomain;
        int code = 0;
        QString localizedDescription;
    };

    static const QString kNibName;
    static const QString kTitle;
    static const QString kUserPositionTitle;
    static const QString kCellIdentifier;
    static constexpr int kDefaultRadius = 3000;
    static constexpr double kTipSeconds = 10;
    static constexpr double kRadiusMenuSeconds = 0.15;
    static constexpr double kProgressSlideSeconds = 1.5;
    static constexpr double kSearchBarShift = 44;
    // The quotation panel's height where the view has room for it.
    static constexpr double kQuotationPanelHeight = 260;

    // initWithNibName:bundle: with "SearchListMapModelController".
    explicit SearchListMapModelController(QObject* parent = nullptr);
    // Tells the list it is gone before anything it owns goes.
    ~SearchListMapModelController() override;

    // What the result list hands over, in this order.
    MVTSelfDriveModel* selfDriveModel() const { return m_selfDriveModel; }
    void setSelfDriveModel(MVTSelfDriveModel* model) override { m_selfDriveModel = model; }
    std::shared_ptr<SelfDriveRequestParam> requestParam() const { return m_requestParam; }
    void setRequestParam(const std::shared_ptr<SelfDriveRequestParam>& param) override { m_requestParam = param; }
    MVTSelfDriveModel* inTimeSelfDriveModel() const { return m_inTimeSelfDriveModel; }
    void setInTimeSelfDriveModel(MVTSelfDriveModel* model) override { m_inTimeSelfDriveModel = model; }
    int listStatue() const { return m_listStatue; }
    // Every state: the pins rebuilt, the tip timer, the "more" button and the page counter.
    void setListStatue(int listStatue) override;
    int searchStatue() const { return m_searchStatue; }
    // 1, 2, 3 and 5 give the progress panel its look; any other state is only stored.
    void setSearchStatue(int searchStatue) override;
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) override { m_target = target; }
    void setLoadMoreDataSelector(Selector selector) override { m_loadMoreDataSelector = std::move(selector); }
    void setLoadDataSelector(Selector selector) override { m_loadDataSelector = std::move(selector); }
    void setHoldSelector(HoldSelector selector) override { m_holdSelector = std::move(selector); }

    // What the screen holds, for tests.
    MapView* mapView() const { return m_mapView; }
    QList<std::shared_ptr<ShopInfo>> shopAry() const { return m_shopAry; }
    QList<MapCoordinate> coordinateAry() const { return m_coordinateAry; }
    QList<PinCell*> pinArray() const;
    PinCell* pin() const { return m_pin; }
    PinCell* dingWeiPin() const { return m_dingWeiPin; }
    PinCell* weiZhiPin() const { return m_weiZhiPin; }
    int weifei() const { return m_weifei; }
    MapCoordinate selectWeizhi() const { return m_selectWeizhi; }
    MapCoordinate firstWeizhi() const { return m_firstWeizhi; }
    MVTLocation* location() const { return m_location; }
    QGeoPositionInfo userLocation() const { return m_userLocation; }
    bool isShownNavBar() const { return m_shownNavBar; }
    QList<std::shared_ptr<SelfDriveQuotationInfo>> quotationAry() const { return m_quotationAry; }
    bool isQuotationsViewHidden() const { return m_isQuotationsViewHidden; }
    bool isQuotationsTipsHidden() const { return m_isQuotationsTipsHidden; }
    // The tip timers still to fire.
    QList<QTimer*> tipTimers() const;
    // What the last fitting asked the map for, before the map fitted it to its shape.
    std::optional<MapRegion> askedRegion() const { return m_askedRegion; }

    // Outlets of the interface file.
    UISearchBar* searchBar() const { return m_searchBar; }
    void setSearchBar(UISearchBar* bar) { m_searchBar = bar; }
    UIImageView* searchImag() const { return m_searchImag; }
    void setSearchImag(UIImageView* image) { m_searchImag = image; }
    QWidget* dibuView() const { return m_dibuView; }
    void setDibuView(QWidget* view) { m_dibuView = view; }
    UILabel* mdCountLab() const { return m_mdCountLab; }
    void setMdCountLab(UILabel* label) { m_mdCountLab = label; }
    UIButton* fanweiBtn() const { return m_fanweiBtn; }
    void setFanweiBtn(UIButton* button) { m_fanweiBtn = button; }
    UILabel* fanweiLab() const { return m_fanweiLab; }
    void setFanweiLab(UILabel* label) { m_fanweiLab = label; }
    QWidget* fanweiView() const { return m_fanweiView; }
    void setFanweiView(QWidget* view) { m_fanweiView = view; }
    UIButton* dwBtn() const { return m_dwBtn; }
    void setDwBtn(UIButton* button) { m_dwBtn = button; }
    UIButton* weizhiBtn() const { return m_weizhiBtn; }
    void setWeizhiBtn(UIButton* button) { m_weizhiBtn = button; }
    QWidget* quoInfosView() const { return m_quoInfosView; }
    void setQuoInfosView(QWidget* view) { m_quoInfosView = view; }
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    UILabel* tvHeaderShopNameLbl() const { return m_tvHeaderShopNameLbl; }
    void setTvHeaderShopNameLbl(UILabel* label) { m_tvHeaderShopNameLbl = label; }
    UILabel* tvHeaderCountLbl() const { return m_tvHeaderCountLbl; }
    void setTvHeaderCountLbl(UILabel* label) { m_tvHeaderCountLbl = label; }
    UILabel* totalCountLoadedLbl() const { return m_totalCountLoadedLbl; }
    void setTotalCountLoadedLbl(UILabel* label) { m_totalCountLoadedLbl = label; }
    QWidget* progressContainerView() const { return m_progressContainerView; }
    void setProgressContainerView(QWidget* view) { m_progressContainerView = view; }
    RotatingImageView* progressImgV() const { return m_progressImgV; }
    void setProgressImgV(RotatingImageView* view) { m_progressImgV = view; }
    UILabel* progressTipLabel() const { return m_progressTipLabel; }
    void setProgressTipLabel(UILabel* label) { m_progressTipLabel = label; }
    UIButton* progressRefreshBtn() const { return m_progressRefreshBtn; }
    void setProgressRefreshBtn(UIButton* button) { m_progressRefreshBtn = button; }
    UIButton* progressIndicateBtn() const { return m_progressIndicateBtn; }
    void setProgressIndicateBtn(UIButton* button) { m_progressIndicateBtn = button; }
    UIButton* moreBtn() const { return m_moreBtn; }
    void setMoreBtn(UIButton* button) { m_moreBtn = button; }
    UILabel* moreLab() const { return m_moreLab; }
    void setMoreLab(UILabel* label) { m_moreLab = label; }
    SearchListCell* searchListCell() const { return m_searchListCell; }
    void setSearchListCell(SearchListCell* cell) { m_searchListCell = cell; }

    // The map, its pins and the user's position.
    void initMapView();
    void dingweiLocation();
    void didObtainUserLocationInfo(const QVariantMap& locationInfo);
    // Nothing given: the position failed for no known reason.
    void didReverseGeocodeFailure(const std::optional<Error>& error);
    void longPress();
    void longPressGesture(UILongPressGestureRecognizer* recognizer);
    void refreshMapView();
    void initAnnotation();
    QWidget* pinAnnotationSubViewWithTitle(const QString& title, const QString& subTitle);
    static QPixmap agglutinateImage(const QSizeF& size, int pinType);
    void setMapRegion(const QList<MapCoordinate>& coordinates);
    void setRegion(double latitude, double longitude);
    void distancePoint(const MapRegion& region);

    // The radius menu and its choices.
    void fanwei(UIControl* sender);
    void fwView(bool shown);
    void meters(UIControl* sender);
    void one(UIControl* sender);
    void three(UIControl* sender);
    void six(UIControl* sender);
    void all(UIControl* sender);
    void weiZhi(UIControl* sender);
    void dingWei(UIControl* sender);

    // The place search.
    void showSearchBar();
    void showNavigationBar();
    void resetSearchBarStyle();
    void handleSearchForTerm(const QString& term);
    void didGeocodeAddressSuccess(const QVariantMap& locationInfo);
    void didGeocodeAddressFailure();
    // Sets the value in the dictionary when all three are given.
    static void setObjectValue(const QVariant& value, const QString& key, QVariantMap* dictionary);

    // The panels, the tip, the pages.
    void loadRealTimeData();
    void more(UIControl* sender);
    void displayLoadingMoreBtn();
    void displayLoadedQuoTip();
    void getResults(QTimer* timer);
    void setIsQuotationsTipsHidden(bool hidden);
    void setIsQuotationsViewHidden(bool hidden);
    static UITransition obtainAnimationByType(const QString& type);
    void showQuotationsView(int index);
    void actionClose(UIControl* sender);
    void actionLoadMore();
    void initProgressAnimation();
    void displayProgressViewStarting();
    void displayProgressViewSuccess();
    void displayProgressViewFailure();
    void displayProgressViewFinish();
    void hideProgressView(bool hidden);

    MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation) override;
    void mapViewDidSelectAnnotationView(MapView* mapView, MapAnnotationView* view) override;
    void mapViewDidDeselectAnnotationView(MapView* mapView, MapAnnotationView* view) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    void searchBarSearchButtonClicked(UISearchBar* searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar* searchBar) override;
    bool textFieldShouldReturn(UITextField* textField) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // The radius choices: the radius, then the filter around the chosen or fitted point.
    void chooseRadius(int metres);
    // The five views the search bar pushes down.
    QList<QWidget*> viewsUnderSearchBar() const;
    void setPageCounter();
    void setShopCount(int count);
    PinCell* shopPinOfView(MapAnnotationView* view) const;
    static bool isTallScreen();
    void fitQuotationPanel();

    QPointer<MVTSelfDriveModel> m_selfDriveModel;
    std::shared_ptr<SelfDriveRequestParam> m_requestParam;
    QPointer<MVTSelfDriveModel> m_inTimeSelfDriveModel;
    int m_searchStatue = -1;
    int m_listStatue = -1;
    QPointer<QObject> m_target;
    Selector m_loadDataSelector;
    Selector m_loadMoreDataSelector;
    HoldSelector m_holdSelector;

    QList<std::shared_ptr<ShopInfo>> m_shopAry;
    QList<MapCoordinate> m_coordinateAry;
    QList<PinCell*> m_pinArray;
    QPointer<PinCell> m_pin;
    QPointer<PinCell> m_dingWeiPin;
    QPointer<PinCell> m_weiZhiPin;
    int m_weifei = kDefaultRadius;
    MapCoordinate m_selectWeizhi;
    MapCoordinate m_firstWeizhi;
    MVTLocation* m_location = nullptr;
    QGeoPositionInfo m_userLocation;
    bool m_shownNavBar = true;
    // How much taller the view is than the one its frames were laid out for.
    qreal m_extraHeight = 0;
    QPointer<MapView> m_mapView;
    std::optional<MapRegion> m_askedRegion;

    QList<std::shared_ptr<SelfDriveQuotationInfo>> m_quotationAry;
    bool m_isQuotationsViewHidden = true;
    bool m_isQuotationsTipsHidden = false;

    QPointer<UISearchBar> m_searchBar;
    QPointer<UIImageView> m_searchImag;
    QPointer<QWidget> m_dibuView;
    QPointer<UILabel> m_mdCountLab;
    QPointer<UIButton> m_fanweiBtn;
    QPointer<UILabel> m_fanweiLab;
    QPointer<QWidget> m_fanweiView;
    QPointer<UIButton> m_dwBtn;
    QPointer<UIButton> m_weizhiBtn;
    QPointer<QWidget> m_quoInfosView;
    QPointer<UITableView> m_tableView;
    QPointer<UILabel> m_tvHeaderShopNameLbl;
    QPointer<UILabel> m_tvHeaderCountLbl;
    QPointer<UILabel> m_totalCountLoadedLbl;
    QPointer<QWidget> m_progressContainerView;
    QPointer<RotatingImageView> m_progressImgV;
    QPointer<UILabel> m_progressTipLabel;
    QPointer<UIButton> m_progressRefreshBtn;
    QPointer<UIButton> m_progressIndicateBtn;
    QPointer<UIButton> m_moreBtn;
    QPointer<UILabel> m_moreLab;
    QPointer<SearchListCell> m_searchListCell;
};
