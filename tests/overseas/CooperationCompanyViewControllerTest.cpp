/*
 * Pushes the logo page onto a navigation stack, answers its list request from a loopback server,
 * and checks the request, the row layout, cancelling and the pictures. Answers are registered
 * first, because open() pushes the page and waits until request() is null; the table and
 * flickrPhotos() are read after that. Two tests leave this path: one pushes the page itself to
 * catch its request in flight, and one feeds a lone cell with no page around it.
 */
#include "overseas/CooperationCompanyViewController.h"

#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "core/model/RequestAssist.h"
#include "overseas/CooperationCompanyCell.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// One flat colour, so a single sampled pixel identifies the picture. 160 by 80 has the same 2:1
// shape as the 80 by 40 frames checked below.
QByteArray logoPng(const QColor& color)
{
    QImage image(160, 80, QImage::Format_ARGB32);
    image.fill(color);
    return TestSupport::pngData(image);
}

// Pixels are compared through QImage because QPixmap has no equality operator. The null check
// keeps an emptied view from counting as a placeholder, even if the named image itself came back
// null.
bool showsPlaceholder(const UIImageView* view)
{
    return !view->image().isNull()
        && view->image().toImage() == ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage();
}

class CooperationCompanyViewControllerTest : public OverseasScreenFixture
{
protected:
    void TearDown() override
    {
        // The cache is shared by the whole process, so a logo left in memory or on disk could be
        // shown in a later test without the request that test counts.
        WebImageCache::sharedCache()->clearMemory();
        WebImageCache::sharedCache()->clearDisk();
        OverseasScreenFixture::TearDown();
    }
    // The page pushed, and its list answered (or given up on).
    CooperationCompanyViewController* open()
    {
        auto* page = new CooperationCompanyViewController;
        navigation->pushViewController(page, false);
        // request() turns null after an answer and after a failure alike, so this covers both.
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // pointer can't compile.
        EXPECT_TRUE(TestSupport::waitUntil([page] { return page->request() == nullptr; }));
        return page;
    }
    static CooperationCompanyCell* cellAt(CooperationCompanyViewController* page, int row)
    {
        // Gives null when there is no cell at that row or it is of another class, so callers check
        // the result before using it.
        return qobject_cast<CooperationCompanyCell*>(page->tableView()->cellForRowAtIndexPath({0, row}));
    }
    QString logo(const QString& name) const { return server.url(QStringLiteral("/upimg/big/%1.png").arg(name)); }
};

TEST_F(CooperationCompanyViewControllerTest, AsksTheOverseasServiceOnceWithTheCommonParameters)
{
    answer(CooperationCompanyViewController::path(), LoopbackResponse::json("[]"));
    CooperationCompanyViewController* page = open();
    EXPECT_EQ(page->title(), QStringLiteral("国际租车合作公司"));
    EXPECT_EQ(page->tableView()->separatorStyle(), UITableView::SeparatorStyleNone);

    const QList<RecordedRequest> requests = server.requestsTo(CooperationCompanyViewController::path());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().method, "GET");
    // Compared as sets: the order of the parameters is free, but a missing or additional pair
    // fails.
    QSet<QString> common;
    for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
        common.insert(key + QLatin1Char('=') + value);
    EXPECT_EQ(requests.first().queryPairs(), common);
    // Counts requests to every path, so a second call to some other address would fail here too.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CooperationCompanyViewControllerTest, LaysTheLogosOutThreeToARowPaddingTheLastRow)
{
    const QString a = logo("a"), b = logo("b");
    // An invalid QVariant marks a place that has no picture.
    const QVariant none;
    // Rows are the entries divided by three, rounded up: seven entries give 3 rows and 9 places,
    // the last two being markers. An entry that isn't text keeps its place as a marker, so four
    // entries with a number and an object in the middle give a,none,none and b,none,none. Anything
    // but a complete array gives no rows, even when one whole address stands before the cut.
    const struct {
        const char* name;
        QByteArray body;
        int rows;
        QVariantList photos;
    } cases[] = {
        {"seven", QStringLiteral("[\"%1\",\"%1\",\"%1\",\"%1\",\"%1\",\"%1\",\"%2\"]").arg(a, b).toUtf8(), 3,
            {a, a, a, a, a, a, b, none, none}},
        {"six", QStringLiteral("[\"%1\",\"%1\",\"%1\",\"%1\",\"%1\",\"%2\"]").arg(a, b).toUtf8(), 2,
            {a, a, a, a, a, b}},
        {"empty array", "[]", 0, {}},
        {"not JSON", "<html>502 Bad Gateway</html>", 0, {}},
        {"truncated", QStringLiteral("[\"%1\",\"%2").arg(a, b).toUtf8(), 0, {}},
        {"an object", QStringLiteral("{\"data\":[\"%1\"]}").arg(a).toUtf8(), 0, {}},
        {"a number among texts", QStringLiteral("[\"%1\",5,{\"u\":1},\"%2\"]").arg(a, b).toUtf8(), 2,
            {a, none, none, b, none, none}},
        {"only nulls", "[null,false]", 1, {none, none, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(CooperationCompanyViewController::path(), LoopbackResponse::json(c.body));
        CooperationCompanyViewController* page = open();
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(page->flickrPhotos(), c.photos);
        EXPECT_EQ(alert(), nullptr);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(CooperationCompanyViewControllerTest, AFailedRequestLeavesThePageEmptyWithoutAWord)
{
    answer(CooperationCompanyViewController::path(), LoopbackResponse::dropped());
    // open() also checks that a dropped connection ends the request; otherwise its wait would time
    // out.
    CooperationCompanyViewController* page = open();
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(alert(), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("partners-empty"));
}

TEST_F(CooperationCompanyViewControllerTest, LeavingThePageCancelsTheRequest)
{
    // open() can't be used, since it waits for the request to end. No answer is registered here,
    // and the test relies on the connection staying open.
    auto* page = new CooperationCompanyViewController;
    navigation->pushViewController(page, false);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return server.openConnections() == 1; }));
    // A QPointer becomes null when its object is destroyed, so it can still be asked after the
    // page has gone.
    const QPointer<HttpRequest> request = page->request();
    ASSERT_FALSE(request.isNull());
    navigation->popToRootViewControllerAnimated(false);
    // Objects given to deleteLater() go only when their deferred delete event is delivered; this
    // delivers those events now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(request.isNull());
    EXPECT_TRUE(TestSupport::waitUntil([this] { return server.openConnections() == 0; }));
}

TEST_F(CooperationCompanyViewControllerTest, ShowsLogosOnlyFromWebAddresses)
{
    answer(
        QStringLiteral("/upimg/big/red.png"), LoopbackResponse{200, logoPng(Qt::red), {{"Content-Type", "image/png"}}});
    answer(QStringLiteral("/upimg/big/blue.png"),
        LoopbackResponse{200, logoPng(Qt::blue), {{"Content-Type", "image/png"}}});
    const QString ftp = logo("ftp").replace(QStringLiteral("http:"), QStringLiteral("ftp:"));
    // Six entries make two rows: red, ftp and a bare path, then file, blue and 7. The bare path
    // names a picture the server does have, so resolving it against the host would show red and
    // fail the placeholder check.
    const QString body = QStringLiteral("[\"%1\",\"%2\",\"/upimg/big/red.png\",\"file:///etc/passwd\",\"%3\",7]")
                             .arg(logo("red"), ftp, logo("blue"));
    answer(CooperationCompanyViewController::path(), LoopbackResponse::json(body.toUtf8()));
    CooperationCompanyViewController* page = open();
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({0, 1}).height(), CooperationCompanyViewController::kRowHeight);

    CooperationCompanyCell* first = cellAt(page, 0);
    CooperationCompanyCell* second = cellAt(page, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->reuseIdentifier(), QStringLiteral("Cell"));
    EXPECT_EQ(first->selectionStyle(), UITableViewCell::SelectionStyleNone);
    const QList<QRectF> frames{{20, 5, 80, 40}, {120, 5, 80, 40}, {220, 5, 80, 40}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ViewExt::frame(first->pictureViews().at(i)), frames.at(i)) << i;

    const auto centre = [](const UIImageView* view) {
        const QImage image = view->image().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    // The pictures arrive after the list, so both are awaited before the other places are judged.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return centre(first->pictureViews().at(0)) == Qt::red && centre(second->pictureViews().at(1)) == Qt::blue;
    }));
    for (const UIImageView* kept :
        {first->pictureViews().at(1), first->pictureViews().at(2), second->pictureViews().at(0)})
        EXPECT_TRUE(showsPlaceholder(kept));
    // The number 7 became a marker, which leaves the view without an image; a refused address
    // shows the placeholder instead.
    EXPECT_TRUE(second->pictureViews().at(2)->image().isNull());
    // Leaves time for an unwanted request to reach the server before the requests are counted.
    TestSupport::spin(100);
    QStringList pictures;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path.startsWith(QStringLiteral("/upimg/")))
            pictures << request.path;
    }
    // The two fetches may arrive in either order. Repeats stay in the list, so loading one logo
    // twice would fail as well.
    pictures.sort();
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("/upimg/big/blue.png"), QStringLiteral("/upimg/big/red.png")}));
    TestSupport::savePicture(&window, QStringLiteral("partners-web-only"));
}

TEST_F(CooperationCompanyViewControllerTest, ACellTakesOnlyAWholeRowAndEmptiesItsPlacesForMarkers)
{
    answer(
        QStringLiteral("/upimg/big/red.png"), LoopbackResponse{200, logoPng(Qt::red), {{"Content-Type", "image/png"}}});
    CooperationCompanyCell cell(UITableViewCell::StyleDefault, QStringLiteral("Cell"));
    cell.setFlickrPhoto({logo("red"), logo("red"), logo("red")});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !showsPlaceholder(cell.pictureViews().at(2)); }));
    const QPixmap shown = cell.pictureViews().at(0)->image();

    // Two entries are not a whole row, so the call is ignored and the first picture stays,
    // although its entry is a marker.
    cell.setFlickrPhoto({QVariant(), QVariant()});
    EXPECT_EQ(cell.pictureViews().at(0)->image().toImage(), shown.toImage());
    // With three entries the markers empty places 0 and 2. The middle picture is expected at once,
    // without a wait, as its address has been loaded before.
    cell.setFlickrPhoto({QVariant(), logo("red"), QVariant()});
    EXPECT_TRUE(cell.pictureViews().at(0)->image().isNull());
    EXPECT_EQ(cell.pictureViews().at(1)->image().toImage(), shown.toImage());
    EXPECT_TRUE(cell.pictureViews().at(2)->image().isNull());
}

} // namespace
