// The chauffeur quote search's replies: the real-time search (request 1) and a quote list page
// (request 4), whose quotations are read by the model's own scanner and looked up in the page's
// tables.
// fuzz-keys: success message text idt data sc cc chc tp cp ccp li oi si pi bi ci ccl c pci pcn pdi pdn pd pt pts mcci mccn lut pds dci dcn dai dan pai pan ddi ddn scb sn sid su pn bn cn my ct cr dc cs cg cgd id udc mci mcc io idf lh tm o e ip irb pk in im dpp sci scid scci sccc
// fuzz-tokens: true false null 1 "1"
// fuzz-seed: standin GET /Interface/v120906/AirpickChauffeurGo.php?gid=310100&gaid=3&rid=310100&rdid=310113&gt=2027-01-10%2010:00
// fuzz-seed: standin GET /Interface/v120906/AirpickChauffeurList.php?gid=310100&gaid=3&rid=310100&rdid=310113&gt=2027-01-10%2010:00
// fuzz-seed: standin GET /Interface/v120906/AirdropChauffeurList.php?gid=110100&raid=1&rid=110100&gdid=110105&gt=2027-01-10%2010:00&pg=2
// fuzz-seed: standin GET /Interface/v120906/DailyChauffeurList.php?rci=310100&rdi=310113&rt=2027-01-10%2009:00&rd=3
// fuzz-seed: standin GET /Interface/v120906/WeddingChauffeurList.php?gid=310100&mcci=1&gt=2027-01-10%2009:00
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/MVTVadEdoModel.h"

namespace
{
const FuzzTarget chauffeurQuoteReplyTarget(__FILE__, [](const QByteArray& input) {
    for (int code : {MVTVadEdoModel::kRealTimeSearching, MVTVadEdoModel::kDaiJiaList}) {
        MVTVadEdoModel model;
        model.setRequestCode(code);
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == 1, "a quote search answers 0 or 1");
        // A second page over the first, as the list asks for it.
        FuzzTarget::require(model.parseReply(input) == result, "the same reply reads the same twice");
        // What the list, the car quote page and the order form read.
        for (const auto& group : model.daijiaDriveList()) {
            FuzzTarget::requireIndexed(
                group->quotationInfoCount(),
                [&](int index) { return group->daijiaquotationInfoAtIndex(index) != nullptr; },
                "a group's quotations are found at their indexes");
            if (const auto quote = group->daijiapriorityQuotationInfo())
                FuzzTarget::require(quote->description().isEmpty(), "a quotation describes itself as nothing");
            group->description();
        }
        if (code == MVTVadEdoModel::kDaiJiaList && result == 0)
            FuzzTarget::require(model.daijiaCarMessage() != nullptr, "a read page has its header");
    }
});
} // namespace
