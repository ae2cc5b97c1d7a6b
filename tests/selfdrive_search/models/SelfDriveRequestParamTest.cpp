/*
 * Checks the query pairs that a self-drive search turns into, form by form, by comparing whole
 * dictionaries. The helpers build a search, either minimal or with its filters filled, and the
 * dictionary expected of it; a table then changes one thing at a time and names the keys that must
 * vanish. The other tests cover the encoded text form, the choice between ready texts and added
 * items, what clearAll leaves alone, and the static pair setters that skip missing input.
 */
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Page and session are left untouched here, so a test using this search directly also sees their
// starting values, such as pg=1 in the page query.
SelfDriveRequestParam searchOf(const QString& rentCity = QStringLiteral("321"))
{
    SelfDriveRequestParam param;
    param.setRentCity(Region(rentCity, QStringLiteral("上海")));
    param.setReturnCity(Region(QStringLiteral("322"), QStringLiteral("杭州")));
    param.setRentDate(QStringLiteral("2013-05-01"));
    param.setReturnDate(QStringLiteral("2013-05-03"));
    param.setRentTime(QStringLiteral("10:00"));
    param.setReturnTime(QStringLiteral("18:30"));
    return param;
}

// Every filter, card, company, page and session field filled.
SelfDriveRequestParam fullSearch()
{
    SelfDriveRequestParam param = searchOf();
    param.set_id(7);
    param.setCardIdsParam(QStringLiteral("2,19"));
    param.setGrearsParam(QStringLiteral("AT"));
    param.setSeatsParam(QStringLiteral("5,7"));
    param.setCompartmentParam(QStringLiteral("SUV"));
    param.setGradeParam(QStringLiteral("1,2"));
    param.setPriceRang(QStringLiteral("100-300"));
    // The area goes in through an add call, unlike the filters above, which are given as ready
    // texts.
    param.addArea(QStringLiteral("浦东"));
    param.setCompaniesParam(QStringLiteral("Toponecn|3"));
    // Page 2 differs from the starting page 1, so pg=2 in a query proves that the stored page was
    // sent.
    param.setPage(2);
    param.setSession(QStringLiteral("S"));
    return param;
}

// Takes one of four names: "realTime", "first", "firstWithSession" or "further". Another name is
// not rejected; it falls through the conditions and gets seconds, filters and cp. The result
// describes fullSearch, so its values must change together with that helper.
QVariantMap expectedFull(const char* form)
{
    const QString f = QString::fromLatin1(form);
    const bool realTime = f == QLatin1String("realTime");
    // The prefix covers both first-page forms; they differ only in the session pair added further
    // down.
    const bool first = f.startsWith(QLatin1String("first"));
    const bool further = f == QLatin1String("further");
    // The pairs in this initializer belong to all four forms. Only the times vary: 10:00 stays as
    // it is for the real-time form and becomes 10:00:00 in the others.
    QVariantMap pairs{{"callback", "ios2"}, {"rci", "321"}, {"reci", "322"}, {"mapt", "1"},
        {"rt", realTime ? "2013-05-01 10:00" : "2013-05-01 10:00:00"},
        {"ret", realTime ? "2013-05-03 18:30" : "2013-05-03 18:30:00"}};
    if (first)
        pairs.insert({{"id", "7"}, {"cd", "2,19"}, {"vlm", "1"}});
    if (!realTime)
        pairs.insert({{"g", "AT"}, {"s", "5,7"}, {"ct", "SUV"}, {"gd", "1,2"}, {"p", "100-300"}, {"a", "浦东"}});
    // The page form sends no company even though fullSearch stored one.
    if (!further)
        pairs.insert("cp", "Toponecn|3");
    if (further)
        pairs.insert("pg", "2");
    // The page form carries the stored session by itself, while the first page sends it only when
    // asked with true.
    if (further || f == QLatin1String("firstWithSession"))
        pairs.insert("session", "S");
    return pairs;
}

} // namespace

TEST(SelfDriveRequestParamTest, EachFormSendsItsKeysAndDropsWhatIsEmpty)
{
    struct Case {
        const char* name;
        std::function<void(SelfDriveRequestParam&)> change;
        // The search arrives as a const reference, so a method that builds a query must be const
        // to be called here.
        std::function<QVariantMap(const SelfDriveRequestParam&)> form;
        QVariantMap expected;
    };
    const auto none = [](SelfDriveRequestParam&) {};
    const auto realTime = [](const SelfDriveRequestParam& p) { return p.realTimeSearchingParamDict(); };
    const auto first = [](const SelfDriveRequestParam& p) { return p.selfDriveListParamDict(false); };
    const auto firstWithSession = [](const SelfDriveRequestParam& p) { return p.selfDriveListParamDict(true); };
    const auto further = [](const SelfDriveRequestParam& p) { return p.selfDriveListPageParamDict(); };
    // The reduced expectations start from the full ones and lose only the keys in question, so a
    // case also proves that its change touches no other pair.
    QVariantMap furtherAtPageZero = expectedFull("further");
    furtherAtPageZero.remove("pg");
    QVariantMap furtherWithoutSession = expectedFull("further");
    furtherWithoutSession.remove("session");
    // A pair needs both its day and its time. The case below removes the rent day and the return
    // time, and both rt and ret go, rather than being sent half filled.
    QVariantMap withoutTimes = expectedFull("firstWithSession");
    withoutTimes.remove("rt");
    withoutTimes.remove("ret");
    QVariantMap withoutCities = expectedFull("realTime");
    withoutCities.remove("rci");
    withoutCities.remove("reci");
    const Case cases[] = {
        {"real-time search", none, realTime, expectedFull("realTime")},
        {"first page", none, first, expectedFull("first")},
        {"first page with session", none, firstWithSession, expectedFull("firstWithSession")},
        {"further page", none, further, expectedFull("further")},
        {"page 0 drops pg", [](SelfDriveRequestParam& p) { p.setPage(0); }, further, furtherAtPageZero},
        {"no session stored", [](SelfDriveRequestParam& p) { p.setSession(QString()); }, further,
            furtherWithoutSession},
        {"no day and no time",
            [](SelfDriveRequestParam& p) {
                p.setRentDate(QString());
                // Empty but not null, while the rent day above is null: both count as missing.
                p.setReturnTime(QStringLiteral(""));
            },
            firstWithSession, withoutTimes},
        {"cities without ids",
            [](SelfDriveRequestParam& p) {
                // The name alone does not help: without an id the city sends no rci.
                p.setRentCity(Region(QString(), QStringLiteral("上海")));
                p.setReturnCity(Region());
            },
            realTime, withoutCities},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's change cannot leak into the next.
        SelfDriveRequestParam param = fullSearch();
        c.change(param);
        // Whole maps are compared, so a surplus key fails just as a missing one does.
        EXPECT_EQ(c.form(param), c.expected);
    }
}

TEST(SelfDriveRequestParamTest, OnlyCitiesDaysAndTimesGiveTheMinimalQueries)
{
    const SelfDriveRequestParam param = searchOf();
    // QMap returns its keys sorted, hence the alphabetical list. The session is asked for but none
    // is stored, so its key is absent; vlm stays even without cards.
    EXPECT_EQ(param.selfDriveListParamDict(true).keys(),
        QStringList({"callback", "mapt", "rci", "reci", "ret", "rt", "vlm"}));
    EXPECT_EQ(param.realTimeSearchingParamDict().keys(), QStringList({"callback", "mapt", "rci", "reci", "ret", "rt"}));
    // The text form is the dictionary's query: "?" and encoded pairs.
    const QString text = param.selfDriveListPageParamStr();
    // Asserted, not just expected, because mid(1) below cuts off this character without looking at
    // it.
    ASSERT_TRUE(text.startsWith(QLatin1Char('?')));
    EXPECT_TRUE(text.contains(QStringLiteral("rt=2013-05-01%2010%3A00%3A00")));
    const QUrlQuery query(text.mid(1));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("pg")), QStringLiteral("1"));
    // Full decoding turns %20 and %3A back into a space and colons, so the value can be compared
    // as plain text.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ret"), QUrl::FullyDecoded), QStringLiteral("2013-05-03 18:30:00"));
}

TEST(SelfDriveRequestParamTest, ReadyTextsWinUnlessEmptyAndCollectionsJoin)
{
    SelfDriveRequestParam param;
    EXPECT_TRUE(param.obtainSeatsParam().isNull());
    param.addSeat(5);
    param.addSeat(7);
    // An empty ready text must not hide the added seats: the result is still 5,7, and only "Other"
    // below replaces it.
    param.setSeatsParam(QStringLiteral(""));
    EXPECT_EQ(param.obtainSeatsParam(), QStringLiteral("5,7"));
    param.setSeatsParam(QStringLiteral("Other"));
    EXPECT_EQ(param.obtainSeatsParam(), QStringLiteral("Other"));
    param.addGrear(1);
    EXPECT_EQ(param.obtainGrearsParam(), QStringLiteral("1"));

    EXPECT_TRUE(param.obtainAllCardIdsParam().isNull());
    param.addBankCardWithId(2);
    param.addOtherCardWithId(19);
    EXPECT_EQ(param.obtainAllCardIdsParam(), QStringLiteral("2,19"));
    // Card 8 is added last yet comes out between 2 and 19, so the joined text does not follow the
    // order of the add calls.
    param.addAirCardWithId(8);
    EXPECT_EQ(param.obtainAllCardIdsParam(), QStringLiteral("2,8,19"));
    param.setCardIdsParam(QStringLiteral(""));
    EXPECT_EQ(param.obtainAllCardIdsParam(), QStringLiteral("2,8,19"));

    param.addCompanyWithName(QStringLiteral("A"), 1);
    EXPECT_EQ(param.obtainCompaniesParam(), QStringLiteral("A|1"));
    // The number may be given as an integer or as text. Names and numbers are joined by the same
    // bar, so two companies read A|1|B|3.
    param.addCompanyWithName(QStringLiteral("B"), QStringLiteral("3"));
    EXPECT_EQ(param.obtainCompaniesParam(), QStringLiteral("A|1|B|3"));
    param.setCompaniesParam(QStringLiteral("Toponecn|2"));
    EXPECT_EQ(param.obtainCompaniesParam(), QStringLiteral("Toponecn|2"));

    param.addArea(QStringLiteral("浦东"));
    param.addArea(QStringLiteral("静安"));
    EXPECT_EQ(param.obtainAreasParam(), QStringLiteral("浦东,静安"));

    // clearAll empties the seven collections only.
    param.setSession(QStringLiteral("S"));
    // Moves from page 1 to 2, so that a clearAll that reset the page would be noticed.
    param.nextPage();
    param.clearAll();
    EXPECT_TRUE(param.obtainAllCardIdsParam().isNull());
    EXPECT_TRUE(param.obtainAreasParam().isNull());
    // The collection is asked directly, because the ready text set above would answer for
    // obtainCompaniesParam whether or not the companies were cleared.
    EXPECT_TRUE(param.companies().isEmpty());
    EXPECT_TRUE(param.grears().isEmpty());
    EXPECT_EQ(param.obtainSeatsParam(), QStringLiteral("Other"));
    EXPECT_EQ(param.obtainCompaniesParam(), QStringLiteral("Toponecn|2"));
    EXPECT_EQ(param.session(), QStringLiteral("S"));
    EXPECT_EQ(param.page(), 2);
    param.firstPage();
    EXPECT_EQ(param.page(), 1);
}

TEST(SelfDriveRequestParamTest, PairSettersSkipWhatIsMissing)
{
    QVariantMap dict;
    // The arguments run value, key, dictionary. These calls each lack something: the value is null
    // or empty, the key is null, the dictionary is a null pointer, or the number is zero. None may
    // store a pair or crash.
    SelfDriveRequestParam::setValue(QString(), QStringLiteral("a"), &dict);
    SelfDriveRequestParam::setValue(QStringLiteral(""), QStringLiteral("b"), &dict);
    SelfDriveRequestParam::setValue(QStringLiteral("x"), QString(), &dict);
    SelfDriveRequestParam::setValue(QStringLiteral("x"), QStringLiteral("c"), nullptr);
    SelfDriveRequestParam::setIntValue(0, QStringLiteral("d"), &dict);
    EXPECT_TRUE(dict.isEmpty());
    // Only zero counts as a missing number; a negative one is kept.
    SelfDriveRequestParam::setIntValue(-3, QStringLiteral("d"), &dict);
    SelfDriveRequestParam::setValue(QStringLiteral("x"), QStringLiteral("c"), &dict);
    EXPECT_EQ(dict, (QVariantMap{{"d", "-3"}, {"c", "x"}}));
}
