#include "HolidayBreaks.h"
#include "StandinClient.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{

class PlacesServicesTest : public ::testing::Test
{
protected:
    // The server has to start first, as the client is built on its base URL. A failed assertion
    // here is fatal, so gtest skips the test body and no test runs with a null client.
    void SetUp() override
    {
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
    }

    // "group:name=id" of every entry of a list reply.
    static QStringList entries(const QJsonObject& reply)
    {
        // A reply whose data is missing or empty gives an empty list, and then the check inside
        // the loop never runs; callers must assert on the contents as well.
        QStringList result;
        const QJsonObject groups = reply.value(QStringLiteral("data")).toObject();
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            for (const QJsonValue& entry : it.value().toArray()) {
                const QJsonObject fields = entry.toObject();
                result << it.key() + QLatin1Char(':') + fields.value(QStringLiteral("n")).toString() + QLatin1Char('=')
                        + fields.value(QStringLiteral("i")).toString();
                // Outside Hot, an entry's f must equal the key of its group. Hot gathers cities of
                // various letters, so there f is compared with itself and always passes.
                EXPECT_EQ(fields.value(QStringLiteral("f")).toString(),
                    it.key() == QLatin1String("Hot") ? fields.value(QStringLiteral("f")).toString() : it.key());
            }
        }
        return result;
    }

    // Declared before the client, so the client is destroyed first, while the server still exists.
    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

// The lunar festivals, 清明 and the fixed days, against the published dates.
TEST(HolidayBreaksTest, FestivalsFallOnTheirPublishedDays)
{
    const struct {
        int year;
        QDate springFestival;
        QDate qingming;
        QDate dragonBoat;
        QDate midAutumn;
    } cases[] = {
        {2024, {2024, 2, 10}, {2024, 4, 4}, {2024, 6, 10}, {2024, 9, 17}},
        {2025, {2025, 1, 29}, {2025, 4, 4}, {2025, 5, 31}, {2025, 10, 6}},
        {2026, {2026, 2, 17}, {2026, 4, 5}, {2026, 6, 19}, {2026, 9, 25}},
        {2027, {2027, 2, 6}, {2027, 4, 5}, {2027, 6, 9}, {2027, 9, 15}},
        {2028, {2028, 1, 26}, {2028, 4, 4}, {2028, 5, 28}, {2028, 10, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(HolidayBreaks::chineseDate(c.year, 1, 1), c.springFestival);
        EXPECT_EQ(HolidayBreaks::qingming(c.year), c.qingming);
        EXPECT_EQ(HolidayBreaks::chineseDate(c.year, 5, 5), c.dragonBoat);
        EXPECT_EQ(HolidayBreaks::chineseDate(c.year, 8, 15), c.midAutumn);
    }
}

// The new moon of February 2027 comes four minutes before midnight in Beijing, which ICU's
// own lunar theory puts on the next day.
TEST(HolidayBreaksTest, NewMoonsFallOnTheirMinute)
{
    // 15:56 UTC is 23:56 in Beijing, eight hours ahead, so a result five minutes late would move
    // the whole festival to 7 February.
    const QDateTime expected(QDate(2027, 2, 6), QTime(15, 56), QTimeZone::utc());
    // The search starts ten days early, less than half a lunar month, so this new moon is still
    // the nearest one.
    const qint64 found = HolidayBreaks::newMoonNear(expected.addDays(-10).toMSecsSinceEpoch());
    // One minute of tolerance, in milliseconds, is well inside the four minutes left before
    // midnight.
    EXPECT_LT(qAbs(found - expected.toMSecsSinceEpoch()), 60 * 1000);
    // Entries 0 to 2 are 元旦, so index 3 opens 春节, on the eve of the new moon's day.
    EXPECT_EQ(HolidayBreaks::breaksOfYear(2027).at(3), (HolidayDay{QDate(2027, 2, 5), QStringLiteral("春节")}));
}

TEST(HolidayBreaksTest, EachBreakSpansItsUsualDaysAndEveryDayIsListedOnce)
{
    const QList<HolidayDay> days = HolidayBreaks::breaksOfYear(2025);
    QMap<QString, int> lengths;
    QSet<QDate> seen;
    QDate previous;
    for (const HolidayDay& day : days) {
        ++lengths[day.name];
        EXPECT_FALSE(seen.contains(day.date)) << day.date.toString().toStdString();
        seen.insert(day.date);
        // Dates must strictly ascend; the first day passes because a default QDate is invalid.
        EXPECT_TRUE(!previous.isValid() || previous < day.date);
        previous = day.date;
    }
    // 中秋 (6 October) shares two days with 国庆, which it keeps as the earlier row of the table.
    EXPECT_EQ(lengths,
        (QMap<QString, int>{
            {"元旦", 3}, {"春节", 8}, {"清明节", 3}, {"劳动节", 5}, {"端午节", 3}, {"中秋节", 3}, {"国庆节", 5}}));
    EXPECT_EQ(days.first(), (HolidayDay{QDate(2025, 1, 1), QStringLiteral("元旦")}));
    EXPECT_TRUE(days.contains(HolidayDay{QDate(2025, 1, 28), QStringLiteral("春节")})); // the eve
    // 7 October is one of the two shared days: with them 国庆节 would count 7, without them 5.
    EXPECT_TRUE(days.contains(HolidayDay{QDate(2025, 10, 7), QStringLiteral("中秋节")}));
    EXPECT_EQ(HolidayBreaks::replyText({{QDate(2025, 1, 1), QStringLiteral("元旦")}}),
        QByteArray(R"({"data":[{"d":"2025-01-01","n":"元旦"}],"success":true})"));
}

TEST_F(PlacesServicesTest, HolidaysAreTheBreaksOfTheStandinsYearAndTheNext)
{
    ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?today=2026-03-02")).success());
    const StandinClient::Answer answer = client->get(QStringLiteral("/Interface/Holidays.php?terminal_type=2"));
    ASSERT_TRUE(answer.success());
    EXPECT_EQ(answer.body, HolidayBreaks::replyText(HolidayBreaks::breaksOfYears(2026, 2027)));
    const QJsonArray data = answer.json().value(QStringLiteral("data")).toArray();
    EXPECT_EQ(data.first().toObject().value(QStringLiteral("d")).toString(), QStringLiteral("2026-01-01"));
    // 中秋 of 2027 falls on 15 September, so 国庆节 closes that year's list.
    EXPECT_EQ(data.last().toObject().value(QStringLiteral("d")).toString(), QStringLiteral("2027-10-07"));

    // 30 February doesn't exist: the request is refused and the date set before stays in force.
    EXPECT_FALSE(client->get(QStringLiteral("/__standin/config?today=2026-02-30")).success());
    EXPECT_EQ(server.config().today(), QDate(2026, 3, 2));
    ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?today=")).success());
    EXPECT_NE(server.config().today(), QDate(2026, 3, 2));
}

TEST_F(PlacesServicesTest, ChauffeurCitiesAndTheirDistrictsByServiceCode)
{
    const QStringList daily = entries(client->get(QStringLiteral("/Interface/v120906/Cities.php?lt=4")).json());
    // 北京 is listed twice, under Hot and under its own letter, with the same id.
    EXPECT_TRUE(daily.contains(QStringLiteral("Hot:北京=110100")));
    EXPECT_TRUE(daily.contains(QStringLiteral("B:北京=110100")));
    EXPECT_TRUE(daily.contains(QStringLiteral("S:上海=310100")));
    EXPECT_TRUE(daily.contains(QStringLiteral("K:昆明=530100")));
    const QStringList wedding = entries(client->get(QStringLiteral("/Interface/v120906/Cities.php?lt=8")).json());
    EXPECT_FALSE(wedding.contains(QStringLiteral("K:昆明=530100")));
    EXPECT_LT(wedding.size(), daily.size());

    const QStringList beijing
        = entries(client->get(QStringLiteral("/Interface/v120906/Districts.php?lt=4&cid=110100")).json());
    EXPECT_EQ(beijing.size(), 16);
    EXPECT_TRUE(beijing.contains(QStringLiteral("H:海淀区=110108")));
    EXPECT_TRUE(beijing.contains(QStringLiteral("C:朝阳区=110105")));
    // The forms' first start: 上海 and its 宝山区.
    const QStringList shanghai
        = entries(client->get(QStringLiteral("/Interface/v120906/Districts.php?lt=6&cid=310100")).json());
    EXPECT_TRUE(shanghai.contains(QStringLiteral("B:宝山区=310113")));
    // Every district id is its city's code with a number of its own.
    for (const QString& district : shanghai)
        EXPECT_TRUE(district.section(QLatin1Char('='), 1).startsWith(QStringLiteral("31"))) << district.toStdString();

    // In turn: an unknown service code, no code, an unknown city, 昆明 under the service whose city
    // list lacks it, and no city. Each is answered as a success with no groups, not as an error.
    for (const QString& query :
        {QStringLiteral("Cities.php?lt=9"), QStringLiteral("Cities.php"), QStringLiteral("Districts.php?lt=4&cid=1"),
            QStringLiteral("Districts.php?lt=8&cid=530100"), QStringLiteral("Districts.php?lt=4")}) {
        const StandinClient::Answer answer = client->get(QStringLiteral("/Interface/v120906/") + query);
        EXPECT_TRUE(answer.success()) << query.toStdString();
        EXPECT_TRUE(answer.json().value(QStringLiteral("data")).toObject().isEmpty()) << query.toStdString();
    }
}

} // namespace
