/*
 * Checks how SearchFilterAction narrows a list of cars by a set of chosen filters. Cars are built
 * from dictionaries, a selection is a list of one-key maps, and kept() runs the filter and reduces
 * the outcome to ids, so that cases compare as plain numbers. The interval helpers are also called
 * directly, and day prices that can't be used have a test of their own.
 */
#include "overseas/models/SearchFilterAction.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace
{

std::shared_ptr<CarInfoWModel> car(const QVariantMap& fields)
{
    auto record = std::make_shared<CarInfoWModel>();
    record->parseFromDict(fields);
    return record;
}

// The ids of the cars the selection lets through, in order.
QList<int> kept(const FilterAction::CarList& cars, const QVariant& set)
{
    // filterFrom hands back the very list it was given, which the address check below holds it to.
    // Filtering a copy keeps the shared cars() whole for the next case.
    FilterAction::CarList list = cars;
    SearchFilterAction action;
    const FilterAction::CarList& result = action.filterFrom(list, set);
    EXPECT_EQ(&result, &list);
    QList<int> ids;
    for (const auto& one : result)
        ids << one->carId();
    return ids;
}

QVariantList select(const QString& key, const QString& value)
{
    return {QVariantMap{{key, value}}};
}

const FilterAction::CarList& cars()
{
    static const FilterAction::CarList list{
        car({{"id", 1}, {"seat", "2"}, {"car_model", "Compact"}, {"transmission", "自动档"},
            {"unit_price_rmb", 299.9}}),
        car({{"id", 2}, {"seat", 4}, {"car_model", "compact SUV"}, {"transmission", "手动档"},
            {"unit_price_rmb", 300}}),
        car({{"id", 3}, {"seat", "5"}, {"car_model", QVariant::fromValue(nullptr)}, {"unit_price_rmb", "500.99"}}),
        car({{"id", 4}, {"seat", "7座"}, {"car_model", "Minivan"}, {"transmission", "自动档"},
            {"unit_price_rmb", 501}}),
        car({{"id", 5}, {"unit_price_rmb", 123.45}}),
    };
    return list;
}

TEST(SearchFilterActionTest, EachKeyMatchesItsWay)
{
    struct Case {
        QVariant set;
        QList<int> ids;
    };
    // Decimals are cut, not rounded: for "300,500" car 1 at 299.9 reads as 299 and stays out,
    // while car 3 at 500.99 reads as 500 and gets in. A missing seat counts as 0, so car 5 passes
    // "+,4" but not "4,+". A missing transmission passes, a missing model doesn't. Several maps
    // must all match: {2, 3, 4} and {1, 3, 4, 5} leave {3, 4}.
    const Case cases[] = {
        {select("seat", "4,+"), {2, 3, 4}},
        {select("seat", "+,4"), {1, 2, 5}},
        {select("seat", "2,5"), {1, 2, 3}},
        {select("seat", "4"), {}},
        {select("seat", "5,+,x"), {3, 4}},
        {select("price", "300,500"), {2, 3}},
        {select("price", "+,123"), {5}},
        {select("transmission", "自动档"), {1, 3, 4, 5}},
        {select("car_model", "Compact"), {1}},
        {select("car_model", ""), {1, 2, 3, 4, 5}},
        {select("colour", "red"), {1, 2, 3, 4, 5}},
        {QVariantList{QVariantMap{{"seat", "4,+"}}, QVariantMap{{"transmission", "自动档"}}}, {3, 4}},
        {QVariantList{QStringLiteral("seat"), QVariantMap(), QVariantMap{{"seat", "7,7"}}}, {4}},
        {QVariantList(), {1, 2, 3, 4, 5}},
        {QVariant(), {}},
        {QVariantMap{{"seat", "4,+"}}, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(kept(cars(), cases[i].set), cases[i].ids) << "case " << i;
}

TEST(SearchFilterActionTest, RangesReadTheirKind)
{
    EXPECT_EQ(SearchFilterAction::intervalLeft("+", "+"), -1);
    EXPECT_EQ(SearchFilterAction::intervalLeft("2", "+"), 1);
    EXPECT_EQ(SearchFilterAction::intervalLeft("2", "5"), 0);
    EXPECT_TRUE(SearchFilterAction::isInRange("123.45", "123,123"));
    // Text without a number reads as 0, which "+,0" still takes in. A range without a comma
    // matches nothing.
    EXPECT_TRUE(SearchFilterAction::isInRange("abc", "+,0"));
    EXPECT_FALSE(SearchFilterAction::isInRange("3", ""));
}

// A car whose day price is missing, unreadable or 0 shows "价格待确认": it is no cheap car, and
// no price range takes it in.
TEST(SearchFilterActionTest, ACarWithoutADayPricePassesNoPriceRange)
{
    const FilterAction::CarList list{
        car({{"id", 1}, {"unit_price_rmb", "100"}}),
        car({{"id", 2}}),
        car({{"id", 3}, {"unit_price_rmb", 0}}),
        car({{"id", 4}, {"unit_price_rmb", "面议"}}),
        car({{"id", 5}, {"unit_price_rmb", QVariant::fromValue(nullptr)}}),
        car({{"id", 6}, {"unit_price_rmb", -50}}),
    };
    // If a missing price counted as 0, as a missing seat does in the check after the loop, car 2
    // would pass "+,299".
    for (const char* range : {"+,299", "0,500", "0,+"})
        EXPECT_EQ(kept(list, select("price", range)), QList<int>{1}) << range;
    EXPECT_EQ(kept(list, select("seat", "+,9")), (QList<int>{1, 2, 3, 4, 5, 6})) << "other keys keep them";
}

} // namespace
