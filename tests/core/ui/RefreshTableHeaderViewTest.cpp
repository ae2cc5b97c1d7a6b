/*
 * Drives a RefreshTableHeaderView placed as a footer under a real UITableView and checks when a
 * pull past the end starts a load. ListScreen plays the list screen: mouse events from drag()
 * scroll the table, the table reports to the screen as its delegate, and the screen passes
 * scrolling and release on to the footer. The footer then asks the screen whether a load may
 * start, and the load lasts until pageArrived() reports its end. FooterPicture reads saved
 * pictures of the list, so the drawn text and arrow are checked as well as the state values.
 */
#include "core/ui/RefreshTableHeaderView.h"

#include "TestSupport.h"

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// A paged list screen as the lists of the app build it around the footer.
class ListScreen : public UITableViewDataSource, public UITableViewDelegate, public RefreshTableHeaderDelegate
{
public:
    // The footer is created inside the table's content view, so it scrolls with the rows, and the
    // screen keeps a plain pointer to it. It must exist before reload(), which moves it.
    explicit ListScreen(int rows)
        : rows(rows)
    {
        table.resize(320, 460);
        table.setDataSource(this);
        table.setDelegate(this);
        footer = new RefreshTableHeaderView(QRect(0, 0, 320, 65), table.contentView());
        footer->setDelegate(this);
        reload();
        table.show();
    }

    void reload()
    {
        // The rows are reloaded first because the footer's place is the new content height: 20
        // rows of 44 put it at y 880.
        table.reloadData();
        footer->setGeometry(0, static_cast<int>(table.contentSize().height()), 320, 65);
    }
    // Ends a load as a screen would. The flag drops and the rows grow first, so the footer already
    // lies under the new last row when it is told that loading finished.
    void pageArrived(int more)
    {
        loading = false;
        rows += more;
        ++page;
        reload();
        footer->refreshScrollViewDataSourceDidFinishedLoading(&table);
    }
    // Drags by `distance` points (upwards when positive) and lets go.
    void drag(int distance, bool release = true)
    {
        // The press lands near the bottom of the 460-point table, and a drag of 550 ends at y
        // -110, outside it. Distances count from the press, so the short first move of 10 points
        // starts the drag without adding to its length.
        const QPoint start(160, 440);
        QTest::mousePress(&table, Qt::LeftButton, {}, start);
        QTest::mouseMove(&table, start - QPoint(0, distance > 0 ? 10 : -10));
        QTest::mouseMove(&table, start - QPoint(0, distance));
        if (release)
            QTest::mouseRelease(&table, Qt::LeftButton, {}, start - QPoint(0, distance));
    }

    int numberOfSectionsInTableView(UITableView*) override { return 1; }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return rows; }
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& path) override
    {
        UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Quote"));
        if (!cell)
            cell = new UITableViewCell(UITableViewCell::StyleDefault, QStringLiteral("Quote"));
        // Set for new and reused cells alike, since a reused cell still carries the text of its
        // earlier row.
        cell->textLabel()->setText(QStringLiteral("报价 %1").arg(path.row + 1));
        return cell;
    }
    // Passing on each scroll lets the footer switch between Normal and Pulling while the finger is
    // still down.
    void scrollViewDidScroll(UIScrollView* scrollView) override { footer->refreshScrollViewDidScroll(scrollView); }
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool) override
    {
        footer->refreshScrollViewDidEndDragging(scrollView);
    }
    bool refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView*) override
    {
        // Counted before the decision, so the count includes requests that are turned down: with
        // page 1 and pageCount 1 the answer is false, yet triggers becomes 1.
        ++triggers;
        if (page >= pageCount || loading)
            return false;
        loading = true;
        return true;
    }
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView*) override { return loading; }

    UITableView table;
    RefreshTableHeaderView* footer = nullptr;
    int rows;
    int page = 1;
    int pageCount = 3;
    bool loading = false;
    int triggers = 0;
};

// The animation switch is static and outlives a test, so it is turned off for each one and on
// again afterwards. With it off, offsets and insets can be checked right after the release.
class RefreshTableHeaderViewTest : public ::testing::Test
{
protected:
    RefreshTableHeaderViewTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~RefreshTableHeaderViewTest() override { UIAnimationSettings::setAnimationsEnabled(true); }
};

// 20 rows of 44: content 880, frame 460, so the offset rests at most at 420 and the threshold lies 65 beyond.
constexpr int kRefreshTableHeaderViewRows = 20;

// What a saved picture of the list shows of its footer: the footer's own part of it, in its points.
class FooterPicture
{
public:
    FooterPicture(const ListScreen& screen, const QString& path)
    {
        const QImage picture(path);
        // Pixels per point: a 640-pixel picture of the 320-point table gives 2.
        scale = picture.width() / double(screen.table.width());
        // The footer moves with the content, so its place in the picture depends on the scroll
        // offset. At offset 560 a footer at y 880 appears at y 320.
        const QPoint at = screen.footer->mapTo(&screen.table, QPoint(0, 0));
        image = picture.copy(QRectF(QPointF(at) * scale, QSizeF(screen.footer->size()) * scale).toRect())
                    .convertToFormat(QImage::Format_RGB32);
    }
    // The pixels of the status text's colour in the text's strip (0, 20, width, 25).
    int textPixels() const
    {
        int count = 0;
        for (int y = int(20 * scale); y < int(45 * scale) && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each channel may be off by up to 29, which admits softened letter edges but not
                // white. The comparison adds 1 or 0 to the count.
                count += std::abs(c.red() - 87) < 30 && std::abs(c.green() - 108) < 30 && std::abs(c.blue() - 137) < 30;
            }
        }
        return count;
    }
    QImage textStrip() const { return image.copy(0, int(20 * scale), image.width(), int(25 * scale)); }
    // The line (in points from the footer's top) where the blue arrow is widest, its head; -1
    // without an arrow. The arrow stands in (45, 10, 30, 50).
    double arrowHead() const
    {
        int widest = 0;
        int head = -1;
        for (int y = int(10 * scale); y < int(60 * scale) && y < image.height(); ++y) {
            int width = 0;
            for (int x = int(45 * scale); x < int(75 * scale); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Blue must stand well above red, so white and grey pixels, where the two are
                // equal, do not count.
                width += c.blue() > 150 && c.blue() - c.red() > 80;
            }
            // Strictly greater keeps the topmost of equally wide lines. A line without blue pixels
            // has width 0 and is passed over, so head stays -1 when there is no arrow.
            if (width > widest) {
                widest = width;
                head = y;
            }
        }
        return head < 0 ? -1 : head / scale;
    }

    QImage image;
    double scale = 1;
};

} // namespace

TEST_F(RefreshTableHeaderViewTest, AReleaseMustPassTheThresholdByMoreThan65Points)
{
    // A drag past the end moves the content by half the distance: 550 points give exactly 65 past.
    ListScreen exact(kRefreshTableHeaderViewRows);
    // The first 420 points bring the list to its end and the other 130 count half, which gives the
    // 65. The button stays down so that the state can be read before the release.
    exact.drag(550, false);
    EXPECT_EQ(exact.table.contentOffset().y(), 420 + 65);
    EXPECT_EQ(exact.footer->state(), RefreshTableHeaderView::Normal);
    // Released where the pointer already is, so the release itself does not scroll the list.
    QTest::mouseRelease(&exact.table, Qt::LeftButton, {}, QPoint(160, 440 - 550));
    EXPECT_EQ(exact.triggers, 0);
    EXPECT_EQ(exact.footer->state(), RefreshTableHeaderView::Normal);

    ListScreen beyond(kRefreshTableHeaderViewRows);
    beyond.drag(551, false);
    // One point more of drag: 131 points past the end count as 65.5.
    EXPECT_EQ(beyond.table.contentOffset().y(), 420 + 65.5);
    EXPECT_EQ(beyond.footer->state(), RefreshTableHeaderView::Pulling);
    EXPECT_EQ(beyond.footer->statusLabel()->text(), QStringLiteral("释放载入更多..."));
    EXPECT_EQ(beyond.footer->arrowRotation(), 180);
    QTest::mouseRelease(&beyond.table, Qt::LeftButton, {}, QPoint(160, 440 - 551));
    EXPECT_EQ(beyond.triggers, 1);
    EXPECT_EQ(beyond.footer->state(), RefreshTableHeaderView::Loading);
    EXPECT_EQ(beyond.footer->statusLabel()->text(), QStringLiteral("加载中..."));
    EXPECT_TRUE(beyond.footer->isArrowHidden());
    EXPECT_TRUE(beyond.footer->activityView()->isAnimating());
    // The list settles with the footer in view under the last row.
    EXPECT_EQ(beyond.table.contentInset().bottom, 65);
    // The bottom inset lengthens the scroll range to 880 + 65 - 460 = 485, so the footer fills the
    // last 65 points of the frame.
    EXPECT_EQ(beyond.table.contentOffset().y(), 420 + 65);
}

TEST_F(RefreshTableHeaderViewTest, LoadingHoldsUntilTheScreenSaysTheLoadEnded)
{
    ListScreen screen(kRefreshTableHeaderViewRows);
    EXPECT_EQ(screen.footer->statusLabel()->text(), QStringLiteral("上拉获取更多..."));
    // 280 of the 700 points lie past the end and count as 140, well over the threshold.
    screen.drag(700);
    ASSERT_EQ(screen.footer->state(), RefreshTableHeaderView::Loading);

    // Drags while loading trigger nothing and keep the inset.
    screen.drag(-100);
    // This pull passes the threshold again, so the unchanged trigger count is due to the load in
    // progress.
    screen.drag(700);
    EXPECT_EQ(screen.triggers, 1);
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Loading);
    EXPECT_EQ(screen.table.contentInset().bottom, 65);

    screen.pageArrived(kRefreshTableHeaderViewRows);
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Normal);
    EXPECT_FALSE(screen.footer->activityView()->isAnimating());
    EXPECT_FALSE(screen.footer->isArrowHidden());
    // 20 old and 20 new rows put the footer at y 1760.
    EXPECT_EQ(screen.footer->y(), 40 * 44);
    // The inset stays until the next drag clears it.
    EXPECT_EQ(screen.table.contentInset().bottom, 65);
    screen.drag(-20);
    EXPECT_EQ(screen.table.contentInset().bottom, 0);
}

TEST_F(RefreshTableHeaderViewTest, PullingBackAboveTheThresholdReturnsToNormal)
{
    ListScreen screen(kRefreshTableHeaderViewRows);
    screen.drag(700, false);
    ASSERT_EQ(screen.footer->state(), RefreshTableHeaderView::Pulling);
    // The finger goes back without being lifted. 400 points are less than the 420 the list can
    // scroll, so it is no longer past its end.
    QTest::mouseMove(&screen.table, QPoint(160, 440 - 400));
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Normal);
    EXPECT_EQ(screen.footer->statusLabel()->text(), QStringLiteral("上拉获取更多..."));
    EXPECT_EQ(screen.footer->arrowRotation(), 0);
    QTest::mouseRelease(&screen.table, Qt::LeftButton, {}, QPoint(160, 440 - 400));
    EXPECT_EQ(screen.triggers, 0);
}

TEST_F(RefreshTableHeaderViewTest, NoPageLeftLeavesTheFooterNormal)
{
    ListScreen screen(kRefreshTableHeaderViewRows);
    screen.pageCount = 1;
    // The screen is on page 1 of 1 and refuses, so the footer must not enter Loading although it
    // asked.
    screen.drag(700);
    EXPECT_EQ(screen.triggers, 1);
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Normal);
    EXPECT_EQ(screen.table.contentInset().bottom, 0);
    EXPECT_EQ(screen.table.contentOffset().y(), 420);
    // And a later page still loads once the screen has one.
    screen.pageCount = 2;
    // Page 1 is now below pageCount 2, so the screen accepts. The earlier refusal must not have
    // left the footer blocked.
    screen.drag(700);
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Loading);
}

TEST_F(RefreshTableHeaderViewTest, ShortListsTriggerOnAnyRelease)
{
    // 5 rows (220 points) in a 460-point list: the bottom edge lies 240 beyond the content already.
    ListScreen screen(5);
    // 240 already exceeds 65, so this short pull just supplies the scroll and release callbacks.
    screen.drag(10);
    EXPECT_EQ(screen.triggers, 1);
    EXPECT_EQ(screen.footer->state(), RefreshTableHeaderView::Loading);
}

TEST_F(RefreshTableHeaderViewTest, Pictures)
{
    // Each state as the user sees it: its words, and the arrow up, turned down, then gone.
    ListScreen normal(8);
    // Eight rows end at 352 and the footer at 417, inside the 460-point frame, so the resting
    // footer is in the picture without a drag.
    const FooterPicture resting(normal, TestSupport::savePicture(&normal.table, QStringLiteral("footer_normal")));
    ListScreen pulling(kRefreshTableHeaderViewRows);
    pulling.drag(700, false);
    // Taken with the button still down, since the release moves the footer on to Loading.
    const FooterPicture pulled(pulling, TestSupport::savePicture(&pulling.table, QStringLiteral("footer_pulling")));
    QTest::mouseRelease(&pulling.table, Qt::LeftButton, {}, QPoint(160, 440 - 700));
    const FooterPicture loading(pulling, TestSupport::savePicture(&pulling.table, QStringLiteral("footer_loading")));

    for (const FooterPicture* picture : {&resting, &pulled, &loading})
        EXPECT_GT(picture->textPixels(), 20);
    EXPECT_NE(resting.textStrip(), pulled.textStrip());
    EXPECT_NE(pulled.textStrip(), loading.textStrip());
    // The arrow's box runs from 10 to 60 with its middle at 35, so a head before 35 means the
    // arrow points up and one after it means down.
    EXPECT_GE(resting.arrowHead(), 10);
    EXPECT_LT(resting.arrowHead(), 35);
    EXPECT_GT(pulled.arrowHead(), 35);
    EXPECT_EQ(loading.arrowHead(), -1);
}
