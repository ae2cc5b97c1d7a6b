/*
 * Fetches a route and shows it as two pages of equal size, a map and a step list, with one visible
 * at a time. viewDidLoad() sets up the bar and calls googleMapM(), which starts the request under
 * the shared veil. Success leads through didMapRsuccess() to addMapview(), where both pages are
 * built on the same model; failure shows an alert whose button leaves the screen. Until the reply
 * comes there are no pages, so the code that touches them checks for null.
 */
#include "places/maps/MapviewRoutesView.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationItem.h"

#include <QCoreApplication>
#include <QEvent>

const QString MapviewRoutesView::kIndicatorText = QStringLiteral("正在查询路线，请稍候...");

MapviewRoutesView::MapviewRoutesView(QObject* parent)
    : UIViewController(parent)
{
}

MapviewRoutesView::~MapviewRoutesView()
{
    // A reply still on its way has no screen to reach.
    if (m_googleModel) {
        // The callbacks capture this object, and the model, being its child, outlives this
        // destructor body. They are cut off before the request is cancelled.
        m_googleModel->setTarget(nullptr);
        m_googleModel->cancel();
        // The veil is shared by all screens, so it is stopped only while it lies on this screen's
        // view.
        if (IndicatorView::sharedIndicatorView()->parentWidget() == viewIfLoaded())
            IndicatorView::stopShared();
    }
}

void MapviewRoutesView::viewDidLoad()
{
    // Lets eventFilter() see the view's resizes and pass the new size to the pages.
    view()->installEventFilter(this);
    ViewControllerExt::navBackButtonWithTitle(this, QStringLiteral("返回"));
    const QStringList items{QCoreApplication::translate("MapviewRoutesView", "地图线路"),
        QCoreApplication::translate("MapviewRoutesView", "行程说明")};
    m_segment = new UISegmentedControl(items);
    m_segment->setGeometry(95, 20, 160, 30);
    m_segment->setSegmentedControlStyle(UISegmentedControl::StyleBar);
    m_segment->setSelectedSegmentIndex(0);
    m_segment->addTarget(
        this, [this](UIControl* sender) { segmentAction(qobject_cast<UISegmentedControl*>(sender)); },
        UIControl::ValueChanged);
    navigationItem()->setTitleView(m_segment);
    googleMapM();
}

void MapviewRoutesView::googleMapM()
{
    // Latitude comes first, with six decimals: 31.2304 and 121.4737 become "31.230400,121.473700".
    const QString origin = QString::asprintf("%f,%f", m_userLatitude, m_userLongitude);
    // A store the geocoder could not place is still a place the directions service may know by
    // its address; "0,0" is nowhere near it.
    const QString destination
        = m_retCoordinateKnown ? QString::asprintf("%f,%f", m_retLatitude, m_retLongitude) : m_retQuery;
    if (!m_googleModel)
        m_googleModel = new GoogleMapModel(this);
    // Target, callbacks and veil are in place before the request starts, so even an immediate
    // reply finds them ready.
    m_googleModel->setTarget(this);
    m_googleModel->setDidMapRsuccess([this] { didMapRsuccess(); });
    m_googleModel->setDidMapRfail([this] { didMapRfail(); });
    // Fetched while the veil shows, not with the screen frozen; the pages come with the reply.
    IndicatorView::startSharedInView(view(), kIndicatorText);
    // Despite its name, this call takes both ends of the route and starts the fetch.
    m_googleModel->latitude(origin, destination);
}

void MapviewRoutesView::didMapRsuccess()
{
    IndicatorView::stopShared();
    // Runs before addMapview(), which copies the coordinates into the map page. With no steps in
    // the reply the flag stays false and the coordinates keep the values they had.
    if (!m_retCoordinateKnown && m_googleModel && !m_googleModel->alldataArray().isEmpty()) {
        const QVariantList last = m_googleModel->alldataArray().constLast();
        m_retLatitude = last.value(GoogleMapModel::StepEndLatitude).toDouble();
        m_retLongitude = last.value(GoogleMapModel::StepEndLongitude).toDouble();
        m_retCoordinateKnown = true;
    }
    addMapview();
}

void MapviewRoutesView::didMapRfail()
{
    IndicatorView::stopShared();
    auto* alert = new UIAlertView(
        QStringLiteral("获取不到路线"), QStringLiteral("请检测您所查的坐标是否正确"), this, QStringLiteral("好"));
    alert->show();
}

void MapviewRoutesView::alertViewClickedButtonAtIndex(UIAlertView*, int)
{
    // The button index is ignored: without a route there is nothing to stay for.
    ViewControllerExt::pop(this);
}

void MapviewRoutesView::addMapview()
{
    QWidget* page = view();
    auto* routes = new MapRoutesView(page);
    routes->setGeometry(page->rect());
    routes->setUserLatitude(m_userLatitude);
    routes->setUserLongitude(m_userLongitude);
    routes->setRetLatitude(m_retLatitude);
    routes->setRetLongitude(m_retLongitude);
    routes->setRetTitle(m_retTitle);
    routes->setRetQuery(m_retQuery);
    routes->setGoogleModel(m_googleModel);
    // Reads the fields set above, so it has to follow the setters.
    routes->addMapRoutesView();
    routes->show();
    m_mapRoutes = routes;

    auto* table = new googleMapTableView(page);
    table->setGeometry(page->rect());
    table->setGoogleModel(m_googleModel);
    table->addMapTableView();
    table->hide();
    m_mapTable = table;
    // The user may have switched to the list during the fetch, when there was no page to show;
    // that choice is applied now.
    if (m_segment && m_segment->selectedSegmentIndex() > 0)
        segmentAction(m_segment);
}

void MapviewRoutesView::segmentAction(UISegmentedControl* sender)
{
    // Segment 0 is the map and any other the list; a null sender counts as the map.
    const bool list = sender && sender->selectedSegmentIndex() != 0;
    // Each page keeps its state while the other one shows.
    if (m_mapRoutes)
        m_mapRoutes->setVisible(!list);
    if (m_mapTable)
        m_mapTable->setVisible(list);
}

bool MapviewRoutesView::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        for (QWidget* pageView :
            {static_cast<QWidget*>(m_mapRoutes.data()), static_cast<QWidget*>(m_mapTable.data())}) {
            if (pageView)
                pageView->setGeometry(view()->rect());
        }
    }
    // The resize is only observed here; the base class still decides whether the event is
    // consumed.
    return UIViewController::eventFilter(watched, event);
}
