#pragma once

#include "places/maps/MapTableView.h"
#include "places/maps/StoreMapScreen.h"
#include "places/maps/StoreMapTableView.h"
#include "places/models/RouteAnnotation.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapPointAnnotation.h"
#include "platform/map/models/MapPolyline.h"
#include "platform/map/models/MapRouteResult.h"
#include "platform/map/models/MapSearchDelegate.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class MapSearch;
class StoreMapModel;

// One rental store on the map kit's map with the user's position: routes to or from it by
// bus, by car or on foot, drawn and listed step by step, and places of five kinds around the
// store or the user, paged through in a list, one of which can be put on the map and routed to.
class StoreMapController : public StoreMapScreen, public MapViewDelegate, public MapSearchDelegate
{
    Q_OBJECT
public:
    static const QString kCurrentPosition;
    static const QString kBusTitle;
    static const QString kCarTitle;
    static const QString kWalkTitle;
    static const QString kIndicatorText;
    static const QString kNoPositionYet;
    static const QString kNoMorePlaces;

    explicit StoreMapController(QObject* parent = nullptr);
    ~StoreMapController() override;

    // setQueryString:withStoreName:withX:withY:withStore: - x is the longitude, y the latitude;
    // texts that are empty, unreadable or 0, 0 leave the store without a coordinate.
    void setQueryString(
        const QString& address, const QString& storeName, const QString& x, const QString& y, const QString& city);

    // Outlets of the interface file.
    UITextField* startAddrText() const { return m_startAddrText; }
    void setStartAddrText(UITextField* field) { m_startAddrText = field; }
    QWidget* daoHanView() const { return m_daoHanView; }
    void setDaoHanView(QWidget* view) { m_daoHanView = view; }
    UIButton* daoHangBtn() const { return m_daoHangBtn; }
    void setDaoHangBtn(UIButton* button) { m_daoHangBtn = button; }
    UILabel* endAddr() const { return m_endAddr; }
    void setEndAddr(UILabel* label) { m_endAddr = label; }
    QWidget* goWerView() const { return m_goWerView; }
    void setGoWerView(QWidget* view) { m_goWerView = view; }
    QWidget* fujinView() const { return m_fujinView; }
    void setFujinView(QWidget* view) { m_fujinView = view; }
    UILabel* metersLab() const { return m_metersLab; }
    void setMetersLab(UILabel* label) { m_metersLab = label; }
    UIButton* addMetersBtn() const { return m_addMetersBtn; }
    void setAddMetersBtn(UIButton* button) { m_addMetersBtn = button; }
    UIButton* minusMetersBtn() const { return m_minusMetersBtn; }
    void setMinusMetersBtn(UIButton* button) { m_minusMetersBtn = button; }

    // What the screen holds, for its owner and tests.
    MapView* mapView() const { return m_mapView; }
    MapSearch* search() const { return m_search; }
    MapTableView* mapTable() const { return m_mapTable; }
    StoreMapTableView* storeMapTable() const { return m_storeMapTable; }
    QStringList pathArray() const { return m_pathArray; }
    QList<RouteAnnotation*> isDrivAndWalkitemAry() const;
    QStringList indexAry() const { return m_indexAry; }
    QList<MapPolyline*> aryPolyline() const;
    const MapRouteResult& busResult() const { return m_busResult; }
    QString imageName() const { return m_imageName; }
    QString textN() const { return m_textN; }
    int distance() const { return m_distance; }
    QString topTitle() const { return m_topTitle; }
    bool isStoteCome() const { return m_isStoteCome; }
    MapPointAnnotation* itemPoint() const { return m_itemPoint; }
    MapUserLocation* ul() const { return m_ul; }
    MapCoordinate startPt() const { return m_startPt; }
    MapCoordinate endPt() const { return m_endPt; }

    void start();
    void showAlert(const QString& message);
    void showRegionAndAddAnnotation();
    void geocodeAddr(const QString& address);
    // distanceRegion:distanceRegionEnd:
    void distanceRegion(const MapCoordinate& start, const MapCoordinate& end);
    void routeList();
    void onClickTable(const IndexPath& indexPath);
    // InPolyline:index:array: - shows the bus plan listed at the row.
    void InPolyline(const MapRouteResult& result, int row, const QStringList& indexes);
    void onDrivAndWalkitemAry(int row);
    void enableNavRightButton();
    void disableNavRightButton();
    // The full path of a file in the map kit's resource bundle, or nothing.
    static QString getMyBundlePath1(const QString& name);

    // The route panel.
    void onClickDaoHan(QObject* sender);
    void onStartBtn();
    void onClickBusSearch();
    void onClickDriveSearch();
    void onClickWalkSearch();
    void onClose();
    void onEndEditing();

    // Places nearby.
    void onDingweiBtn();
    void onZhongdian();
    void onfujin();
    void clossView();
    void addMeters();
    void minusMeters();
    void lowerLimit();
    void onClickBank();
    void onClickStation();
    void onClickHotel();
    void onClickKTV();
    void onClickRestaurant();
    void selectorSearch(const QString& pageIndex);
    void selectorPoiInfo(const MapPoi& place);
    void showRostView();

    MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation) override;
    void mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>& views) override;
    MapOverlayView* mapViewViewForOverlay(MapView* mapView, MapOverlay* overlay) override;
    void mapViewDidUpdateUserLocation(MapView* mapView, MapUserLocation* userLocation) override;
    void mapViewAnnotationViewCalloutAccessoryControlTapped(
        MapView* mapView, MapAnnotationView* view, UIControl* control) override;

    void onGetTransitRouteResult(MapSearch* search, const MapRouteResult& result, int error) override;
    void onGetDrivingRouteResult(MapSearch* search, const MapRouteResult& result, int error) override;
    void onGetWalkingRouteResult(MapSearch* search, const MapRouteResult& result, int error) override;
    void onGetAddrResult(MapSearch* search, const MapAddrInfo& result, int error) override;
    void onGetPoiResult(MapSearch* search, const QList<MapPoiResult>& poiResultList, int type, int error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void layoutPage() override;

private:
    enum class RouteKind { Bus, Car, Walk };

    void searchRoute(RouteKind kind);
    void searchNearby(const QString& keyword);
    // The route failure table; false when the code is not 0.
    bool routeFailed(int error);
    void drivingOrWalkingResult(const MapRouteResult& result, int error);
    RouteAnnotation* makeAnnotation(int type, const MapCoordinate& at, const QString& title);
    void clearRoute(bool bus);
    void removeEverything();
    int radius() const;
    bool hasStoreCoordinate() const;
    void setStartPoint(const MapCoordinate& point);

    bool m_isStoteCome = false;
    QPointer<MapView> m_mapView;
    QPointer<UITextField> m_startAddrText;
    MapSearch* m_search = nullptr;
    QPointer<QWidget> m_daoHanView;
    QStringList m_pathArray;
    QList<QPointer<RouteAnnotation>> m_isDrivAndWalkitemAry;
    // The annotation each listed row of a driving or walking route stands for.
    QList<QPointer<RouteAnnotation>> m_rowAnnotations;
    QStringList m_indexAry;
    QString m_imageName;
    QString m_textN;
    QPointer<UIButton> m_daoHangBtn;
    QPointer<MapTableView> m_mapTable;
    QPointer<UILabel> m_endAddr;
    QPointer<QWidget> m_goWerView;
    QPointer<MapUserLocation> m_ul;
    int m_distance = 0;
    MapRouteResult m_busResult;
    QList<QPointer<MapPolyline>> m_aryPolyline;
    QPointer<QWidget> m_fujinView;
    QString m_topTitle;
    QPointer<StoreMapTableView> m_storeMapTable;
    QPointer<MapPointAnnotation> m_itemPoint;
    QPointer<UILabel> m_metersLab;
    QPointer<UIButton> m_addMetersBtn;
    QPointer<UIButton> m_minusMetersBtn;
    MapCoordinate m_endPt;
    MapCoordinate m_startPt;

    // The markers of the bus plan shown and the line of the driving or walking route.
    QList<QPointer<RouteAnnotation>> m_planAnnotations;
    QPointer<MapPolyline> m_routeLine;
    // A typed start's geocoding still counts: nothing has set the start since it was sent.
    bool m_geocodePending = false;
};
