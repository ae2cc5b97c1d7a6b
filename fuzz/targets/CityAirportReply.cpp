// The airports of a chauffeur city, as the airport forms and the city-airport picker ask for them.
// fuzz-keys: success text data i n
// fuzz-tokens: true false null
// fuzz-seed: standin GET /Interface/v120906/Airport.php?lt=6&cid=310100
// fuzz-seed: standin GET /Interface/v120906/Airport.php?lt=7&cid=110100
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/CityAirport.h"

namespace
{
const FuzzTarget cityAirportReplyTarget(__FILE__, [](const QByteArray& input) {
    CityAirport model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the airports answer 0 or 1");
    FuzzTarget::require(model.dataArray().size() % 2 == 0, "ids and names come in pairs");
    FuzzTarget::require(result == 0 || model.dataArray().isEmpty(), "a refusal lists nothing");
});
} // namespace
