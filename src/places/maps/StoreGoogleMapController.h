#pragma once

#include "core/location/MVTLocation.h"
#include "places/maps/StoreMapScreen.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"

#include <QPointer>

// One store on the system map, its coordinate found from its address by the Google geocoding
// service; "怎么去?" asks for a start (the user's position when left empty) and opens the
// route screen from there to the store.
class StoreGoogleMapController : public StoreMapScreen, public MapViewDelegate, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static const QString kIndicatorText;

    explicit StoreGoogleMapController(QObject* parent = nullptr);
    ~StoreGoogleMapController() override;

    // setQueryString:withStoreName:
    void setQueryString(const QString& address, const QString& storeName);

    MapView* map() const { return m_map; }
    UITextField* startTextField() const { return m_startTextField; }
    UIAlertView* routeAlert() const { return m_showAlert; }
    UIButton* routeButton() const { return m_routeButton; }
    MVTLocation* location() const { return m_location; }

    void start();
    void showAl();
    void showRegionAndAddAnnotation();
    // The route button.
    void Btn();
    void didGeocodeAddressSuccess(const QVariantMap* locationInfo);
    void didGeocodeAddressFailure(const QString& error);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>& views) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void layoutPage() override;

private:
    QPointer<MapView> m_map;
    QPointer<UITextField> m_startTextField;
    MVTLocation* m_location = nullptr;
    QPointer<UIAlertView> m_showAlert;
    QPointer<UIButton> m_routeButton;
};
