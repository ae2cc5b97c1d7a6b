#include "selfdrive_booking/models/AvisVASList.h"

#include "core/foundation/StringExt.h"
#include "core/model/RequestAssist.h"

AvisVASList::AvisVASList(QObject* parent)
    : ChannelList(QStringLiteral("/Interface/Avis/GetVasList.php"), Merge::Replace, parent)
{
}

void AvisVASList::loading(const QString& rentId, const QString& rentSi, const QString& retunSi)
{
    // The ids come from the service; encoded, a "&" or a blank in one cannot change the query.
    const QString query
        = QStringLiteral("sddi=%1&rsi=%2&resi=%3")
              .arg(StringExt::encodeString(rentId), StringExt::encodeString(rentSi), StringExt::encodeString(retunSi));
    addUrlStringWithParam(
        ChannelParamModel::url(path()), RequestAssist::defaultURLParameter() + QLatin1Char('&') + query);
    MVTModel::load();
}
