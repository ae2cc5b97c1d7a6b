/*
 * Loads tables of 320 by 460 points from one object that is both data source and delegate, then
 * scrolls, taps and reloads them. That object counts the cells it is asked for and those it has to
 * create, which is how the tests see whether cells are reused and how much a reload touches. Its
 * rows and heights are set before load(), which calls reloadData(); a later change is followed by
 * another reload. Expected positions come from 44-point rows and 22-point section headers, and the
 * last test looks at pixels of saved pictures.
 */
#include "platform/ui/UITableView.h"

#include "TestSupport.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Rows "第 s 组 第 r 行"; counts the cells it had to make because the table had none to give back.
class Rows : public UITableViewDataSource, public UITableViewDelegate
{
public:
    QList<int> rowsPerSection{1000};
    QStringList headers;
    int cellsMade = 0;
    // Grows with each request, whether the cell is new or reused, so it shows how many rows a
    // partial reload asks for.
    int cellsAsked = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;
    int scrolls = 0;
    // Rows without an entry report -1, and the table gives them 44 points.
    QMap<IndexPath, double> heights;

    int numberOfSectionsInTableView(UITableView*) override { return static_cast<int>(rowsPerSection.size()); }
    int tableViewNumberOfRowsInSection(UITableView*, int section) override { return rowsPerSection.value(section); }
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* table, const IndexPath& path) override
    {
        ++cellsAsked;
        // Null when no cell of this identifier is waiting for reuse; then one is made. The
        // accessory is the same for all rows and set once, while the texts below must be set each
        // time because a reused cell still carries its former row's.
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell) {
            ++cellsMade;
            cell = new UITableViewCell(UITableViewCell::StyleValue1, QStringLiteral("Row"));
            cell->setAccessoryType(UITableViewCell::AccessoryDisclosureIndicator);
        }
        cell->textLabel()->setText(QStringLiteral("第 %1 组 第 %2 行").arg(path.section).arg(path.row));
        cell->detailTextLabel()->setText(QStringLiteral("详情"));
        return cell;
    }
    QString tableViewTitleForHeaderInSection(UITableView*, int section) override { return headers.value(section); }
    double tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath& path) override
    {
        return heights.value(path, -1);
    }
    void tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& path) override { selected << path; }
    void tableViewDidDeselectRowAtIndexPath(UITableView*, const IndexPath& path) override { deselected << path; }
    void scrollViewDidScroll(UIScrollView*) override { ++scrolls; }
};

class UITableViewTest : public ::testing::Test
{
protected:
    UITableViewTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~UITableViewTest() override { UIAnimationSettings::setAnimationsEnabled(true); }

    // The size is set before reloadData() since it decides how many rows need cells. The tables
    // are locals of the tests, so they are destroyed before rows, to which they point.
    void load(UITableView& table)
    {
        table.resize(320, 460);
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.reloadData();
        table.show();
    }
    static QString title(UITableViewCell* cell) { return cell->textLabel()->text(); }

    Rows rows;
};

} // namespace

TEST_F(UITableViewTest, AThousandRowsHoldOneScreenfulOfCells)
{
    UITableView table;
    load(table);
    // 460 points of 44-point rows: rows 0 to 10 show.
    EXPECT_EQ(rows.cellsMade, 11);
    EXPECT_EQ(table.visibleCells().size(), 11);
    EXPECT_EQ(table.contentSize().height(), 44000);

    // Ends at offset 7400 after passing positions such as 37, where points 37 to 497 touch rows 0
    // to 11: twelve cells, the most that can show.
    for (int step = 1; step <= 200; ++step)
        table.setContentOffset(QPointF(0, step * 37.0));
    // Scrolling reuses cells: at most one more row can straddle the edges.
    EXPECT_LE(rows.cellsMade, 12);
    EXPECT_EQ(table.findChildren<UITableViewCell*>().size(), rows.cellsMade);
    const IndexPath first = table.indexPathsForVisibleRows().first();
    // 7400 / 44 is 168.18, so row 168 is cut by the top edge and still counts as visible.
    EXPECT_EQ(first, (IndexPath{0, static_cast<int>(200 * 37.0 / 44)}));
    EXPECT_EQ(title(table.cellForRowAtIndexPath(first)), QStringLiteral("第 0 组 第 %1 行").arg(first.row));
    EXPECT_EQ(table.indexPathForCell(table.cellForRowAtIndexPath(first)), first);
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath{0, 0}), nullptr);

    // A reload hands the same cells out again.
    const int made = rows.cellsMade;
    table.reloadData();
    EXPECT_EQ(rows.cellsMade, made);
    EXPECT_EQ(table.visibleCells().size(), 11);
}

TEST_F(UITableViewTest, TapSelectsAndDeselectsRows)
{
    rows.rowsPerSection = {5};
    UITableView table;
    load(table);
    // 108 falls in row 2, which spans 88 to 132.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(100, 44 * 2 + 20));
    EXPECT_EQ(rows.selected, (QList<IndexPath>{{0, 2}}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 2})->isSelected());
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 2})->textLabel()->isHighlighted());

    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(rows.deselected, (QList<IndexPath>{{0, 2}}));
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath{0, 2})->isSelected());
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 0})->isSelected());

    table.deselectRowAtIndexPath(IndexPath{0, 0}, true);
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath{0, 0})->isSelected());

    // Below the last row nothing is selected.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(100, 400));
    EXPECT_EQ(rows.selected.size(), 2);
}

TEST_F(UITableViewTest, ASelectedRowKeepsItsLookWhenItsCellIsReused)
{
    UITableView table;
    load(table);
    // The table has to remember the selection by row: row 1's cell is free for other rows at
    // offset 22000, must not look selected there, and the look has to come back with the row.
    table.selectRowAtIndexPath(IndexPath{0, 1}, false, UITableView::ScrollPositionNone);
    table.scrollToRowAtIndexPath(IndexPath{0, 500}, UITableView::ScrollPositionTop, false);
    EXPECT_EQ(table.contentOffset().y(), 500 * 44);
    for (UITableViewCell* cell : table.visibleCells())
        EXPECT_FALSE(cell->isSelected());
    // ScrollPositionNone moves no further than needed: coming from below, row 1 stops at the top
    // edge, offset 44.
    table.scrollToRowAtIndexPath(IndexPath{0, 1}, UITableView::ScrollPositionNone, false);
    EXPECT_EQ(table.contentOffset().y(), 44);
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 1})->isSelected());
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath{0, 2})->isSelected());
    // The last rows cannot scroll to the top: the offset stops at the content's end.
    table.scrollToRowAtIndexPath(IndexPath{0, 999}, UITableView::ScrollPositionTop, false);
    EXPECT_EQ(table.contentOffset().y(), 44000 - 460);
    // A reload with fewer rows brings the last of them into view.
    rows.rowsPerSection = {30};
    table.reloadData();
    // 30 rows make 1320 points, so the old offset of 43540 is pulled back to 860.
    EXPECT_EQ(table.contentOffset().y(), 30 * 44 - 460);
    EXPECT_EQ(table.indexPathsForVisibleRows().last(), (IndexPath{0, 29}));
}

TEST_F(UITableViewTest, SectionsHeightsAndReloadingRows)
{
    rows.rowsPerSection = {3, 2};
    rows.headers = {QStringLiteral("热门城市"), QStringLiteral("全部")};
    rows.heights[IndexPath{1, 0}] = 60;
    UITableView table;
    load(table);
    // Section 0 is a header to 22 and three rows to 154; section 1 is a header to 176, a row of 60
    // to 236 and one of 44 to 280.
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{0, 0}), QRectF(0, 22, 320, 44));
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{1, 0}), QRectF(0, 22 + 132 + 22, 320, 60));
    EXPECT_EQ(table.contentSize().height(), 22 + 132 + 22 + 60 + 44);
    ASSERT_NE(table.headerViewForSection(1), nullptr);
    EXPECT_EQ(table.headerViewForSection(1)->geometry(), QRect(0, 154, 320, 22));
    EXPECT_EQ(table.indexPathForRowAtPoint(QPointF(5, 200)), (IndexPath{1, 0}));
    EXPECT_FALSE(table.indexPathForRowAtPoint(QPointF(5, 10)).has_value());
    // A plain table's header sticks to the top edge until the next section pushes it away.
    table.setContentOffset(QPointF(0, 60));
    // Header positions are in content coordinates, so a stuck header's y equals the offset. At 150
    // the next header, at 154, leaves it no room: 150 + 22 would overlap, so it sits at 132.
    EXPECT_EQ(table.headerViewForSection(0)->y(), 60);
    table.setContentOffset(QPointF(0, 150));
    EXPECT_EQ(table.headerViewForSection(0)->y(), 154 - 22);
    table.setContentOffset(QPointF(0, 0));

    // Read after the scrolling above, which may itself have asked for cells. One reloaded row then
    // asks for one cell, and the two rows of section 1 bring the total to three.
    const int asked = rows.cellsAsked;
    rows.heights[IndexPath{0, 1}] = 80;
    table.reloadRowsAtIndexPaths({IndexPath{0, 1}});
    EXPECT_EQ(rows.cellsAsked, asked + 1);
    EXPECT_EQ(table.cellForRowAtIndexPath(IndexPath{0, 2})->geometry(), QRect(0, 22 + 44 + 80, 320, 44));
    table.reloadSections({1});
    EXPECT_EQ(rows.cellsAsked, asked + 3);
}

TEST_F(UITableViewTest, HeaderAndFooterViewsFrameTheSections)
{
    rows.rowsPerSection = {2};
    UITableView table;
    auto* header = new QWidget;
    header->resize(10, 50);
    auto* footer = new QWidget;
    footer->resize(10, 30);
    table.setTableHeaderView(header);
    table.setTableFooterView(footer);
    load(table);
    // The width follows the table, 10 becoming 320, and the height stays as set. The rows start at
    // 50 and end at 138, where the footer begins.
    EXPECT_EQ(header->geometry(), QRect(0, 0, 320, 50));
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{0, 0}).top(), 50);
    EXPECT_EQ(footer->geometry(), QRect(0, 50 + 88, 320, 30));
    EXPECT_EQ(table.contentSize().height(), 50 + 88 + 30);
}

TEST_F(UITableViewTest, Pictures)
{
    rows.rowsPerSection = {3, 4};
    rows.headers = {QStringLiteral("常用城市"), QStringLiteral("全部城市")};
    UITableView plain;
    load(plain);
    plain.selectRowAtIndexPath(IndexPath{0, 1}, false, UITableView::ScrollPositionNone);
    const QImage plainPicture(TestSupport::savePicture(&plain, QStringLiteral("table_plain")));
    // The selected row in blue among white ones, under a grey-blue section header.
    const auto seen = [](const QImage& picture, const UITableView& table, const QWidget* part, QPoint at) {
        // A picture may have more pixels than the table has points: at 640 pixels wide the scale
        // is 2, and point (4, 88) is read at (8, 176).
        const double scale = picture.width() / double(table.width());
        return picture.pixelColor((QPointF(part->mapTo(&table, at)) * scale).toPoint());
    };
    UITableViewCell* chosen = plain.cellForRowAtIndexPath(IndexPath{0, 1});
    UITableViewCell* other = plain.cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_TRUE(chosen && other && plain.headerViewForSection(1));
    const QColor selection = seen(plainPicture, plain, chosen, QPoint(4, chosen->height() / 2));
    EXPECT_GT(selection.blue(), 200);
    EXPECT_LT(selection.red(), 40);
    EXPECT_EQ(seen(plainPicture, plain, other, QPoint(4, other->height() / 2)), QColor(Qt::white));
    QWidget* header = plain.headerViewForSection(1);
    const QColor band = seen(plainPicture, plain, header, QPoint(header->width() - 4, header->height() / 2));
    EXPECT_NEAR(band.red(), 150, 12);
    EXPECT_NEAR(band.green(), 163, 12);
    EXPECT_NEAR(band.blue(), 178, 12);

    // The grouped table's cells stand inset on its grey ground.
    UITableView grouped(UITableView::StyleGrouped);
    load(grouped);
    const QImage groupedPicture(TestSupport::savePicture(&grouped, QStringLiteral("table_grouped")));
    UITableViewCell* first = grouped.cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(seen(groupedPicture, grouped, first, QPoint(first->width() / 2, 3)), QColor(Qt::white));
    const int firstMiddle = first->mapTo(&grouped, QPoint(0, first->height() / 2)).y();
    // At the height of the cell's middle but 2 points from the table's edge: ground colour there
    // means the cell starts further in.
    EXPECT_EQ(seen(groupedPicture, grouped, &grouped, QPoint(2, firstMiddle)), QColor(239, 239, 244));
}
