#include "StandinClient.h"
#include "StandinServer.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{

TEST(OtherRegionServiceTest, EveryPickupCountryHasItsContinentAndEveryContinentItsGroups)
{
    StandinServer server;
    ASSERT_NE(server.start(), 0);
    StandinClient client(server.baseUrl());
    const struct {
        // Null marks a region the service doesn't know: "9999" must still succeed and carry the
        // groups, but have no "current" key at all.
        const char* id;
        const char* continent;
    } cases[] = {{"10158", "north_america"}, {"3", "oceania"}, {"7", "europe"}, {"10", "asia"}, {"9999", nullptr}};
    for (const auto& c : cases) {
        const StandinClient::Answer answer
            = client.get(QStringLiteral("/mobile/go_other_region.php?region=") + QLatin1String(c.id));
        ASSERT_TRUE(answer.success()) << c.id;
        const QJsonObject data = answer.json().value(QStringLiteral("data")).toObject();
        EXPECT_EQ(data.contains(QStringLiteral("current")), c.continent != nullptr) << c.id;
        if (c.continent) {
            EXPECT_EQ(data.value(QStringLiteral("current")).toString(), QLatin1String(c.continent));
        }
        for (const char* continent : {"asia", "africa", "europe", "oceania", "north_america", "south_america"}) {
            const QJsonObject groups = data.value(QLatin1String(continent)).toObject();
            // A missing continent reads as an empty object, which the loops below would pass
            // without checking a country; the non-empty "Hot" group rules that out.
            EXPECT_FALSE(groups.value(QStringLiteral("Hot")).toArray().isEmpty()) << continent;
            for (const QString& group : groups.keys()) {
                for (const QJsonValue& country : groups.value(group).toArray()) {
                    EXPECT_FALSE(country[QStringLiteral("cn")].toString().isEmpty());
                    EXPECT_FALSE(country[QStringLiteral("en")].toString().isEmpty());
                }
            }
        }
    }
    const QJsonObject america = client.get(QStringLiteral("/mobile/go_other_region.php?region=10158"))
                                    .json()[QStringLiteral("data")][QStringLiteral("north_america")]
                                    .toObject();
    EXPECT_EQ(america.value(QStringLiteral("M")).toArray().size(), 2);
    // Groups go by the pinyin initial of the Chinese name, so 加拿大 (Jianada) stands under "J", not
    // "C".
    EXPECT_EQ(
        america.value(QStringLiteral("J")).toArray()[0][QStringLiteral("cn")].toString(), QStringLiteral("加拿大"));
}

} // namespace
