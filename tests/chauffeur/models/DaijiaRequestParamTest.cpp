/*
 * Pins down the query text that DaijiaRequestParam builds for each service type. Helpers fill a
 * parameter object with known values, each table case changes a copy of it, and the resulting
 * query is decoded into a set of "key=value" texts for comparison. Since whole sets are compared,
 * a key too many fails just as a missing one does. Two further tests cover what the set hides: the
 * percent-encoding of the raw text, and the rules by which the dictionary writers drop a value.
 */
#include "chauffeur/models/DaijiaRequestParam.h"

#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The query's pairs, decoded, as a set: the dictionary's order is no promise.
QSet<QString> pairsOf(const DaijiaRequestParam& param)
{
    // The set loses order and also merges repeated pairs: the same key sent twice with the same
    // value counts once here, while two different values for one key stay visible.
    const QString query = param.realDaiJiaParamStr();
    QSet<QString> pairs;
    // An empty query is a valid result with no pairs, so the check for the leading "?" is skipped.
    if (query.isEmpty())
        return pairs;
    // The "?" belongs to the query text itself. It is cut off by mid(1) below, as otherwise it
    // would become part of the first key.
    EXPECT_TRUE(query.startsWith(QLatin1Char('?'))) << query.toStdString();
    for (const auto& [key, value] : QUrlQuery(query.mid(1)).queryItems(QUrl::FullyDecoded))
        pairs.insert(key + QLatin1Char('=') + value);
    return pairs;
}

// Fills only the fields that daily hire sends, so the airport and colour fields keep their
// defaults.
DaijiaRequestParam daily()
{
    DaijiaRequestParam param;
    param.setDaijiaTyId(QStringLiteral("4"));
    param.setDaijiaCityId(QStringLiteral("310100"));
    param.setDaijiaCityPointId(310113);
    param.setDaijiaDate(QStringLiteral("2025-06-01 09:30"));
    param.setDaijiaDay(QStringLiteral("3"));
    return param;
}

// Sets the fields of the airport and wedding types together, whatever the type. The expected sets
// then prove which of them a type leaves out: the wedding case has airport ids set, yet sends
// none. The two districts (310113, 310115) and the two airports (3, 4) differ, so a swap of rental
// and return shows.
DaijiaRequestParam ofType(const char* type)
{
    DaijiaRequestParam param;
    param.setDaijiaTyId(QString::fromLatin1(type));
    param.setDaijiaCityId(QStringLiteral("310100"));
    param.setDaijiaDate(QStringLiteral("2025-06-01 09:30"));
    param.setIsRentCityId(310100);
    param.setIsRentCityAirId(3);
    param.setIsRetunCityId(310100);
    param.setIsRetunCityPointId(310113);
    param.setIsRentCityPointId(310115);
    param.setIsRetunCityAirId(4);
    param.setDaijiaColorId(1);
    return param;
}

} // namespace

TEST(DaijiaRequestParamTest, EachServiceTypeSendsItsKeysAndTheFiltersThatAreSet)
{
    struct Case {
        const char* name;
        DaijiaRequestParam param;
        std::function<void(DaijiaRequestParam&)> change;
        QSet<QString> expected;
    };
    // Read the cases in pairs, a full one and one with something taken away. A district of 0 or a
    // null day count drops its key, and a city that is no number drops "rci" or "gid" while the
    // rest is still sent. Colour is the exception: 0 is sent as "mcci=0" and means any colour.
    const Case cases[] = {
        {"daily hire", daily(), [](DaijiaRequestParam&) {},
            {"rci=310100", "rdi=310113", "rt=2025-06-01 09:30", "rd=3", "pg=1", "idt=4"}},
        {"daily hire without district and days", daily(),
            [](DaijiaRequestParam& p) {
                p.setDaijiaCityPointId(0);
                p.setDaijiaDay(QString());
            },
            {"rci=310100", "rt=2025-06-01 09:30", "pg=1", "idt=4"}},
        {"daily hire in a city that is no number", daily(),
            [](DaijiaRequestParam& p) { p.setDaijiaCityId(QStringLiteral("abc")); },
            {"rdi=310113", "rt=2025-06-01 09:30", "rd=3", "pg=1", "idt=4"}},
        {"wedding", ofType("8"), [](DaijiaRequestParam&) {},
            {"gid=310100", "mcci=1", "gt=2025-06-01 09:30", "pg=1", "idt=8"}},
        {"wedding of any colour", ofType("8"), [](DaijiaRequestParam& p) { p.setDaijiaColorId(0); },
            {"gid=310100", "mcci=0", "gt=2025-06-01 09:30", "pg=1", "idt=8"}},
        {"wedding in a city that is no number", ofType("8"),
            [](DaijiaRequestParam& p) { p.setDaijiaCityId(QStringLiteral("abc")); },
            {"mcci=1", "gt=2025-06-01 09:30", "pg=1", "idt=8"}},
        {"airport pick-up", ofType("6"), [](DaijiaRequestParam&) {},
            {"gid=310100", "rdid=310113", "gt=2025-06-01 09:30", "rid=310100", "gaid=3", "pg=1", "idt=6"}},
        {"airport drop-off on page 2", ofType("7"), [](DaijiaRequestParam& p) { p.nextPage(); },
            {"idt=7", "pg=2", "gid=310100", "gdid=310115", "gt=2025-06-01 09:30", "rid=310100", "raid=4"}},
        {"back to the first page", ofType("7"),
            [](DaijiaRequestParam& p) {
                // Two steps forward take the page from 1 to 3, so a return to 1 can't be mistaken
                // for a single step back.
                p.nextPage();
                p.nextPage();
                p.firstPage();
            },
            {"idt=7", "pg=1", "gid=310100", "gdid=310115", "gt=2025-06-01 09:30", "rid=310100", "raid=4"}},
        {"every filter", ofType("6"),
            [](DaijiaRequestParam& p) {
                // Filter texts are passed on as they are given, commas included, and come on top
                // of the keys of the service type.
                p.setGrearsParam(QStringLiteral("AT,MT"));
                p.setSeatsParam(QStringLiteral("5"));
                p.setBrandsParam(QStringLiteral("9,10"));
                p.setPricesParam(QStringLiteral("100-300"));
                p.setCompartmentParam(QStringLiteral("2,4"));
                p.setGradeParam(QStringLiteral("3"));
            },
            {"gid=310100", "rdid=310113", "gt=2025-06-01 09:30", "rid=310100", "gaid=3", "pg=1", "idt=6", "g=AT,MT",
                "s=5", "cb=9,10", "p=100-300", "ct=2,4", "gd=3"}},
        {"id lists stand in for empty filter texts", daily(),
            [](DaijiaRequestParam& p) {
                // Added ids are joined with commas, so 5 and 7 become "s=5,7". They are used
                // because no filter text is set here.
                p.addSeat(5);
                p.addSeat(7);
                p.addBrand(3);
                p.addPrice(QStringLiteral("300-500"));
                p.addGrear(1);
            },
            {"rci=310100", "rdi=310113", "rt=2025-06-01 09:30", "rd=3", "pg=1", "idt=4", "s=5,7", "cb=3", "p=300-500",
                "g=1"}},
        {"a filter text wins over its list", daily(),
            [](DaijiaRequestParam& p) {
                // The text replaces the list and isn't merged with it: "s=Other" is sent and 5 and
                // 7 are not.
                p.addSeat(5);
                p.addSeat(7);
                p.setSeatsParam(QStringLiteral("Other"));
            },
            {"rci=310100", "rdi=310113", "rt=2025-06-01 09:30", "rd=3", "pg=1", "idt=4", "s=Other"}},
        {"cleared lists send nothing", daily(),
            [](DaijiaRequestParam& p) {
                // One entry goes into each of the four lists, so a list that clearAll forgot would
                // show up as an extra pair.
                p.addSeat(5);
                p.addBrand(3);
                p.addPrice(QStringLiteral("300-500"));
                p.addGrear(1);
                p.clearAll();
            },
            {"rci=310100", "rdi=310113", "rt=2025-06-01 09:30", "rd=3", "pg=1", "idt=4"}},
        {"an unknown service type sends the filters only", ofType("5"),
            [](DaijiaRequestParam& p) { p.setSeatsParam(QStringLiteral("7")); }, {"s=7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so each change works on a copy and can't reach another case.
        DaijiaRequestParam param = c.param;
        c.change(param);
        EXPECT_EQ(pairsOf(param), c.expected);
    }
    // With an unknown type and no filter nothing is left to send, and then even the "?" is absent.
    EXPECT_EQ(ofType("3").realDaiJiaParamStr(), QString());
}

TEST(DaijiaRequestParamTest, ValuesArePercentEncodedOnTheWire)
{
    // Looks at the raw text, because pairsOf decodes and would hide the encoding. A comma must
    // become %2C, a colon %3A and a space %20, not "+".
    DaijiaRequestParam param = daily();
    param.setGrearsParam(QStringLiteral("AT,MT"));
    const QString query = param.realDaiJiaParamStr();
    EXPECT_TRUE(query.contains(QStringLiteral("g=AT%2CMT"))) << query.toStdString();
    EXPECT_TRUE(query.contains(QStringLiteral("rt=2025-06-01%2009%3A30"))) << query.toStdString();
}

TEST(DaijiaRequestParamTest, DictionaryWritersLeaveOutWhatTheirRuleLeavesOut)
{
    // The plain integer writer drops 0 but keeps -2, so its rule is "not zero" and not "above
    // zero". The colour writer keeps 0 as well. The text writer drops a null value, an empty value
    // and a null key, which leaves "f" as its only entry.
    QVariantMap dict;
    DaijiaRequestParam::setIntValue(0, QStringLiteral("a"), dict);
    DaijiaRequestParam::setIntValue(-2, QStringLiteral("b"), dict);
    DaijiaRequestParam::setColorIntValue(0, QStringLiteral("c"), dict);
    DaijiaRequestParam::setValue(QString(), QStringLiteral("d"), dict);
    DaijiaRequestParam::setValue(QStringLiteral(""), QStringLiteral("e"), dict);
    DaijiaRequestParam::setValue(QStringLiteral("x"), QString(), dict);
    DaijiaRequestParam::setValue(QStringLiteral("x"), QStringLiteral("f"), dict);
    EXPECT_EQ(dict, (QVariantMap{{"b", "-2"}, {"c", "0"}, {"f", "x"}}));

    // Pages count from 1. An empty id list yields a null text, both before the first seat is added
    // and after the list is cleared.
    DaijiaRequestParam fresh;
    EXPECT_EQ(fresh.page(), 1);
    EXPECT_TRUE(fresh.obtainSeatsParam().isNull());
    fresh.addSeat(5);
    EXPECT_EQ(fresh.obtainSeatsParam(), QStringLiteral("5"));
    fresh.clearSeats();
    EXPECT_TRUE(fresh.obtainSeatsParam().isNull());
}
