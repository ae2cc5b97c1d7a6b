// The quote search's replies, read by its own scanner: the real-time search (request 1), the
// first page with its session cookie (request 2) and further pages (request 3). An input
// may start with a header block ("Name: value" lines, then an empty line), as a reply does.
// fuzz-keys: success message data c st s cc ccn ccsn cpc cpg cpy em n p ppc sc tpg x y ai bi bn cg ci cn cp cpi cr cs csi dc dcc dec di dov dsc e f gd my o oc pn rec sdi si tc tci ti tm to tp tr ts velmora_id
// fuzz-tokens: Set-Cookie: PHPSESSID= ;\x20path=/ \r\n\r\n VLM true false null
// fuzz-seed: standin GET /Interface/SelfDriveGo.php?rci=010&reci=010&rt=2027-01-10%2010:00&ret=2027-01-12%2010:00
// fuzz-seed: standin GET /Interface/SelfDriveList.php?rci=010&reci=010&rt=2027-01-10%2010:00&ret=2027-01-12%2010:00
// fuzz-seed: standin GET /Interface/SelfDriveList.php?rci=021&reci=010&rt=2027-01-10%2010:00&ret=2027-01-12%2010:00
// fuzz-seed: standin GET /Interface/SelfDriveListPage.php?session=0&pg=2
// fuzz-seed: text Set-Cookie: PHPSESSID=abc123; path=/\r\n\r\n{"success":1,"data":{"c":[],"st":[],"s":[]}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/ShopInfo.h"

namespace
{
MVTSelfDriveModel::Headers headersOf(const QByteArray& block)
{
    MVTSelfDriveModel::Headers headers;
    for (const QByteArray& line : block.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

const FuzzTarget selfDriveReplyTarget(__FILE__, [](const QByteArray& input) {
    const qsizetype end = input.indexOf("\r\n\r\n");
    const MVTSelfDriveModel::Headers headers = end < 0 ? MVTSelfDriveModel::Headers() : headersOf(input.left(end));
    const QByteArray body = end < 0 ? input : input.mid(end + 4);
    for (int code : {MVTSelfDriveModel::kRealTimeSearching, MVTSelfDriveModel::kSelfDriveList,
             MVTSelfDriveModel::kSelfDriveListPage}) {
        MVTSelfDriveModel model;
        model.setRequestCode(code);
        const int result = model.parseReplyHeaders(body, headers);
        FuzzTarget::require(result == 0 || result == 1, "a quote search answers 0 or 1");
        FuzzTarget::require(result == 0 || !model.message().isEmpty(), "a refusal always has words to show");
        // What the result list and the result map read.
        model.selfDriveLoadedCount();
        for (const std::shared_ptr<SelfDriveInfo>& car : model.selfDriveList())
            car->quotationInfoCount();
        for (const std::shared_ptr<ShopInfo>& shop : model.obtainAllShopInof()) {
            model.obtainSDQuotationsOfShop(*shop);
            model.obtainCompanyOfShop(*shop);
        }
    }
});
} // namespace
