// The interface service's answer to the chauffeur filter request: a yes builds the six
// groups on the device, anything else builds none.
// fuzz-keys: success text
// fuzz-tokens: true false null 1 0 "1" "true"
// fuzz-seed: text {"success":true}
// fuzz-seed: text {"success":false,"text":"稍后再试"}
// fuzz-seed: text {"success":"1","data":{}}

#include "FuzzTarget.h"

#include "chauffeur/models/DaijiaFiltersModel.h"

namespace
{
const FuzzTarget daijiaFiltersReplyTarget(__FILE__, [](const QByteArray& input) {
    // Not cached: the stored sets have their own target (FiltersArchiveFile).
    DaijiaFiltersModel model(false, nullptr);
    model.setIsDaiJia(QStringLiteral("4"));
    model.setBrandsDic({{QStringLiteral("1"), QStringLiteral("大众")}});
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == -1, "the filters answer 0 or -1");
    FuzzTarget::require((result == 0) == model.success(), "the filters answer 0 exactly on a yes");
    if (result != 0) {
        FuzzTarget::require(model.data().isEmpty(), "a refusal builds no groups");
        return;
    }
    FuzzTarget::require(model.data().size() == 6, "a yes builds the six groups");
    FuzzTarget::require(model.obtainBrandData().size() == 1, "the quote list's brands are the brand group");
});
} // namespace
