/*
 * Drives the two-level picker, cities on the left and a chosen city's airports in a sub-table,
 * against a loopback server. Each test opens a picker, with or without a held city and airport,
 * waits until the sub-table has stopped loading, then reads rows, requests and the choices
 * gathered in holder. The server handler consults three fixture members at request time, so a test
 * changes what a city answers by editing them before the tap that asks. The tests cover
 * preselection, reporting order, overlapping loads, failure with retry, and reuse of a loaded
 * list.
 */
#include "chauffeur/CityAirportController.h"

#include "../places/RegionPickerFixture.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

#include <QSet>

#include <gtest/gtest.h>

namespace
{

const QString kCityAirportControllerCities = QStringLiteral("/Interface/v120906/Cities.php");
const QString kCityAirportControllerAirports = QStringLiteral("/Interface/v120906/Airport.php");

class CityAirportControllerTest : public RegionPickerFixture
{
protected:
    void SetUp() override
    {
        RegionPickerFixture::SetUp();
        // Beijing and Shanghai are listed twice, under Hot and under their letter. B and S each
        // hold one city, so row 0 of either group is unambiguous.
        server.route(kCityAirportControllerCities,
            LoopbackResponse::json(domesticReply(
                {"Hot:110100:北京", "Hot:310100:上海", "B:110100:北京", "S:310100:上海", "G:440100:广州"})));
        // Airports by city; a city may be told to answer late or to fail.
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            // Only airport requests are answered here; nullopt declines the rest, such as the city
            // list routed above.
            if (request.path != kCityAirportControllerAirports)
                return std::nullopt;
            const QString city = request.queryValue(QStringLiteral("cid"));
            // Failure wins over any stored reply. A city without an entry, such as 440100, gets a
            // successful but empty list, which is a different case from the 500.
            LoopbackResponse response = failingCities.contains(city)
                ? LoopbackResponse::text("down", 500)
                : LoopbackResponse::json(airports.value(city, R"({"success":true,"data":[]})"));
            response.delayMs = lateCities.contains(city) ? 400 : 0;
            return response;
        });
        // Pudong's id is the number 3 and Hongqiao's the string "4". The first test holds "3" as
        // text and expects row 0, so both JSON forms have to be read as the same kind of id.
        airports.insert(
            "310100", R"({"success":true,"data":[{"i":3,"n":"上海浦东国际机场"},{"i":"4","n":"上海虹桥国际机场"}]})");
        airports.insert("110100", R"({"success":true,"data":[{"i":"1","n":"北京首都国际机场"}]})");
    }

    // As the pick-up form makes it.
    CityAirportController* picker(const QString& heldCity, const QString& heldAirport)
    {
        // The 7 given here comes back with the chosen city, and the 10 set below comes back with
        // the chosen airport; that is how the receiver tells the two apart.
        auto* picker = new CityAirportController(7, "6", "");
        picker->setTitle("抵达机场");
        picker->setShouldUseSubTable(true);
        picker->setSelectedRegionId(heldCity);
        picker->setSubRegionType(10);
        picker->setSubRegionInOrOutLand(1);
        picker->setSubCityTp("6");
        picker->setSubSelectedRegionId(heldAirport);
        return show(picker);
    }
    // True means only that loading has ended, not that airports arrived: a failed request ends it
    // too, so callers check the names afterwards.
    static bool airportsShown(CityAirportController* picker)
    {
        return TestSupport::waitUntil([picker] { return !picker->isSubTableLoading(); });
    }
    static QStringList names(CityAirportController* picker)
    {
        QStringList found;
        for (int row = 0; row < picker->subTable()->numberOfRowsInSection(0); ++row)
            found << picker->subTableCellTitleAtIndexPath({0, row});
        return found;
    }
    // Looks the section up by group name because its index depends on the city reply, then selects
    // that group's first city.
    void tapCity(CityAirportController* picker, const QString& group)
    {
        const int section = picker->regionModel2()->obtainGroupIndexByName(group);
        picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), {section, 0});
    }

    QHash<QString, QByteArray> airports;
    QSet<QString> lateCities;
    QSet<QString> failingCities;
};

TEST_F(CityAirportControllerTest, TheHeldCitysAirportsSlideInWithTheHeldAirportAndAChoiceGoesBackCityFirst)
{
    CityAirportController* airportPicker = picker("310100", "3");
    ASSERT_TRUE(airportsShown(airportPicker));
    EXPECT_TRUE(airportPicker->subTableVisable());
    EXPECT_EQ(names(airportPicker), QStringList({"上海浦东国际机场", "上海虹桥国际机场"}));
    ASSERT_TRUE(airportPicker->subSelectedPath().has_value());
    EXPECT_EQ(airportPicker->subSelectedPath()->row, 0);
    // With no recorded request, value(0) gives a default one, so the checks below fail instead of
    // reading past the end.
    const RecordedRequest asked = server.requestsTo(kCityAirportControllerAirports).value(0);
    EXPECT_EQ(asked.queryValue("lt"), "6");
    EXPECT_EQ(asked.queryValue("cid"), "310100");
    // The airports have no section header; the cities keep theirs.
    EXPECT_EQ(airportPicker->tableViewHeightForHeaderInSection(airportPicker->subTable(), 0), 0);
    EXPECT_EQ(airportPicker->tableViewHeightForHeaderInSection(airportPicker->tableView(), 0),
        RegionViewController::kHeaderHeight);
    TestSupport::savePicture(&window, "CityAirportController");

    // Hidden beforehand so that the last check shows the choice brings the bar back.
    navigation->setNavigationBarHidden(true);
    airportPicker->tableViewDidSelectRowAtIndexPath(airportPicker->subTable(), {0, 1});
    // One tap on an airport reports twice, city first. Stopping here on a wrong count protects the
    // indexing below.
    ASSERT_EQ(holder.chosen.size(), 2);
    EXPECT_EQ(holder.chosen[0].first.regionId(), "310100");
    EXPECT_EQ(holder.chosen[0].second, 7);
    EXPECT_EQ(holder.chosen[1].first.regionId(), "4");
    EXPECT_EQ(holder.chosen[1].first.name(), "上海虹桥国际机场");
    EXPECT_EQ(holder.chosen[1].second, 10);
    EXPECT_NE(navigation->topViewController(), airportPicker);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(CityAirportControllerTest, OnlyAHeldAirportOfTheListIsSelectedAndAnOddLastEntryIsNoAirport)
{
    // Replaces the reply from SetUp for this city.
    airports.insert("310100", R"({"success":true,"data":[{"i":"3","n":"浦东"},{"i":"4"}]})");
    // Neither an empty id nor one absent from the list may select a row; falling back to the first
    // airport would fail here.
    for (const char* held : {"", "9"}) {
        SCOPED_TRACE(held);
        CityAirportController* airportPicker = picker("310100", held);
        ASSERT_TRUE(airportsShown(airportPicker));
        EXPECT_FALSE(airportPicker->subSelectedPath().has_value());
        navigation->popViewControllerAnimated(false);
    }
    // No city is held this time, so the airports are loaded by the tap.
    auto* odd = new CityAirportController(7, "6", "");
    odd->setShouldUseSubTable(true);
    show(odd);
    tapCity(odd, "S");
    ASSERT_TRUE(airportsShown(odd));
    // "4" has an id and no name: it is no row.
    EXPECT_EQ(names(odd), QStringList({"浦东"}));
    // With the nameless entry dropped, one row remains: row 1 is just past the end and -1 just
    // before the start. Both must give an empty string.
    EXPECT_EQ(odd->obtainAirportsIDForRow(1), QString());
    EXPECT_EQ(odd->obtainAirportsNameForRow(-1), QString());
}

TEST_F(CityAirportControllerTest, AnotherCityWhileTheFirstLoadsShowsOnlyItsAirportsAndNothingGoesBackMeanwhile)
{
    lateCities.insert("110100");
    CityAirportController* airportPicker = picker("", "");
    tapCity(airportPicker, "B");
    EXPECT_TRUE(airportPicker->isSubTableLoading());
    // Beijing's answer is held back for 400 ms, so this tap lands while the sub-table is loading
    // and must report nothing.
    airportPicker->tableViewDidSelectRowAtIndexPath(airportPicker->subTable(), {0, 0});
    EXPECT_TRUE(holder.chosen.isEmpty());
    tapCity(airportPicker, "S");
    ASSERT_TRUE(airportsShown(airportPicker));
    // Outlasts the 400 ms delay, so Beijing's late answer has had time to arrive. Without the
    // wait, the names could be checked before it had a chance to overwrite Shanghai's.
    TestSupport::spin(600);
    EXPECT_EQ(names(airportPicker), QStringList({"上海浦东国际机场", "上海虹桥国际机场"}));
    airportPicker->tableViewDidSelectRowAtIndexPath(airportPicker->subTable(), {0, 0});
    ASSERT_EQ(holder.chosen.size(), 2);
    // The reported city must be the one tapped last, matching the airports on show.
    EXPECT_EQ(holder.chosen[0].first.name(), "上海");
}

TEST_F(CityAirportControllerTest, AFailedListIsToldAndTheCityRetriesWhileACachedCitySendsNothing)
{
    failingCities.insert("110100");
    CityAirportController* airportPicker = picker("", "");
    tapCity(airportPicker, "B");
    ASSERT_TRUE(airportsShown(airportPicker));
    EXPECT_TRUE(names(airportPicker).isEmpty());
    EXPECT_EQ(airportPicker->subTableEmptyMessage(), "列表是空的");
    ASSERT_NE(Toast::currentToast(), nullptr);
    EXPECT_EQ(Toast::currentToast()->text(), "抱歉，加载数据失败了，请重试");

    // The handler now answers Beijing normally, so tapping the same city again has to send a new
    // request rather than keep the failed result.
    failingCities.clear();
    tapCity(airportPicker, "B");
    ASSERT_TRUE(airportsShown(airportPicker));
    EXPECT_EQ(names(airportPicker), QStringList({"北京首都国际机场"}));
    EXPECT_TRUE(airportPicker->subTableEmptyMessage().isEmpty());
    // Two requests: the failed one and the retry.
    EXPECT_EQ(server.requestsTo(kCityAirportControllerAirports).size(), 2);

    // Its answer was kept: the city's airports come at once, without a request.
    tapCity(airportPicker, "B");
    // Checked straight after the tap, with no waiting, so a load that was merely quick would still
    // be noticed.
    EXPECT_FALSE(airportPicker->isSubTableLoading());
    EXPECT_EQ(names(airportPicker), QStringList({"北京首都国际机场"}));
    EXPECT_EQ(server.requestsTo(kCityAirportControllerAirports).size(), 2);
}

} // namespace
