/*
 * Checks the route list from its text label up to the whole table. The label tests colour single
 * characters and read them back one by one; the list tests build a MapTableView from plain
 * strings, then inspect the icon, text colours, position and height of its rows. The title and
 * icon passed in tell bus plans from driving steps, and the two kinds are laid out differently.
 * Choosing a row comes back through the target callback, which logs the row number in the fixture.
 */
#include "TestSupport.h"

#include "places/maps/DetailTextView.h"
#include "places/maps/MapTableView.h"
#include "places/maps/MapTableViewCell.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
const QColor kDarkGrey(85, 85, 85);

// The characters of the text that came out in the colour.
QString coloured(const DetailTextView* label, const QColor& color)
{
    // Separate runs of one colour are joined in text order, so a match has to be read as a
    // sequence of characters, not as one stretch of the label.
    QString found;
    for (int i = 0; i < label->resultText().size(); ++i) {
        if (label->colorAt(i) == color)
            found += label->resultText().at(i);
    }
    return found;
}

TEST(DetailTextViewTest, KeyWordsColourEveryCharacterTheyHoldAndLaterCallsWin)
{
    const QFont font = UIFont::systemFontOfSize(14);
    // The key words act as a set of characters, not as a phrase. In the first case 乘坐2号线,线路号码 is
    // red at 号, 线, 线 and 号, although 号线 stands there just once. The letters case shows that case
    // counts: b stays grey because the set holds B.
    const struct {
        const char* name;
        const char* text;
        const char* keyWords;
        const char* red;
    } cases[] = {
        {"号线 colours lone 号 and 线", "乘坐2号线,线路号码", "号线", "号线线号"},
        {"米 each time", "步行300米到米市站", "米", "米米"},
        {"parentheses of (转乘)", "(转乘)乘车", "(转乘)", "(转乘)乘"},
        {"letters", "aAbB", "aAB", "aAB"},
        {"digits", "71路经12站", "0123456789", "7112"},
        {"none", "步行", "号线", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetailTextView label;
        label.setTextWithFontAndColor(QString::fromUtf8(c.text), font, kDarkGrey);
        label.setKeyWordTextString(QString::fromUtf8(c.keyWords), font, Qt::red);
        EXPECT_EQ(coloured(&label, Qt::red), QString::fromUtf8(c.red));
    }
    // The second call takes 坐 over from the first, so the four characters end as one black, two
    // red and one grey: three ranges.
    DetailTextView label;
    label.setTextWithFontAndColor(QStringLiteral("乘坐地铁"), font, kDarkGrey);
    label.setKeyWordTextString(QStringLiteral("乘坐"), font, Qt::black);
    label.setKeyWordTextString(QStringLiteral("坐地"), font, Qt::red);
    EXPECT_EQ(coloured(&label, Qt::black), QStringLiteral("乘"));
    EXPECT_EQ(coloured(&label, Qt::red), QStringLiteral("坐地"));
    EXPECT_EQ(coloured(&label, kDarkGrey), QStringLiteral("铁"));
    // The ranges run by colour.
    EXPECT_EQ(label.resultAttributedString().size(), 3);
    // Without text nothing is drawn.
    DetailTextView empty;
    // The label gets a real size, so the zero height comes from the missing text and not from an
    // empty frame.
    empty.resize(100, 30);
    EXPECT_EQ(empty.layoutHeight(), 0);
}

class RouteListTest : public ::testing::Test
{
protected:
    // The switch is global to the process, so TearDown has to turn animations on again for the
    // tests that follow.
    void SetUp() override { UIAnimationSettings::setAnimationsEnabled(false); }
    void TearDown() override { UIAnimationSettings::setAnimationsEnabled(true); }

    // Replaces the list of an earlier call and destroys it, so a cell fetched before must not be
    // used afterwards. The log in chosen is not cleared.
    MapTableView* makeList(const QStringList& rows, const QString& title, const QString& icon)
    {
        list = std::make_unique<MapTableView>();
        list->resize(320, 504);
        list->setAlldataArray(rows);
        list->setImageName(icon);
        list->setTextN(title);
        list->setDistance(2300);
        list->setPolyline(rows.size());
        list->setTarget(&target, [this](const IndexPath& indexPath) { chosen.append(indexPath.row); });
        list->addMapTableView();
        list->show();
        return list.get();
    }
    MapTableViewCell* cellAt(int row) const
    {
        // Null when the table has no cell for the row or the cell is of another class.
        return qobject_cast<MapTableViewCell*>(list->curTable1()->cellForRowAtIndexPath(IndexPath(0, row)));
    }

    QObject target;
    QList<int> chosen;
    std::unique_ptr<MapTableView> list;
};

TEST_F(RouteListTest, BusPlansColourTheirKeyWordsAndTakeTheMetroIconOnlyWithItsWord)
{
    makeList({QStringLiteral("步行300米到人民广场站乘坐地铁2号线,经3个站在南京东路站下车。"),
                 QStringLiteral("到福建中路站乘坐71路,经2个站在河南中路站下车。(转乘)")},
        QStringLiteral("公交路线"), QStringLiteral("icon_bus.png"));
    ASSERT_TRUE(list->isBusLayout());
    MapTableViewCell* metro = cellAt(0);
    ASSERT_NE(metro, nullptr);
    // Equal cache keys mean that both images share their data, which spares comparing pixels.
    EXPECT_EQ(
        metro->image()->image().cacheKey(), ImageLibrary::imageNamed(QStringLiteral("ic_plan_mode_1.png")).cacheKey());
    // Digits, 米, 地铁 and 号线 turn red while 乘坐 turns black; joined in order, the red parts are 300米,
    // 地铁, 2, 号线 and 3.
    EXPECT_EQ(coloured(metro->addrLbl(), Qt::red), QStringLiteral("300米地铁2号线3"));
    EXPECT_EQ(coloured(metro->addrLbl(), Qt::black), QStringLiteral("乘坐"));
    EXPECT_EQ(metro->addrLbl()->geometry().topLeft(), QPoint(45, 15));
    EXPECT_EQ(metro->image()->geometry(), QRect(5, 15, 35, 35));
    MapTableViewCell* bus = cellAt(1);
    EXPECT_EQ(
        bus->image()->image().cacheKey(), ImageLibrary::imageNamed(QStringLiteral("ic_plan_mode_2.png")).cacheKey());
    EXPECT_EQ(coloured(bus->addrLbl(), Qt::black), QStringLiteral("乘坐(转乘)"));

    list->curTable1()->selectRowAtIndexPath(IndexPath(0, 1), false, UITableView::ScrollPositionNone);
    // The delegate method is called by hand. That chosen then holds a single 1 shows that
    // selecting the row in code reported nothing itself.
    list->tableViewDidSelectRowAtIndexPath(list->curTable1(), IndexPath(0, 1));
    EXPECT_EQ(chosen, QList<int>{1});
    TestSupport::savePicture(list.get(), QStringLiteral("MapTableView_bus"));
}

TEST_F(RouteListTest, DrivingRowsShowStartAndEndIconsAndLongStepsWhole)
{
    // Images that failed to load have equal cache keys, so without this check the icon comparisons
    // below could pass with no icon at all.
    const QString start = ImageLibrary::imageNamed(QStringLiteral("icon_nav_start.png")).isNull() ? QString() : "start";
    ASSERT_FALSE(start.isEmpty());
    // A single row counts as the start, not the end; with five rows the three in between get the
    // point icon.
    const struct {
        int rows;
        QStringList icons;
    } cases[] = {
        {1, {"icon_nav_start.png"}},
        {2, {"icon_nav_start.png", "icon_nav_end.png"}},
        {5, {"icon_nav_start.png", "bg_point.png", "bg_point.png", "bg_point.png", "icon_nav_end.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        QStringList rows;
        for (int i = 0; i < c.rows; ++i)
            rows << QStringLiteral("第%1步").arg(i);
        makeList(rows, QStringLiteral("自驾路线"), QStringLiteral("icon_car.png"));
        for (int i = 0; i < c.rows; ++i) {
            MapTableViewCell* cell = cellAt(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->image()->image().cacheKey(), ImageLibrary::imageNamed(c.icons.at(i)).cacheKey()) << i;
            EXPECT_EQ(cell->addrLbl()->x(), c.icons.at(i) == QLatin1String("bg_point.png") ? 20 : 40);
            EXPECT_EQ(list->curTable1()->rectForRowAtIndexPath(IndexPath(0, i)).height(), 44);
        }
    }

    // A step taller than 44 points gets a taller row, and its label keeps all of its text.
    const QString longStep
        = QStringLiteral("沿人民大道向东行驶120米后右转进入西藏中路,继续行驶800米后在第二个路口左转进入南京东路,"
                         "沿南京东路行驶600米后到达目的地附近的路口,掉头后靠右停车");
    makeList({QStringLiteral("起点"), longStep, QStringLiteral("第二步"), QStringLiteral("终点")},
        QStringLiteral("自驾路线"), QStringLiteral("icon_car.png"));
    const double measured = MapTableView::obtainTextHeight(longStep);
    // A row is 10 points taller than its text but not below 44. Without this guard a short text
    // would get the minimum height and prove nothing.
    ASSERT_GT(measured + 10, 44);
    EXPECT_DOUBLE_EQ(list->curTable1()->rectForRowAtIndexPath(IndexPath(0, 1)).height(), measured + 10);
    DetailTextView* label = cellAt(1)->addrLbl();
    EXPECT_GE(label->height(), label->layoutHeight());
    EXPECT_GT(label->height(), 44);
    TestSupport::savePicture(list.get(), QStringLiteral("MapTableView_driving"));

    // An empty list is an empty table under the header.
    makeList({}, QStringLiteral("步行路线"), QStringLiteral("icon_walk.png"));
    EXPECT_EQ(list->curTable1()->numberOfRowsInSection(0), 0);
}
} // namespace
