/*
 * Sends one statistics request telling whether the user chose to update, along with the app type,
 * version and market. Set the choice before load(), which reads it while building the address.
 */
#include "core/reports/MVTUpdateCount.h"

#include "core/foundation/DictionaryExt.h"
#include "core/reports/ReportSupport.h"

MVTUpdateCount::MVTUpdateCount(QObject* parent)
    : MVTModel(parent)
{
    // Whether the user chose to update: nothing of the user's goes or comes back.
    declarePublic();
}

void MVTUpdateCount::load()
{
    // The answer travels as "1" for yes and "2" for no; an unset choice is false and so goes out
    // as "2".
    const QVariantMap params = {
        {QStringLiteral("choice"), m_choice ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("app_type"), ReportSupport::appType()},
        {QStringLiteral("app_ver"), ReportSupport::shortVersion()},
        {QStringLiteral("n_market_id"), ReportSupport::marketNumber()},
    };
    addUrlStringWithParam(
        ReportSupport::urlString(QStringLiteral("statistics"), QStringLiteral("/stat/v120920/Update.php")),
        DictionaryExt::queryString(params));
    MVTModel::load();
}
