// The booking platform's form and pay settings of a quote.
// fuzz-keys: success data text inv cr tip note da pa pp ots user vas fro i n p t id tip_1 opt k m m2 pol cpd cpf pf pd ps
// fuzz-seed: text {"success":true,"data":{"inv":"6","cr":true,"tip":["a","b[LEK]c"],"note":["n"],"da":"驾照","pa":"证件","pp":true,"ots":{"user":"提车\n资料"},"vas":[{"i":12,"n":"座椅","p":35.8,"t":"select","id":true,"opt":[1,2]},{"i":13,"t":"text","tip":"t","tip_1":"u"}],"fro":[{"k":"a","t":"chk","m":"同级"},{"k":"b","t":"num","m":"升级","m2":"h"}],"pol":true,"cpd":true,"cpf":true,"pf":300,"pd":60,"ps":240}}
// fuzz-seed: text {"success":false,"text":"暂停预订"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/VelmoraPaySetting.h"

namespace
{
const FuzzTarget velmoraSettingsReplyTarget(__FILE__, [](const QByteArray& input) {
    VelmoraPaySetting setting;
    const int result = setting.parseReply(input);
    FuzzTarget::require(result == (setting.success() ? 0 : 1), "settings answer 0 when read, else 1");
    FuzzTarget::require(setting.subPayMethod() <= 3, "only the two part-payment flags");
    FuzzTarget::require(
        setting.payMethod() == 0 || setting.payMethod() == 1 || setting.payMethod() == 2, "one pay method at a time");
    for (const auto& vas : setting.vases())
        FuzzTarget::require(vas && vas->count() >= 0, "every service is a record");
    (void)setting.textForHouseholdWithCityName(QStringLiteral("上海"));
    (void)setting.keyForSpare();
});
} // namespace
