#pragma once

#include "places/maps/MapRoutesView.h"
#include "places/maps/googleMapTableView.h"
#include "places/models/GoogleMapModel.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>

// The route from a start to a store on the system map, fetched from the Google directions
// service while a loading veil shows, and shown as the drawn route or as the list of its
// steps, switched in the navigation bar.
class MapviewRoutesView : public UIViewController, public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static const QString kIndicatorText;

    explicit MapviewRoutesView(QObject* parent = nullptr);
    ~MapviewRoutesView() override;

    QString retQuery() const { return m_retQuery; }
    void setRetQuery(const QString& query) { m_retQuery = query; }
    QString retTitle() const { return m_retTitle; }
    void setRetTitle(const QString& title) { m_retTitle = title; }
    double userLatitude() const { return m_userLatitude; }
    void setUserLatitude(double latitude) { m_userLatitude = latitude; }
    double userLongitude() const { return m_userLongitude; }
    void setUserLongitude(double longitude) { m_userLongitude = longitude; }
    double retLatitude() const { return m_retLatitude; }
    void setRetLatitude(double latitude) { m_retLatitude = latitude; }
    double retLongitude() const { return m_retLongitude; }
    void setRetLongitude(double longitude) { m_retLongitude = longitude; }
    // Without a known point the directions are asked to the address (retQuery) and the
    // destination is taken from the route's last step.
    bool retCoordinateKnown() const { return m_retCoordinateKnown; }
    void setRetCoordinateKnown(bool known) { m_retCoordinateKnown = known; }

    MapRoutesView* mapRoutes() const { return m_mapRoutes; }
    googleMapTableView* mapTable() const { return m_mapTable; }
    GoogleMapModel* googleModel() const { return m_googleModel; }
    UISegmentedControl* segmentedControl() const { return m_segment; }

    // Asks for the directions between the two points.
    void googleMapM();
    void didMapRsuccess();
    void didMapRfail();
    void addMapview();
    void segmentAction(UISegmentedControl* sender);

    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_retQuery;
    QString m_retTitle;
    QPointer<MapRoutesView> m_mapRoutes;
    QPointer<googleMapTableView> m_mapTable;
    GoogleMapModel* m_googleModel = nullptr;
    double m_userLatitude = 0;
    double m_retLatitude = 0;
    double m_userLongitude = 0;
    double m_retLongitude = 0;
    bool m_retCoordinateKnown = true;
    QPointer<UISegmentedControl> m_segment;
};
