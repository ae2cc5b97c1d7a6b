#pragma once

#include "core/model/MVTModelDelegate.h"
#include "platform/ui/UIViewController.h"

class MapView;
class StoreMapModel;

// What both store maps share: the store record they own and show, the alert for a store
// without a place, and a page laid out again whenever its size changes.
class StoreMapScreen : public UIViewController, public MVTModelDelegate
{
    Q_OBJECT
public:
    static const QString kNoCoordinate;

    explicit StoreMapScreen(QObject* parent = nullptr);
    ~StoreMapScreen() override;

    StoreMapModel* model() const { return m_model; }
    // A ready record, owned from now on; it reports to this screen.
    void setModel(StoreMapModel* model);
    void queryError();

protected:
    // The record, made when there is none yet.
    StoreMapModel* ensureModel();
    // The map centred on the store with the spans, the store on it.
    void showStoreOn(MapView* map, double span);
    // Called once the view has loaded and whenever the page changes size.
    virtual void layoutPage() { }
    void viewDidLayoutSubviews() override { layoutPage(); }

private:
    StoreMapModel* m_model = nullptr;
};
