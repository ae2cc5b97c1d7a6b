#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PartnerCompanyService.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/MoreViewController.h"
#include "core/model/RequestAssist.h"
#include "overseas/CooperationCompanyCell.h"
#include "overseas/CooperationCompanyViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/WebImageCache.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

class OverseasPartnersEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, QDate(2025, 9, 20));
    }
    void TearDown() override
    {
        // The image cache is shared by the whole process and also has a disk part. A logo left in
        // either could be shown later without a request, and the request count below depends on
        // real fetches.
        WebImageCache::sharedCache()->clearMemory();
        WebImageCache::sharedCache()->clearDisk();
        EndToEndSteps::closeApp();
    }

    StandinServer standin;
};

bool showsLogo(const UIImageView* view)
{
    // The default car picture stands in a view until its logo arrives, so a non-null image alone
    // does not prove a loaded logo; the pixels are compared with that picture too.
    return !view->image().isNull()
        && view->image().toImage() != ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage();
}

// The columns of the logo's white lettering, first and last; the name is whole when they keep
// clear of the plate's ends.
std::pair<int, int> letteringColumns(const QImage& logo)
{
    // Both start outside the picture, so the first matching pixel replaces them both.
    int first = logo.width();
    int last = -1;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor pixel = logo.pixelColor(x, y);
            // White means fully opaque with the darkest channel above 200: (230, 210, 201) counts,
            // (255, 255, 180) does not.
            if (pixel.alpha() == 255 && qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) > 200) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return {first, last};
}

// Three full rows: no tile of the page is left blank.
TEST_F(OverseasPartnersEndToEndTest, TheSideMenuShowsEveryPartnersLogoThreeToARowWithNoBlankTile)
{
    HomeWindow app;
    app.home->launchMore();
    auto* container = qobject_cast<SidePanelController*>(app.window.rootViewController());
    // A root controller of another type leaves menu null, and the ASSERT below reports it.
    auto* menu = container ? qobject_cast<MoreViewController*>(container->rightPanel()) : nullptr;
    ASSERT_NE(menu, nullptr);
    EndToEndSteps::tapRow(menu->tableView(), {0, 3});
    auto* page = EndToEndSteps::waitForTop<CooperationCompanyViewController>(app.navigation);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("国际租车合作公司"));
    ASSERT_TRUE(TestSupport::waitUntil([page] { return page->tableView()->numberOfRowsInSection(0) == 3; }));

    QList<UIImageView*> logos;
    for (int row = 0; row < 3; ++row) {
        auto* cell = qobject_cast<CooperationCompanyCell*>(page->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        logos << cell->pictureViews();
    }
    // Checked before the wait, since all_of is true at once for an empty list.
    ASSERT_EQ(logos.size(), PartnerCompanyService::kPartnerCount);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return std::all_of(logos.begin(), logos.end(), showsLogo); }));
    TestSupport::savePicture(&app.window, QStringLiteral("partners-full-rows"));
    for (const UIImageView* logo : logos) {
        const QImage image = logo->image().toImage();
        const auto [first, last] = letteringColumns(image);
        SCOPED_TRACE(logo->objectName().toStdString());
        // The margin is a twentieth of the width: in a logo 200 wide the lettering must stay
        // within columns 10 to 189.
        EXPECT_GE(first, image.width() / 20) << "the name's start is cut";
        EXPECT_LE(last, image.width() - 1 - image.width() / 20) << "the name's end is cut";
    }

    const QList<QUrlQuery> lists = EndToEndSteps::logged(standin, CooperationCompanyViewController::path());
    // The page asks for its list once, with the default parameters and nothing added.
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first().toString(QUrl::FullyDecoded),
        QUrlQuery(RequestAssist::defaultURLParameter()).toString(QUrl::FullyDecoded));
    int logoRequests = 0;
    for (const QJsonValue& entry : standin.log().toJson()) {
        if (entry.toObject().value("path").toString().startsWith(QStringLiteral("/upimg/big/partner_")))
            ++logoRequests;
    }
    EXPECT_EQ(logoRequests, PartnerCompanyService::kPartnerCount);
}

} // namespace
