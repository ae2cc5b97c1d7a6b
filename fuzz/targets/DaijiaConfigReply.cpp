// The chauffeur order form's configuration: tips, notice, invoice rate and spare choices.
// fuzz-keys: success text data tip note warn inv fro k t m m2
// fuzz-tokens: true false null [LEK] chk num
// fuzz-seed: text {"success":true,"data":{"tip":["a[LEK]b"],"warn":["x"],"inv":"6","fro":[{"k":1,"t":"chk","m":"n"}],"text":"t"}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/DaijiaConfigModel.h"

namespace
{
const FuzzTarget daijiaConfigReplyTarget(__FILE__, [](const QByteArray& input) {
    DaijiaConfigModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the configuration answers 0 or 1");
    for (const QString& tip : model.tipAry())
        FuzzTarget::require(!tip.contains(QLatin1String("[LEK]")), "tips show their line breaks");
    if (!model.froAry().isEmpty()) {
        model.froAry().first()->setSelected(true);
        FuzzTarget::require(model.keyForSpare() == model.froAry().first()->key(), "the selected choice answers");
        FuzzTarget::require(!model.textForSpare().isNull(), "a selected choice has a text");
    }
    if (!model.zhuYiStr().isNull())
        FuzzTarget::require(model.zhuYiStr().startsWith(QStringLiteral("注意事项:")), "the notice has its title");
});
} // namespace
