// The saved-driver list and the driver save replies: the list keeps only the entries of
// "data" that are objects, and a refusal keeps no driver.
// fuzz-keys: success data text id rn ge pt pn ptm dn dt m e cct s
// fuzz-seed: text {"success":true,"data":[{"id":"11","rn":"张伟","ge":"1","pt":"1","ptm":"2031-03-07","cct":"2027-06","s":"1"}]}
// fuzz-seed: text {"success":true,"data":{"id":"101"}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "account/models/UserDriverListModel.h"
#include "account/models/UserDriverSaveModel.h"

namespace
{
const FuzzTarget driverListReplyTarget(__FILE__, [](const QByteArray& input) {
    UserDriverListModel list;
    const int listed = list.parseReply(input);
    FuzzTarget::require(listed == (list.success() ? 0 : 1), "the list answers 0 on success, else 1");
    FuzzTarget::require(listed == 0 || list.data().isEmpty(), "a refused list holds no driver");
    UserDriverSaveModel save;
    const int saved = save.parseReply(input);
    FuzzTarget::require(saved == listed, "both read the envelope alike");
    FuzzTarget::require(saved == 0 || save.data().isEmpty(), "a refused save keeps no data");
});
} // namespace
