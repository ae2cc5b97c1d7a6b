/*
 * Looks up an order by its number and pushes the detail screen that suits it. gotoVC creates the
 * opener and starts the request; respondFromRequestCode takes the answer and either shows an alert
 * or pushes a screen.
 */
#include "orders/GotoOrderVC.h"

#include "core/app/MVTAppDelegate.h"
#include "core/model/MVTResult.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "orders/models/VadedoOrderDetails.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

#include <QCoreApplication>

namespace
{
constexpr int kGotoOrderVCSelfDriveServiceType = 3;
}

GotoOrderVC::GotoOrderVC(QObject* parent)
    : QObject(parent)
{
}

GotoOrderVC::~GotoOrderVC()
{
    // The model is a child, so it is still alive here; detaching it first keeps a late answer from
    // reaching a half-destroyed opener.
    if (m_detaModel)
        m_detaModel->clearDelegateAndCancel();
}

GotoOrderVC* GotoOrderVC::gotoVC(const QString& sn)
{
    // Parented to the application so an opener still waiting at exit is released.
    auto* opener = new GotoOrderVC(QCoreApplication::instance());
    opener->detailsLoding(sn);
    return opener;
}

void GotoOrderVC::detailsLoding(const QString& sn)
{
    if (!m_detaModel) {
        m_detaModel = new VadedoOrderDetails(this);
        m_detaModel->setDelegate(this);
    }
    m_detaModel->loading(sn);
}

void GotoOrderVC::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    (void)data;
    // Deletion waits for the event loop, so the model can still be read below, and every return
    // path is covered.
    deleteLater();
    if (resultCode != MVTResult::Success) {
        // A failed transfer carries no server text; the user still learns why nothing opened.
        (new UIAlertView(QString(), m_detaModel->failureText(), nullptr, QStringLiteral("好")))->show();
        return;
    }
    auto* application = MVTAppDelegate::delegateFromApplication();
    UINavigationController* navigation = application ? application->navigationController() : nullptr;
    if (!navigation)
        return;
    OrderDetailsScreen* screen = nullptr;
    // Type 3 opens Top1OrderDetallsController; any other value opens
    // VadedoOrderDetailsViewController.
    if (m_detaModel->otpInt() == kGotoOrderVCSelfDriveServiceType)
        screen = new Top1OrderDetallsController;
    else
        screen = new VadedoOrderDetailsViewController;
    // The number is set before the push, so the screen has it when it appears.
    screen->setSn(m_detaModel->snStr());
    navigation->pushViewController(screen, true);
}
