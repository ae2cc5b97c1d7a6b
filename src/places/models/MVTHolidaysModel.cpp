#include "places/models/MVTHolidaysModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/storage/FileHelpers.h"
#include "core/storage/MVTBuffer.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/net/HttpRequest.h"

const char* const MVTHolidaysModel::kFileName = "holidays.txt";

namespace
{
const char* const kMVTHolidaysModelUrlKey = "urlString";

// A kept copy is a reply as it came, so no larger than its request let a reply be
// (HttpRequest::maxReplyBytes); a larger file reads as a damaged one, which leaves the resource's
// copy, itself no larger than the default cap.
QByteArray readFile(const QString& path, qint64 maxBytes)
{
    return BoundedFile::read(path, maxBytes).value_or(QByteArray());
}

bool holdsListIn(const ReplyEnvelope& reply)
{
    return reply.succeeded() && !reply.dataList().isEmpty();
}
} // namespace

MVTHolidaysModel::MVTHolidaysModel(QObject* parent)
    : MVTModel(parent)
{
    // The holiday list: nothing of the user's goes or comes back.
    declarePublic();
}

MVTHolidaysModel::MVTHolidaysModel(MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    declarePublic();
    setDelegate(delegate);
}

QString MVTHolidaysModel::obtainUrlString() const
{
    return RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/Holidays.php"));
}

void MVTHolidaysModel::startAsyncLoading()
{
    const QString url = obtainUrlString();
    const QString cached = MVTBuffer::temporaryBuffer()->objectForKey(url).toString();
    if (!cached.isEmpty()) {
        answer(parseReply(cached.toUtf8()));
        return;
    }
    if (HttpRequest* request = addUrlString(url))
        request->setUserInfo({{QString::fromLatin1(kMVTHolidaysModelUrlKey), url}});
    load();
}

namespace
{
const KeptFile kHolidaysFile{AppPaths::documentsPath, QString::fromLatin1(MVTHolidaysModel::kFileName)};
} // namespace

void MVTHolidaysModel::keepReply(HttpRequest* request, int result)
{
    (void)result;
    // Only a list is kept: a refusal or an empty list must not replace the copy a later
    // failure falls back to.
    if (!m_readList)
        return;
    const QByteArray body = request->responseData();
    FileHelpers::writeAtomically(kHolidaysFile.path(), body);
    const QString url = request->userInfo().value(QString::fromLatin1(kMVTHolidaysModelUrlKey)).toString();
    if (!url.isEmpty())
        MVTBuffer::temporaryBuffer()->setObjectForKey(QString::fromUtf8(body), url);
}

void MVTHolidaysModel::requestFinished(HttpRequest* request)
{
    request->replyTooLarge() ? requestFailed(request) : MVTModel::requestFinished(request);
}

void MVTHolidaysModel::requestFailed(HttpRequest* request)
{
    (void)request;
    if (requestAssist()->count() == 0)
        feedbackFromLocalCopy();
}

void MVTHolidaysModel::feedbackFromLocalCopy()
{
    QByteArray body;
    const QString stored = AppPaths::documentsFile(QString::fromLatin1(kFileName));
    if (FileHelpers::isFileAtPath(stored))
        body = readFile(stored, HttpRequest::maxReplyBytes());
    // A copy that holds no list leaves the kept holidays as they were, and must not hide
    // the resource copy.
    int result = parseReply(body);
    if (!m_readList)
        result = parseReply(
            readFile(AppPaths::resourcePath(QString::fromLatin1(kFileName)), HttpRequest::kDefaultMaxReplyBytes));
    answer(result);
}

bool MVTHolidaysModel::holdsList(const QByteArray& body)
{
    return holdsListIn(ReplyEnvelope::decode(body));
}

int MVTHolidaysModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_readList = holdsListIn(reply);
    if (!reply.succeeded())
        return MVTResult::Failed;
    if (!m_readList)
        return MVTResult::Success;
    const QVariantList entries = reply.dataList();
    QList<HolidayDate> kept;
    for (const QVariant& entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap fields = entry.toMap();
        // A day that is missing or not "yyyy-MM-dd" would become a holiday dated now.
        const QDateTime day = HolidayDate::parseDateString(DictionaryExt::stringForKey(fields, QStringLiteral("d")));
        if (!day.isValid())
            continue;
        const HolidayDate holiday(day, DictionaryExt::stringForKey(fields, QStringLiteral("n")));
        if (holiday.isHolidayRecent())
            kept.append(holiday);
    }
    m_holidayDateAry = kept;
    return MVTResult::Success;
}

QList<HolidayDate> MVTHolidaysModel::holidayFromDate(const QDateTime& from, const QDateTime& to) const
{
    QList<HolidayDate> found;
    if (!m_holidayDateAry)
        return found;
    for (const HolidayDate& holiday : *m_holidayDateAry) {
        if (holiday.date() >= from && holiday.date() <= to)
            found.append(holiday);
    }
    return found;
}

QString MVTHolidaysModel::description() const
{
    if (!m_holidayDateAry)
        return QStringLiteral("[MVTHolidaysModel]");
    QString text;
    for (const HolidayDate& holiday : *m_holidayDateAry)
        text += holiday.description() + QLatin1Char('\n');
    return text;
}
