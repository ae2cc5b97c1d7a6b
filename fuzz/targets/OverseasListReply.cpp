// The overseas car list's reply, read into its cars, then sorted and filtered as the car list
// does with them.
// fuzz-keys: success data message car_count clid car_list_arr id site cartype cartype_cn car_image_local seat
// fuzz-keys: trunk_big trunk_small base_price base_price_rmb transmission air_conditioner supplier
// fuzz-keys: supplier_image_local status on_request car_name car_model car_door days unit_price_rmb
// fuzz-keys: fuel_policy_tips title special_offer_text special_offer_arr special_offer payment_type deposit
// fuzz-keys: deposit_rmb deposit_currency arrival_pay arrival_pay_rmb arrival_pay_currency
// fuzz-tokens: true false null partpaid 自动档 手动档 tj ha ct
// fuzz-seed: standin GET /mobile/list.php?region=10158&city=101&pickup=1011&dropoff_region=10158&dropoff_city=102&dropoff=San%20Francisco%20Downtown&from_date_0=2030-05-01&from_date_1=10:00&to_date_0=2030-05-04&to_date_1=10:00
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/foundation/Amount.h"
#include "overseas/SearchListCellW.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "overseas/models/SearchFilterAction.h"

namespace
{
const FuzzTarget overseasListReplyTarget(__FILE__, [](const QByteArray& input) {
    MVTSearchListWModel model(QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1011"),
        QStringLiteral("10158"), QStringLiteral("102"), QStringLiteral("x"), QStringLiteral("2030-05-01 10:00"),
        QStringLiteral("2030-05-04 10:00"), nullptr);
    const int result = model.parseReply(input);
    // -1 for bytes that are not the service's JSON: a failure to retry, not a list without cars.
    FuzzTarget::require(result == 0 || result == 1 || result == -1, "the list answers 0, 1 or -1");
    FuzzTarget::require(result == 0 || model.data().isEmpty(), "a refusal on a fresh model holds no car");
    FuzzTarget::require(model.success() == (result == 0), "success goes with the result");
    const SearchListWViewController::CarList cars = model.data();
    const auto byPrice = SearchListWViewController::sortedByPrice(cars);
    const auto byName = SearchListWViewController::sortedByName(cars);
    FuzzTarget::require(byPrice.size() == cars.size() && byName.size() == cars.size(), "sorting keeps every car");
    for (const auto& car : cars) {
        FuzzTarget::require(car != nullptr, "every car is a record");
        SearchListCellW::showsDeposit(*car);
        CarInfoWModel::text(car->name());
        Amount::read(car->price_rmb()).totalText();
    }
    SearchFilterAction action;
    const QVariantList selections[] = {{QVariantMap{{"seat", "4,+"}}}, {QVariantMap{{"transmission", "自动档"}}},
        {QVariantMap{{"car_model", "SUV"}}, QVariantMap{{"price", "+,500"}}}};
    for (const QVariantList& selection : selections) {
        SearchListWViewController::CarList narrowed = cars;
        action.filterFrom(narrowed, selection);
        FuzzTarget::require(narrowed.size() <= cars.size(), "a filter only takes cars away");
    }
});
} // namespace
