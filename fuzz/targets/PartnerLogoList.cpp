// The partner page's list of logo addresses, and the check that lets an address be fetched.
// fuzz-tokens: true false null http:// https:// ftp:// file:/// /upimg/big/
// fuzz-seed: standin GET /android/company.php
// fuzz-seed: text ["http://127.0.0.1/upimg/big/a.png",7,null,"HTTPS://x/y.png","javascript:alert(1)"]
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "overseas/CooperationCompanyCell.h"
#include "overseas/CooperationCompanyViewController.h"

#include <QUrl>

namespace
{
const FuzzTarget partnerLogoListTarget(__FILE__, [](const QByteArray& input) {
    const QVariantList photos = CooperationCompanyViewController::parseLogoList(input);
    for (const QVariant& photo : photos) {
        FuzzTarget::require(photo.isNull() || photo.typeId() == QMetaType::QString, "an entry is a text or a marker");
        if (photo.isNull() || !CooperationCompanyCell::isLogoAddress(photo.toString()))
            continue;
        const QString scheme = QUrl(photo.toString()).scheme().toLower();
        FuzzTarget::require(
            scheme == QLatin1String("http") || scheme == QLatin1String("https"), "only web addresses are fetched");
    }
});
} // namespace
