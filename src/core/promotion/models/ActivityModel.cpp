/*
 * Asks the statistics host whether a promotion fits a search. Each public loader formats its own
 * query, told apart by the bi number, and hands it to loadQuery, which adds the default parameters
 * to the address and starts the request. parseReply turns the reply into fields and a result;
 * answer() records a result and passes it to the delegate.
 */
#include "core/promotion/models/ActivityModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

namespace
{
// Every text goes through encoding: ids come from the server, dates from the user's labels.
QString enc(const QString& text)
{
    return StringExt::encodeString(text);
}
} // namespace

ActivityModel::ActivityModel(QObject* parent)
    : MVTModel(parent)
{
    // The promotion for a search's places and dates: nothing of the user's goes or comes back.
    declarePublic();
}

ActivityModel::ActivityModel(int requestCode, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(requestCode, delegate, parent)
{
    // Neither constructor calls the other, so each has to make this declaration.
    declarePublic();
}

void ActivityModel::selflLoadRci(const QString& rci, const QString& reci, const QString& rt, const QString& ret)
{
    // All values go into one arg() call, which fills the markers in a single pass. With chained
    // calls an encoded time such as 10%3A00 put in for %3 would bring a new %3 with it, and the
    // next call would write the return time there instead of at %4.
    loadQuery(QStringLiteral("bi=3&rci=%1&reci=%2&rt=%3&ret=%4").arg(enc(rci), enc(reci), enc(rt), enc(ret)));
}

void ActivityModel::dailyLoadRci(const QString& rci, int rdi, const QString& rt, const QString& rd)
{
    // The arg() overload that takes several values accepts only strings, hence QString::number for
    // the id.
    loadQuery(QStringLiteral("bi=4&rci=%1&rdi=%2&rt=%3&rd=%4").arg(enc(rci), QString::number(rdi), enc(rt), enc(rd)));
}

void ActivityModel::PickupLoadGid(int gid, int gaid, const QString& gt, int rid, int rdid)
{
    loadQuery(
        QStringLiteral("bi=6&gid=%1&gaid=%2&gt=%3&rid=%4&rdid=%5")
            .arg(QString::number(gid), QString::number(gaid), enc(gt), QString::number(rid), QString::number(rdid)));
}

void ActivityModel::PickDownLoadGid(int gid, int gdid, const QString& gt, int rid, int raid)
{
    // gdid and raid stand where the pick-up query has gaid and rdid. All are plain ints, so the
    // compiler will not notice a swapped pair.
    loadQuery(
        QStringLiteral("bi=7&gid=%1&gdid=%2&gt=%3&rid=%4&raid=%5")
            .arg(QString::number(gid), QString::number(gdid), enc(gt), QString::number(rid), QString::number(raid)));
}

void ActivityModel::weddingLoadGid(const QString& gid, const QString& gt, int mcci)
{
    loadQuery(QStringLiteral("bi=8&gid=%1&gt=%2&mcci=%3").arg(enc(gid), enc(gt), QString::number(mcci)));
}

void ActivityModel::loadQuery(const QString& query)
{
    const QString url
        = AppConfig::host(QStringLiteral("statistics")) + QStringLiteral("/activity/v130423/Activity.php");
    addUrlStringWithParam(RequestAssist::appendString(RequestAssist::defaultURLParameter(), url), query);
    load();
}

int ActivityModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // A refusal writes only the message, and the content fields keep what an earlier reply left;
    // success() tells which of them are current.
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    const QVariantMap data = reply.dataMap();
    m_actContent = DictionaryExt::stringForKey(data, QStringLiteral("content"));
    m_actTitle = DictionaryExt::stringForKey(data, QStringLiteral("title"));
    m_actUrl = DictionaryExt::stringForKey(data, QStringLiteral("url"));
    return MVTResult::Success;
}

void ActivityModel::answer(int result)
{
    // Recorded before the delegate is called, so a delegate that asks the model finds this result;
    // without a delegate it is just recorded.
    setResultCode(result);
    if (MVTModelDelegate* target = delegate())
        target->respondFromRequestCode(kRequestCode, result, this);
}
