/*
 * Keeps the feedback conversation in a preference store and brings it up to date from the service.
 * The constructor reads the store and loading() asks for messages; parseReply appends those of an
 * accepted reply, then keepReply writes them and sends the mark request. Both requests run through
 * this one object, so a tag tells their answers apart.
 */
#include "account/models/MessageList.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/JsonScanner.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/reports/ReportSupport.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/net/HttpRequest.h"

namespace
{

// Tells the mark request apart from the list request it follows.
constexpr int kMarkTag = 4114;

// The messages' store, one of the app's preference stores.
const KeptFile kMessageListFile{AppPaths::documentsPath, MessageList::kFileName};

QString encoded(const QString& text)
{
    return StringExt::encodeString(text);
}

} // namespace

MessageList::MessageList(QObject* parent)
    : MVTModel(parent)
    , m_preference(SharedPreference::sharedPreferenceWithFileName(kFileName))
{
    // A missing or unsuitable stored value gives an empty list.
    m_data = m_preference->obtainObject(kMessageKey).toList();
}

MessageList::~MessageList()
{
    store();
}

void MessageList::loading()
{
    // True until one accepted reply has set the flag, so a failed first fetch is asked for in full
    // again.
    const bool all = !m_preference->obtainBOOL(kGetAllSuccessKey);
    // The full history starts after the greeting the store was seeded with.
    if (all && m_data.size() >= 2)
        m_data.erase(m_data.begin() + 1, m_data.end());
    // One arg() call fills all three places in a single pass. Chained calls would search the
    // encoded text again and could take a "%2" from "%2C" for a place marker.
    const QString param = QStringLiteral("in=%1&imei=%2&all=%3")
                              .arg(encoded(ReportSupport::appTypeOld()), encoded(DeviceExt::uniqueDeviceIdentifier()),
                                  all ? QStringLiteral("1") : QStringLiteral("0"));
    addUrlStringWithParam(
        ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/FeedbackList.php")),
        param);
    load();
}

void MessageList::saveMessage(const QString& text, int type)
{
    m_data.append(QVariantMap{{kTextKey, text}, {kAuthorKey, type}});
    store();
}

void MessageList::markMessage()
{
    if (!m_success)
        return;
    const QString param = QStringLiteral("imei=%1&in=%2")
                              .arg(encoded(DeviceExt::uniqueDeviceIdentifier()), encoded(ReportSupport::appTypeOld()));
    HttpRequest* request = addUrlStringWithParam(
        ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/FeedbackListMark.php")),
        param);
    if (!request)
        return;
    // Set before the load, so that the answer is recognised when it comes.
    request->setTag(kMarkTag);
    load();
}

int MessageList::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    // Any JSON document counts as success here, but only a true "success" counts as accepted. A
    // body of {"success":false} therefore answers 0, yet appends nothing and is not marked.
    m_success = reply.isObject() || JsonScanner::isDocument(body);
    m_accepted = m_success && reply.succeeded();
    if (!m_success)
        return MVTResult::Failed;
    if (m_accepted)
        appendMessages(body);
    return MVTResult::Success;
}

void MessageList::keepReply(HttpRequest* request, int result)
{
    Q_UNUSED(request);
    Q_UNUSED(result);
    if (!m_accepted)
        return;
    // Set before store(), whose commit then writes the flag and the messages together.
    m_preference->putBOOL(true, kGetAllSuccessKey);
    store();
    // Comes last, so messages are acknowledged only after they were handed to the store.
    markMessage();
}

// Walks the reply's "data" array and appends its objects in order. Anything but an array adds
// nothing.
void MessageList::appendMessages(const QByteArray& body)
{
    JsonScanner scanner(JsonScanner::member(body, "data"));
    if (!scanner.enterArray())
        return;
    while (scanner.nextElement()) {
        if (scanner.peek() == JsonScanner::Kind::Object)
            m_data.append(scanner.readValue());
        else
            scanner.skipValue();
    }
}

void MessageList::requestFinished(HttpRequest* request)
{
    // The mark's answer stops here, so it is neither parsed as a list nor reported, and cannot set
    // off another mark.
    if (request && request->tag() == kMarkTag)
        return;
    MVTModel::requestFinished(request);
}

void MessageList::requestFailed(HttpRequest* request)
{
    if (request && request->tag() == kMarkTag)
        return;
    MVTModel::requestFailed(request);
}

void MessageList::store()
{
    m_preference->putObject(m_data, kMessageKey);
    m_preference->commit();
}
