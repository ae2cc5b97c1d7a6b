/*
 * Narrows a car list to the cars that meet a chosen selection. filterFrom hands the cars to
 * matchForm, which goes through the entries and gives up at the first one that fails; seat and
 * price go on to isInRange, which asks intervalLeft which side is open. No state is kept between
 * calls.
 */
#include "overseas/models/SearchFilterAction.h"

#include "core/foundation/Amount.h"
#include "core/foundation/StringExt.h"

#include <QStringList>
#include <QVariantMap>

FilterAction::CarList& SearchFilterAction::filterFrom(CarList& cars, const QVariant& set)
{
    CarList kept;
    if (set.typeId() == QMetaType::QVariantList) {
        const QVariantList entries = set.toList();
        for (const auto& car : std::as_const(cars)) {
            if (car && matchForm(*car, entries))
                kept.append(car);
        }
    }
    // The caller's own list is overwritten, so trying a wider selection later needs a full list
    // kept elsewhere.
    cars = kept;
    return cars;
}

bool SearchFilterAction::matchForm(const CarInfoWModel& car, const QVariantList& set)
{
    for (const QVariant& entry : set) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap pair = entry.toMap();
        if (pair.isEmpty())
            continue;
        // An entry counts for one condition, its first key in map order; a second condition needs
        // an entry of its own.
        const QString key = pair.firstKey();
        const QString value = CarInfoWModel::text(pair.first());
        if (value.isEmpty())
            continue;
        bool passes = true;
        if (key == QLatin1String("car_model")) {
            passes = CarInfoWModel::text(car.model()).contains(value);
        } else if (key == QLatin1String("transmission")) {
            // A car that gives no transmission passes, unlike one without a known price.
            passes = !car.transmission().isValid() || CarInfoWModel::text(car.transmission()).contains(value);
        } else if (key == QLatin1String("seat")) {
            passes = isInRange(CarInfoWModel::text(car.seat()), value);
        } else if (key == QLatin1String("price")) {
            // A car whose price is not known is in no price range, least of all the cheapest.
            const Amount day = car.dayPrice_rmb();
            // isPrice is tested before fen is dereferenced. 25950 fen become "259.500000", which
            // isInRange compares as 259, so the car still fits "200,259".
            passes = day.isPrice() && isInRange(QString::asprintf("%f", double(*day.fen()) / 100.0), value);
        }
        if (!passes)
            return false;
    }
    return true;
}

bool SearchFilterAction::isInRange(const QString& value, const QString& range)
{
    const QStringList parts = range.split(QLatin1Char(','));
    if (parts.size() < 2)
        return false;
    const int number = StringExt::intValue(value);
    const QString& first = parts.at(0);
    const QString& second = parts.at(1);
    switch (intervalLeft(first, second)) {
    case -1:
        return number <= StringExt::intValue(second);
    case 1:
        return number >= StringExt::intValue(first);
    default:
        return number >= StringExt::intValue(first) && number <= StringExt::intValue(second);
    }
}

int SearchFilterAction::intervalLeft(const QString& first, const QString& second)
{
    if (first == QLatin1String("+"))
        return -1;
    if (second == QLatin1String("+"))
        return 1;
    return 0;
}
