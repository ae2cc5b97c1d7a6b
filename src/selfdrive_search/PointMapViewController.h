#pragma once

#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/models/MapCoordinate.h"
#include "platform/map/models/MapRegion.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITransition.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/models/PinCell.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class UIControl;

// "取车门店" or "还车门店": the stores of one rental firm as pins on the map and as rows of a
// list that folds away below it. The select button of a row or the button in a pin's
// callout chooses a store; the very record of the caller's list goes back to the caller's
// action, and the picker closes itself.
class PointMapViewController : public UIViewController,
                               public MapViewDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate
{
    Q_OBJECT
public:
    using ChooseSelector = std::function<void(const std::shared_ptr<ShopInfo>& store)>;

    static const QString kNibName;
    static const QString kCellIdentifier;
    static const QString kIndicatorText;
    static constexpr double kRowHeight = 80;
    static constexpr double kPanelSeconds = 0.3;
    static constexpr double kStoreSpan = 0.03;

    explicit PointMapViewController(QObject* parent = nullptr);
    ~PointMapViewController() override;

    // What the caller sets before the push.
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setDidChooseStoreSelector(ChooseSelector selector) { m_didChooseStoreSelector = std::move(selector); }
    double storeLatitude() const { return m_storeLatitude; }
    void setStoreLatitude(double latitude) { m_storeLatitude = latitude; }
    double storeLongitude() const { return m_storeLongitude; }
    void setStoreLongitude(double longitude) { m_storeLongitude = longitude; }
    QList<std::shared_ptr<ShopInfo>> allCoordinateArr() const { return m_allCoordinateArr; }
    void setAllCoordinateArr(const QList<std::shared_ptr<ShopInfo>>& stores) { m_allCoordinateArr = stores; }
    // YES for the pick-up store, NO for the return store.
    bool isRet() const { return m_isRet; }
    void setIsRet(bool isRet) { m_isRet = isRet; }

    // What the screen holds, for tests.
    MapView* mapView() const { return m_mapView; }
    QList<MapCoordinate> coordinateArray() const { return m_coordinateArray; }
    QList<PinCell*> pinArray() const { return m_pinArray; }
    std::shared_ptr<ShopInfo> store() const { return m_store; }
    PinCell* pin() const { return m_pin; }
    std::optional<MapRegion> askedRegion() const { return m_askedRegion; }

    // Outlets of the interface file.
    QWidget* quoInfosView() const { return m_quoInfosView; }
    void setQuoInfosView(QWidget* view) { m_quoInfosView = view; }
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    UILabel* tvHeaderCountLbl() const { return m_tvHeaderCountLbl; }
    void setTvHeaderCountLbl(UILabel* label) { m_tvHeaderCountLbl = label; }
    UIButton* closeBtn() const { return m_closeBtn; }
    void setCloseBtn(UIButton* button) { m_closeBtn = button; }
    UIImageView* closeImg() const { return m_closeImg; }
    void setCloseImg(UIImageView* image) { m_closeImg = image; }

    // The hand-back: the store at the sender's tag.
    void checkedChange(UIControl* sender);
    void refreshMapView();
    void initAnnotation(const QList<std::shared_ptr<ShopInfo>>& stores);
    // setLatitude:setLongitude: the arguments are not used: the region fits every store.
    void setLatitude(double latitude, double longitude);
    // setSeletLatitude:setLongitude:
    void setSeletLatitude(double latitude, double longitude);
    QWidget* pinAnnotationSubViewWithTitle(const QString& title);
    static QPixmap agglutinateImage(const QSizeF& size, int pinType);
    void showQuotationsView();
    static UITransition obtainAnimationByType(const QString& type);
    void actionClose();
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static bool isTallScreen();

    QPointer<QObject> m_target;
    ChooseSelector m_didChooseStoreSelector;
    QList<std::shared_ptr<ShopInfo>> m_allCoordinateArr;
    double m_storeLatitude = 0;
    double m_storeLongitude = 0;
    bool m_isRet = false;
    QList<MapCoordinate> m_coordinateArray;
    QList<PinCell*> m_pinArray;
    std::shared_ptr<ShopInfo> m_store;
    QPointer<PinCell> m_pin;
    QPointer<MapView> m_mapView;
    std::optional<MapRegion> m_askedRegion;

    QPointer<QWidget> m_quoInfosView;
    QPointer<UITableView> m_tableView;
    QPointer<UILabel> m_tvHeaderCountLbl;
    QPointer<UIButton> m_closeBtn;
    QPointer<UIImageView> m_closeImg;
};
