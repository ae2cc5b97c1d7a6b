#pragma once

#include "LoopbackServer.h"
#include "TestSupport.h"

#include "core/ui/IndicatorView.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UINavigationController.h"
#include "selfdrive_search/CarPicListViewController.h"

#include <gtest/gtest.h>

// The quote screens' car pictures button opens the photo gallery of the quote's car series.
namespace SeriesGallery
{

inline const QString kPhotosPath = QStringLiteral("/database/api/series_pic.php");

// The gallery asks the server for its photos, which never come: the tests are about the opening.
inline void serve(LoopbackServer& server)
{
    AppConfig::setOverride(QStringLiteral("host.website"), server.baseUrl());
    server.route(kPhotosPath, LoopbackResponse::hanging());
}

// The gallery is on top of the stack and asked for the photos of the series.
inline void expectOpened(UINavigationController* navigation, const LoopbackServer& server, qint32 seriesId)
{
    auto* gallery = qobject_cast<CarPicListViewController*>(navigation->topViewController());
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->sid(), seriesId);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kPhotosPath) == 1; }));
    EXPECT_EQ(server.requestsTo(kPhotosPath).first().queryValue(QStringLiteral("sid")), QString::number(seriesId));
}

// The gallery's loading overlay is the shared one; it goes with the test.
inline void close()
{
    IndicatorView::stopShared();
}

} // namespace SeriesGallery
