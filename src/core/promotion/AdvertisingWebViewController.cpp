#include "core/promotion/AdvertisingWebViewController.h"

#include "chauffeur/AirportViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/InquireOViewController.h"
#include "platform/ui/UINavigationController.h"
#include "selfdrive_search/InquireIViewController.h"

AdvertisingWebViewController::AdvertisingWebViewController(QObject* parent)
    : WebViewController(parent)
{
}

void AdvertisingWebViewController::viewWillAppear(bool animated)
{
    WebViewController::viewWillAppear(animated);
    ViewControllerExt::setTitle(this, m_webTitle);
}

void AdvertisingWebViewController::launchBusinessWithFlag(int flag)
{
    UIViewController* flow = nullptr;
    switch (flag) {
    case 20:
        flow = new InquireIViewController;
        break;
    case 30:
        flow = new DailyChauffeurListViewController;
        break;
    case 31:
        flow = new AirportViewController(QStringLiteral("AirportViewController"));
        break;
    case 32:
        flow = new UnderAirportViewController;
        break;
    case 33:
        flow = new WeddingViewController;
        break;
    case 40:
        flow = new InquireOViewController;
        break;
    default:
        return;
    }
    // The title comes back when the page is shown again.
    ViewControllerExt::setTitle(this, QString());
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(flow, true);
    else
        delete flow;
}
