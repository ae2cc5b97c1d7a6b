#include "selfdrive_search/SelfDriveSearchFlows.h"

#include "core/flow/FlowRouter.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"

void SelfDriveSearchFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(FlowRouter::kSelfDriveInquiry, [](const QVariantMap&) { return new InquireIViewController; });
    // The result list makes its map here and hands it its models, states and actions.
    router.registerEntry(QString::fromLatin1(FlowRouter::kResultMap),
        [](const QVariantMap&) { return new SearchListMapModelController; });
    // The result list opens a car's quotes by company with the car and the search's conditions.
    router.registerEntry(QLatin1String(FlowRouter::kSelfDriveQuotes), [](const QVariantMap& arguments) {
        auto* screen = new PriceViewController;
        screen->setSelfDriveInfo(
            arguments.value(QStringLiteral("selfDriveInfo")).value<std::shared_ptr<SelfDriveInfo>>());
        screen->setRequestParam(
            arguments.value(QStringLiteral("requestParam")).value<std::shared_ptr<SelfDriveRequestParam>>());
        return screen;
    });
    router.registerEntry(QString::fromLatin1(FlowRouter::kCarPictures), [](const QVariantMap& arguments) {
        auto* gallery = new CarPicListViewController;
        gallery->setSid(arguments.value(QStringLiteral("seriesId")).toInt());
        return gallery;
    });
}
