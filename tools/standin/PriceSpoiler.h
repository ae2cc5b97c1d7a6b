#pragma once

#include "StandinReply.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

// Spoils the prices of a served reply, as a broken or hostile proxy would: the check price "p"
// of the booking channels and the platform (and Avis's list figure "m"), the platform's pay
// settings "pf", "pd" and "ps", every quotation's "tp" of a self-drive list page and its "tp",
// "o" and "e" (the fees per extra hour and kilometre) of a chauffeur quote list, every overseas car's "unit_price_rmb",
// the new price "np" of a daily chauffeur re-check, and "p" under "data" of any other reply. A reply that is not a JSON
// object is left as it is.
class PriceSpoiler
{
public:
    // "null" is JSON null, "absent" leaves the key out, a finite number is that number ("-546",
    // "1e308", "299.9"), anything else a text ("NaN", "abc").
    static QJsonValue valueOf(const QString& spoilWith);
    // Only the keys named in `only` where it names any, such as the total of a deposit car
    // ("base_price_rmb") beside a deposit that stays. An overseas preview's prepaid extra is
    // spoiled only where named with its key ("quxiao.price_usd", "zifu.price").
    static void spoil(const QString& path, StandinReply& reply, const QString& spoilWith, const QStringList& only = {});
};
