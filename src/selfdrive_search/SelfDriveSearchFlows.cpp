#include "selfdrive_search/SelfDriveSearchFlows.h"

#include "core/flow/FlowRouter.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"

void SelfDriveSearchFlows::registerFlows(FlowRouter& router)
{
    router.registerFlow(FlowRouter::kSelfDriveInquiry, [](const QVariantMap&) { return new InquireIViewController; });
    // The result list makes its map here and hands it its models, states and actions.
    router.registerEntry(QString::fromLatin1(FlowRouter::kResultMap),
        [](const QVariantMap&) { return new SearchListMapModelController; });
    router.registerEntry(QString::fromLatin1(FlowRouter::kCarPictures), [](const QVariantMap& arguments) {
        auto* gallery = new CarPicListViewController;
        gallery->setSid(arguments.value(QStringLiteral("seriesId")).toInt());
        return gallery;
    });
}
