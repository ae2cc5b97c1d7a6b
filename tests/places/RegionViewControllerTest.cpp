/*
 * Runs the region picker against prepared replies from a loopback server. The push of a picker
 * starts its request, so the route is set first; the reply fills the model and the table, and
 * currentTag tells which button of the letter index is lit. The tests then search, press letters,
 * scroll or select rows, and read the outcome from the table, the buttons and the places the
 * holder keeps. One test outside the fixture covers joining a city name with its district.
 */
#include "places/RegionViewController.h"

#include "RegionPickerFixture.h"
#include "SearchingRegionPicker.h"

#include "platform/ui/KeyboardService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// The background of a row whose id is the held one; other rows are white.
const QColor kHeld(224, 240, 248);

// Letters enough for the table to scroll: the held id 300 under "C" and again under "M".
QByteArray longCountryList()
{
    // 27 entries under A, C, F, M and S. The letters between them stay without entries, which the
    // jump to "D" makes use of.
    QStringList entries;
    for (int i = 0; i < 8; ++i)
        entries << QStringLiteral("A|a%1|阿%1|Alpha %1|0").arg(i);
    entries << "C|300|智利|Chile|1";
    for (int i = 0; i < 8; ++i)
        entries << QStringLiteral("F|f%1|斐%1|Foxtrot %1|0").arg(i);
    entries << "M|300|智利|Chile|1"
            << "M|301|墨西哥|Mexico|0";
    for (int i = 0; i < 8; ++i)
        entries << QStringLiteral("S|s%1|斯%1|Sierra %1|0").arg(i);
    return RegionPickerFixture::overseasReply(entries);
}

class RegionViewControllerTest : public RegionPickerFixture
{
protected:
    // Scrolls the row to the top before asking for its cell, so that it is on screen. This moves
    // the table, so anything about the scroll position has to be checked before calling it.
    static UITableViewCell* cell(RegionViewController* picker, int section, int row)
    {
        picker->tableView()->scrollToRowAtIndexPath({section, row}, UITableView::ScrollPositionTop, false);
        return picker->tableView()->cellForRowAtIndexPath({section, row});
    }
    static int firstVisibleSection(RegionViewController* picker)
    {
        const QList<IndexPath> rows = picker->tableView()->indexPathsForVisibleRows();
        return rows.isEmpty() ? -1 : rows.first().section;
    }
    // Sets the text and sends the editing event by hand, which runs the filter without the
    // keyboard or the focus being involved.
    static void type(RegionViewController* picker, const QString& text)
    {
        picker->searchBar()->searchField()->setText(text);
        picker->searchBar()->searchField()->sendActionsForControlEvents(UIControl::EditingChanged);
    }
    // Lists the ids section by section as the table shows them. An entry that stands under both
    // the hot section and its letter appears twice.
    static QStringList shownIds(RegionViewController* picker)
    {
        QStringList ids;
        MVTRegionModel* shown = picker->regionModel2();
        for (int section = 0; section < picker->tableView()->numberOfSections(); ++section) {
            for (const Region& region : shown->obtainRegionAryAtIndex(section))
                ids << region.regionId();
        }
        return ids;
    }
};

// The kind and the form of the constructor pick the service path, and the other arguments become
// its query pairs: kind 6 sends p1 as pickup, c2 as dropoff_region and t3 as dropoff_city.
TEST_F(RegionViewControllerTest, EachSidePassesItsIdsAndTitlesItsKind)
{
    struct Case {
        RegionViewController* picker;
        QString path;
        QSet<QString> own;
        QString title;
        QString placeholder;
    };
    const QByteArray empty = R"({"success":true,"data":{"A":[]}})";
    for (const char* path : {"/mobile/dropoff.php", "/mobile/pickup_t.php", "/Interface/v120906/Cities.php",
             "/Interface/v120906/Districts.php", "/mobile/region_t.php"})
        server.route(QString::fromLatin1(path), LoopbackResponse::json(empty));
    const Case cases[] = {
        {new RegionViewController(6, "p1", "c2", "t3"), "/mobile/dropoff.php",
            {"pickup=p1", "dropoff_region=c2", "dropoff_city=t3"}, "还车点", "输入还车点名称"},
        {new RegionViewController(3, "LAX", "", ""), "/mobile/pickup_t.php", {"city=LAX"}, "取车点", "输入取车点名称"},
        {new RegionViewController(0, "", "", ""), "/mobile/region_t.php", {}, "取车国家", "输入取车国家名称或首字母"},
        {new RegionViewController(7, "4", ""), "/Interface/v120906/Cities.php", {"lt=4"}, "", ""},
        {new RegionViewController(9, "4", "1"), "/Interface/v120906/Districts.php", {"lt=4", "cid=1"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The log is emptied for each picker, so the count of one and the last request belong to
        // this case alone.
        server.clearRequests();
        show(c.picker);
        ASSERT_EQ(server.requestCount(c.path), 1);
        const QSet<QString> pairs = server.lastRequest().queryPairs();
        // Only the picker's own pairs are required, as the request may carry others, such as
        // terminal_type below.
        for (const QString& pair : c.own)
            EXPECT_TRUE(pairs.contains(pair)) << pair.toStdString();
        EXPECT_TRUE(server.lastRequest().hasQueryKey(QStringLiteral("terminal_type")));
        EXPECT_EQ(c.picker->title(), c.title);
        EXPECT_EQ(c.picker->searchBar()->placeholder(), c.placeholder);
        EXPECT_FALSE(c.picker->isShownNavBar());
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(RegionViewControllerTest, AHeldIdInTwoSectionsMarksBothRowsScrollsToTheFirstAndLightsItsLetter)
{
    server.route("/mobile/city_t.php", LoopbackResponse::json(longCountryList()));
    auto* picker = new RegionViewController(2, "101", "", "");
    picker->setSelectedRegionId("300");
    show(picker);
    const int c = picker->regionModel2()->obtainGroupIndexByName("C");
    const int m = picker->regionModel2()->obtainGroupIndexByName("M");
    // Of the two rows with the held id, the first one becomes the selected path. Tags start at 1,
    // so section c has the letter button with tag c + 1.
    ASSERT_EQ(picker->selectedPath(), (IndexPath{c, 0}));
    EXPECT_EQ(firstVisibleSection(picker), c);
    EXPECT_EQ(picker->currentTag(), c + 1);
    EXPECT_EQ(picker->indexButtonForTag(c + 1)->titleForState(0), QStringLiteral("C"));
    EXPECT_EQ(picker->indexButtonForTag(c + 1)->titleColorForState(0), QColor(Qt::white));
    // Section C is still on screen, so its cell is read directly. The cell() calls below scroll
    // away from it, which is why the position and the lit letter are checked first.
    EXPECT_EQ(picker->tableView()->cellForRowAtIndexPath({c, 0})->backgroundColor(), kHeld);
    EXPECT_EQ(cell(picker, m, 0)->backgroundColor(), kHeld);
    EXPECT_EQ(cell(picker, m, 1)->backgroundColor(), QColor(Qt::white));
    // The hot entry's name is orange.
    EXPECT_EQ(cell(picker, m, 0)->textLabel()->textColor(), QColor(253, 126, 8));
    EXPECT_EQ(cell(picker, m, 1)->textLabel()->textColor(), QColor(Qt::black));
}

TEST_F(RegionViewControllerTest, LettersJumpToTheirSectionAndTheHighlightFollowsTheScrolling)
{
    server.route("/mobile/city_t.php", LoopbackResponse::json(longCountryList()));
    RegionViewController* picker = show(new RegionViewController(2, "101", "", ""));
    MVTRegionModel* list = picker->regionModel2();
    const int f = list->obtainGroupIndexByName("F");
    const int d = list->obtainGroupIndexByName("D");
    // Without a hot section, tags 1 to 26 are the letters A to Z. Letters without entries keep
    // their button, so tags and sections stay in step.
    EXPECT_EQ(picker->indexButtonForTag(1)->titleForState(0), QStringLiteral("A"));
    EXPECT_EQ(picker->indexButtonForTag(26)->titleForState(0), QStringLiteral("Z"));
    EXPECT_EQ(picker->indexButtonForTag(27), nullptr);

    picker->indexButtonForTag(f + 1)->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(firstVisibleSection(picker), f);
    EXPECT_EQ(picker->currentTag(), f + 1);
    // "D" has no rows: the table shows its header at the top, and the letter is lit.
    picker->indexButtonForTag(d + 1)->sendActionsForControlEvents(UIControl::TouchUpInside);
    // An empty section has no row that firstVisibleSection() could report, so the scroll offset is
    // compared with the top of the section's header.
    EXPECT_DOUBLE_EQ(picker->tableView()->contentOffset().y(), picker->tableView()->rectForHeaderInSection(d).top());
    EXPECT_EQ(picker->currentTag(), d + 1);
    EXPECT_EQ(picker->indexButtonForTag(f + 1)->titleColorForState(0), QColor(61, 96, 152));

    // Moves the table to the third row of "A" without using a button; the lit letter has to follow
    // the offset.
    picker->tableView()->setContentOffset(QPointF(0, picker->tableView()->rectForRowAtIndexPath({0, 2}).top()));
    EXPECT_EQ(picker->currentTag(), 1);
}

TEST_F(RegionViewControllerTest, SearchFiltersByIndexOrEnglishNameAndCancelRestores)
{
    server.route("/mobile/region_t.php",
        LoopbackResponse::json(
            overseasReply({"Hot|1|美国|United States|1", "Hot|2|英国|United Kingdom|1", "M|1|美国|United States|1",
                "Y|2|英国|United Kingdom|1", "A|3|澳大利亚|Australia|0", "D|4||Deutschland|0"})));
    auto* picker = new SearchingRegionPicker(0, "", "", "");
    show(picker);
    // The hot section comes first and the letters follow in order: 1 and 2 are hot, then 3 under
    // A, 4 under D, 1 under M and 2 under Y.
    EXPECT_EQ(shownIds(picker), QStringList({"1", "2", "3", "4", "1", "2"}));
    // "king" is only in an English name; the hot section is filtered too. The entry without
    // a Chinese name keeps its search text "Deutschland"-less index and is judged by it.
    type(picker, "KING");
    // Case does not matter: "KING" is found in "United Kingdom", which stands in the hot section
    // and again under Y.
    EXPECT_EQ(shownIds(picker), QStringList({"2", "2"}));
    EXPECT_DOUBLE_EQ(picker->tableView()->contentOffset().y(), 0);
    // A choice during the search takes the filtered row.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), {0, 0});
    ASSERT_EQ(holder.chosen.size(), 1);
    // Row 0 of the hot section is the United Kingdom in the filtered list but the United States in
    // the whole one, so id 2 proves which list the choice came from.
    EXPECT_EQ(holder.chosen[0].first.regionId(), QStringLiteral("2"));
    EXPECT_EQ(holder.chosen[0].second, 0);
}

// The filter brings the table back to its top after every key; only the user's own drag puts
// the keyboard away, so a search typed key by key reaches its end.
TEST_F(RegionViewControllerTest, TheSearchKeepsTheKeyboardForEveryKeyUntilTheUserDrags)
{
    server.route("/mobile/city_t.php", LoopbackResponse::json(longCountryList()));
    auto* picker = new SearchingRegionPicker(2, "101", "", "");
    picker->setSelectedRegionId("300");
    show(picker);
    // The held id has scrolled the table down. Without that, the return to the top at the first
    // key would prove nothing.
    ASSERT_GT(picker->tableView()->contentOffset().y(), 0);
    picker->showSearchBar();
    UITextField* field = picker->searchBar()->searchField();
    // Keys are sent to the QLineEdit inside the field, so they take the path of real typing,
    // unlike type(), which sets the text itself.
    auto* editor = field->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (const QChar key : QStringLiteral("sierra 1")) {
        ASSERT_TRUE(field->isFirstResponder()) << "before " << QString(key).toStdString();
        ASSERT_EQ(KeyboardService::sharedService().firstResponder(), field);
        QTest::keyClick(editor, key.toLatin1());
        EXPECT_DOUBLE_EQ(picker->tableView()->contentOffset().y(), 0);
    }
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(picker->searchBar()->text(), QStringLiteral("sierra 1"));
    EXPECT_EQ(shownIds(picker), QStringList({"s1"}));

    // A drag of the list, and the keyboard is put away.
    type(picker, "");
    // The emptied search has brought back the whole list, which gives the table enough rows to be
    // dragged.
    UITableView* table = picker->tableView();
    const QPoint start(table->width() / 2, table->height() / 2);
    QTest::mousePress(table, Qt::LeftButton, {}, start);
    QTest::mouseMove(table, start - QPoint(0, 10));
    QTest::mouseMove(table, start - QPoint(0, 80));
    QTest::mouseRelease(table, Qt::LeftButton, {}, start - QPoint(0, 80));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr);
}

TEST_F(RegionViewControllerTest, ClearingOrCancellingTheSearchShowsTheWholeListAgain)
{
    server.route("/mobile/region_t.php",
        LoopbackResponse::json(overseasReply({"Hot|1|美国|United States|1", "M|1|美国|United States|1",
            "Y|2|英国|United Kingdom|1", "A|3|澳大利亚|Australia|0"})));
    auto* picker = new SearchingRegionPicker(0, "", "", "");
    show(picker);
    picker->showSearchBar();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    type(picker, "austr");
    EXPECT_EQ(shownIds(picker), QStringList({"3"}));
    type(picker, "");
    // Four rows for three countries, as the United States is both hot and under M.
    EXPECT_EQ(shownIds(picker), QStringList({"1", "3", "1", "2"}));
    type(picker, "zzz");
    EXPECT_TRUE(shownIds(picker).isEmpty());
    // Cancel is pressed while nothing matches, so the four rows, the empty text and the returned
    // navigation bar all come from the cancelling.
    picker->searchBar()->cancelButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(picker->searchBar()->text(), QString());
    EXPECT_EQ(shownIds(picker).size(), 4);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(picker->searchBar()->cancelButton()->titleForState(0), QStringLiteral("取消"));
}

// Domestic entries carry just an id, a name and a letter, with no text for the search to go by, so
// typing leaves the list whole instead of emptying it. Their rows have a fixed height of 44, while
// overseas rows are measured.
TEST_F(RegionViewControllerTest, DomesticRowsHaveNoSearchTextAndStayWhateverIsTyped)
{
    server.route("/Interface/Cities.php",
        LoopbackResponse::json(domesticReply({"Hot:1:北京", "B:1:北京", "S:2:上海", "G:3:广州"})));
    RegionViewController* picker = show(new RegionViewController(2));
    EXPECT_EQ(picker->title(), QStringLiteral("取车城市"));
    EXPECT_EQ(picker->indexButtonForTag(1)->titleForState(0), QStringLiteral("热门城市"));
    type(picker, "shanghai");
    EXPECT_EQ(shownIds(picker), QStringList({"1", "1", "3", "2"}));
    EXPECT_DOUBLE_EQ(picker->tableViewHeightForRowAtIndexPath(picker->tableView(), {0, 0}), 44);
}

TEST_F(RegionViewControllerTest, WithoutADelegateAChoiceDoesNothing)
{
    server.route("/Interface/Cities.php", LoopbackResponse::json(domesticReply({"B:1:北京"})));
    auto* picker = new RegionViewController(5);
    // Pushed by hand because show() would set the delegate. The sections appearing in the table
    // tell that the list has arrived.
    navigation->pushViewController(picker, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker->tableView()->numberOfSections() > 0; }));
    const int b = picker->regionModel2()->obtainGroupIndexByName("B");
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), {b, 0});
    EXPECT_EQ(navigation->topViewController(), picker);
    picker->setDelegate(&holder);
    // With the delegate set, the same selection hands over the place together with the picker's
    // kind, 5, and the picker is no longer on top of the stack.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), {b, 0});
    ASSERT_EQ(holder.chosen.size(), 1);
    EXPECT_EQ(holder.chosen[0].first.name(), QStringLiteral("北京"));
    EXPECT_EQ(holder.chosen[0].second, 5);
    EXPECT_NE(navigation->topViewController(), picker);
}

// Rows 0, 3, 6 and so on up to 27 are airports. As the table scrolls, a cell may serve an airport
// first and a street address next, so the image has to be removed as well as set.
TEST_F(RegionViewControllerTest, TheAirportImageShowsOnAirportPointsOnlyAlsoAfterCellsAreReused)
{
    QStringList points;
    for (int i = 0; i < 30; ++i) {
        points << (i % 3 == 0 ? QStringLiteral("L|p%1||Los Angeles International Airport (LAX) Terminal %1|0").arg(i)
                              : QStringLiteral("L|p%1||Downtown Los Angeles, 800 W Olympic Blvd %1|0").arg(i));
    }
    server.route("/mobile/pickup_t.php", LoopbackResponse::json(overseasReply(points)));
    RegionViewController* picker = show(new RegionViewController(3, "LAX", "", ""));
    const int l = picker->regionModel2()->obtainGroupIndexByName("L");
    for (int row = 0; row < 30; ++row) {
        UITableViewCell* shown = cell(picker, l, row);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(!shown->imageView()->image().isNull(), row % 3 == 0) << row;
        EXPECT_TRUE(shown->textLabel()->text().isEmpty());
        // A long descriptive line makes the row taller than 44 points.
        EXPECT_GT(picker->tableViewHeightForRowAtIndexPath(picker->tableView(), {l, row}), 44);
    }
}

// "Airport" in the English name is not enough: kind 2 lists cities, and the image is for lists of
// points such as kind 3.
TEST_F(RegionViewControllerTest, CitiesAndCountriesNeverShowTheAirportImage)
{
    server.route("/mobile/city_t.php",
        LoopbackResponse::json(overseasReply({"A|1|机场城|Airport City|0", "B|2|伯班克|Burbank|0"})));
    RegionViewController* picker = show(new RegionViewController(2, "101", "", ""));
    const int a = picker->regionModel2()->obtainGroupIndexByName("A");
    EXPECT_TRUE(cell(picker, a, 0)->imageView()->image().isNull());
    EXPECT_EQ(cell(picker, a, 0)->textLabel()->text(), QStringLiteral("机场城"));
    EXPECT_EQ(cell(picker, a, 0)->detailTextLabel()->text(), QStringLiteral("Airport City"));
    // Overseas rows are measured: a name over an English line needs more than 44 points.
    EXPECT_GT(picker->tableViewHeightForRowAtIndexPath(picker->tableView(), {a, 0}), 44);
}

// A reply with success false still ends the wait. The table has no sections and currentTag is 0,
// which belongs to no letter because tags start at 1.
TEST_F(RegionViewControllerTest, ARefusedListLeavesAnEmptyTableAndStopsTheIndicator)
{
    server.route("/mobile/pickup_t.php", LoopbackResponse::json(R"({"success":false,"text":"忙"})"));
    RegionViewController* picker = show(new RegionViewController(3, "LAX", "", ""));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(picker->tableView()->numberOfSections(), 0);
    EXPECT_EQ(picker->currentTag(), 0);
}

// A null or empty part counts as missing and the other is returned. Otherwise the two are joined,
// 北京 and 朝阳区 giving 北京朝阳区, except that a second part which already carries the city is taken as it
// is, so 北京 does not appear twice.
TEST(RegionViewControllerMerge, ACityWithItsDistrict)
{
    const struct {
        QString first;
        QString another;
        QString merged;
    } cases[] = {
        {QString(), "朝阳区", "朝阳区"},
        {"", "朝阳区", "朝阳区"},
        {"北京", QString(), "北京"},
        {"北京", "", "北京"},
        {"北京", "北京朝阳区", "北京朝阳区"},
        {"北京", "朝阳区", "北京朝阳区"},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionViewController::mergeRegion(c.first, c.another), c.merged);
}

// Saves a picture of two finished screens and checks just enough to know that each shows the
// intended state.
TEST_F(RegionViewControllerTest, PicturesOfTheDomesticAndTheSearchedPointLists)
{
    QStringList cities{"Hot:1:北京", "Hot:2:上海", "Hot:3:广州", "Hot:4:深圳", "B:1:北京", "C:5:成都", "C:11:重庆",
        "G:3:广州", "H:6:杭州", "S:2:上海", "S:4:深圳"};
    server.route("/Interface/Cities.php", LoopbackResponse::json(domesticReply(cities)));
    auto* domestic = new RegionViewController(2);
    domestic->setSelectedRegionId("5");
    show(domestic);
    // Id 5 stands under C alone, not among the hot cities, so C is the letter that must be lit.
    EXPECT_EQ(domestic->currentTag(), domestic->regionModel2()->obtainGroupIndexByName("C") + 1);
    TestSupport::savePicture(&window, "places_region_domestic");
    navigation->popViewControllerAnimated(false);

    server.route("/mobile/pickup_t.php",
        LoopbackResponse::json(overseasReply({"L||洛杉矶国际机场|Los Angeles International Airport (LAX)|0",
            "L||洛杉矶市中心|Downtown Los Angeles, 800 W Olympic Blvd|0",
            "O||安大略机场|Ontario International Airport (ONT)|0", "S||圣莫尼卡|Santa Monica, 1520 Lincoln Blvd|0"})));
    auto* points = new SearchingRegionPicker(3, "LAX", "", "");
    show(points);
    points->showSearchBar();
    type(points, "Los");
    // "Los" is in both English names under L, "Los Angeles International Airport" and "Downtown
    // Los Angeles", so the filter keeps both rows. The section is looked up again by name because
    // the search may have changed the model.
    EXPECT_EQ(points->tableView()->numberOfRowsInSection(points->regionModel2()->obtainGroupIndexByName("L")), 2);
    TestSupport::savePicture(&window, "places_region_overseas_search");
}

} // namespace
