// The main-car colours of the wedding form: a row and a swatch per colour.
// fuzz-keys: success text data i n cr cg cb
// fuzz-tokens: true false null
// fuzz-seed: standin GET /Interface/v120906/WeddingMainCarColor.php
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/WeddingModel.h"

namespace
{
const FuzzTarget weddingColourReplyTarget(__FILE__, [](const QByteArray& input) {
    WeddingModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the colours answer 0 or 1");
    FuzzTarget::require(model.weddArray().size() % 2 == 0, "ids and names come in pairs");
    FuzzTarget::require(
        model.weddArray().size() / 2 == model.colorArray().size() / 3 && model.colorArray().size() % 3 == 0,
        "every row has its swatch");
    if (result == 0)
        FuzzTarget::require(model.weddArray().mid(0, 2) == QStringList({"0", "不限颜色"}), "any colour comes first");
});
} // namespace
