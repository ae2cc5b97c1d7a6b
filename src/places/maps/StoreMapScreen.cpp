/*
 * Manages the one store record of a map screen: setModel adopts it as child and delegate source,
 * ensureModel makes it on demand, and showStoreOn uses it as both the map's centre and its
 * annotation.
 */
#include "places/maps/StoreMapScreen.h"

#include "core/ui/ViewControllerExt.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapView.h"

#include <QEvent>

const QString StoreMapScreen::kNoCoordinate = QStringLiteral("抱歉，门店坐标有误。");

StoreMapScreen::StoreMapScreen(QObject* parent)
    : UIViewController(parent)
{
}

StoreMapScreen::~StoreMapScreen()
{
    // Child objects are destroyed only after this destructor body, so the record is first stopped
    // from reporting to a half-destroyed screen.
    if (m_model)
        m_model->clearDelegateAndCancel();
}

void StoreMapScreen::setModel(StoreMapModel* model)
{
    // Without this return, setting the same record again would schedule the deletion of the record
    // being kept.
    if (model == m_model)
        return;
    if (m_model) {
        // deleteLater leaves the old record alive until the event loop runs, so it is cut off at
        // once.
        m_model->clearDelegateAndCancel();
        m_model->deleteLater();
    }
    m_model = model;
    if (model) {
        model->setParent(this);
        model->setDelegate(this);
    }
}

StoreMapModel* StoreMapScreen::ensureModel()
{
    if (!m_model)
        setModel(new StoreMapModel);
    return m_model;
}

void StoreMapScreen::queryError()
{
    ViewControllerExt::alertTitle(this, QString(), kNoCoordinate);
}

void StoreMapScreen::showStoreOn(MapView* map, double span)
{
    if (!map || !m_model)
        return;
    map->setRegion(MapRegion{m_model->coordinate(), span, span}, false);
    map->addAnnotation(m_model);
}
