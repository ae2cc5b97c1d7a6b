/*
 * Keeps a message history per device and answers each piece of feedback with a canned reply that
 * becomes visible later. Sending appends the user's message and its answer together, the answer
 * with a due time. A list hands out due messages and notes their indexes, and a following mark
 * uses those indexes to flag them as received. Messages are only ever appended, which keeps the
 * noted indexes valid, and saved() and restore() carry the whole state across a restart.
 */
#include "FeedbackService.h"

#include "StandinConfig.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace
{

const QString kFeedbackServiceText = QStringLiteral("text");

// Wall-clock time, since due times are saved and must still mean the same after a restart, which a
// timer started with the process could not give.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Carriage returns go first, so that a "\r\n" pair becomes a single "[LEK]".
QString wireText(const QString& text)
{
    QString wire = text;
    wire.remove(QLatin1Char('\r'));
    return wire.replace(QLatin1Char('\n'), QStringLiteral("[LEK]"));
}

} // namespace

FeedbackService::FeedbackService(const StandinConfig& config)
    : m_config(config)
{
}

void FeedbackService::registerRoutes(StandinServer& server)
{
    server.route(QStringLiteral("/Interface/iOS/FeedbackList.php"), kFeedbackServiceText, this, &FeedbackService::list);
    server.route(
        QStringLiteral("/Interface/iOS/FeedbackListMark.php"), kFeedbackServiceText, this, &FeedbackService::mark);
    server.route(
        QStringLiteral("/Interface/iOS/Feedback.php"), QStringLiteral("message"), this, &FeedbackService::form);
}

// Creates the conversation on first use, even from the const handlers, as the hash is mutable. The
// reference points into the hash, so do not keep it across a call that may insert another device.
FeedbackService::Conversation& FeedbackService::conversation(const QString& device) const
{
    auto found = m_conversations.find(device);
    if (found != m_conversations.end())
        return *found;
    Conversation fresh;
    // With a due time of 0 both samples show at once. The second is from the service and unmarked,
    // so a new device's first "all" 0 list delivers it.
    fresh.messages = {
        {QStringLiteral("上次在虹桥机场取车很顺利，车也很干净。"), 0},
        {QStringLiteral("感谢您的认可！\n我们会继续努力，祝您用车愉快。"), 1},
    };
    return *m_conversations.insert(device, fresh);
}

// Refund and cost questions get a fixed answer; others rotate by the count, so 0, 1, 2 and 3 give
// the first, second, third and first answer again.
QString FeedbackService::answerTo(const QString& content, int count)
{
    if (content.contains(QStringLiteral("退款")) || content.contains(QStringLiteral("费用")))
        return QStringLiteral("您好，费用相关的问题已转给财务同事核实，\n会在1-3个工作日内与您联系，请留意电话。");
    static const QStringList answers = {
        QStringLiteral("您好，感谢您的宝贵意见！\n我们已转给相关部门，会尽快改进。"),
        QStringLiteral("收到您的反馈，谢谢！如有急事请拨打客服电话 400-820-1234。"),
        QStringLiteral("您好，问题已记录，产品同事会在下个版本中处理，感谢支持！"),
    };
    return answers.at(count % answers.size());
}

bool FeedbackService::addFeedback(
    const QString& device, const QString& content, const QString& email, const QString& phone) const
{
    if (content.trimmed().isEmpty())
        return false;
    Conversation& talk = conversation(device);
    Message sent{content, 0};
    sent.email = email;
    sent.phone = phone;
    sent.marked = true;
    sent.feedback = true;
    talk.messages.append(sent);
    // The answer is stored now and stays hidden until its due time. The count advances for cost
    // questions too, so one of those uses up a turn of the rotation.
    talk.messages.append({answerTo(content, talk.answered++), 1, nowMs() + m_config.feedbackReplyMs()});
    return true;
}

// Looks the device up without conversation(), so that asking about an unknown device does not
// create a history for it.
QStringList FeedbackService::feedbackOf(const QString& device) const
{
    QStringList sent;
    const auto found = m_conversations.constFind(device);
    if (found == m_conversations.constEnd())
        return sent;
    for (const Message& message : found->messages) {
        if (message.feedback)
            sent.append(message.text);
    }
    return sent;
}

StandinReply FeedbackService::list(const StandinRequest& request) const
{
    const QString device = request.queryValue(QStringLiteral("imei"));
    if (device.isEmpty())
        return StandinReply::refusal(kFeedbackServiceText, QStringLiteral("缺少设备号"));
    const bool all = request.queryValue(QStringLiteral("all")) == QLatin1String("1");
    Conversation& talk = conversation(device);
    const qint64 now = nowMs();
    QJsonArray data;
    // Each list replaces what the previous one noted, even when it delivers nothing, so a mark
    // refers to the latest list alone.
    talk.lastDelivered.clear();
    for (int i = 0; i < talk.messages.size(); ++i) {
        const Message& message = talk.messages.at(i);
        // Answers not yet due are held back from the full history as well.
        if (message.dueMs > now)
            continue;
        if (!all && (message.author != 1 || message.marked))
            continue;
        data.append(QJsonObject{{QStringLiteral("m"), wireText(message.text)}, {QStringLiteral("u"), message.author}});
        // The index is the position in the whole history, not in this reply, because mark() uses
        // it on the stored messages.
        talk.lastDelivered.append(i);
    }
    return StandinReply::json({{QStringLiteral("success"), true}, {QStringLiteral("data"), data}});
}

// An answer that falls due between the list and the mark is not among the noted indexes, so it
// stays unmarked and the next list delivers it. The indexes are then dropped, and a repeated mark
// changes nothing.
StandinReply FeedbackService::mark(const StandinRequest& request) const
{
    const QString device = request.queryValue(QStringLiteral("imei"));
    if (device.isEmpty())
        return StandinReply::refusal(kFeedbackServiceText, QStringLiteral("缺少设备号"));
    Conversation& talk = conversation(device);
    for (int index : std::as_const(talk.lastDelivered))
        talk.messages[index].marked = true;
    talk.lastDelivered.clear();
    return StandinReply::json({{QStringLiteral("success"), true}});
}

StandinReply FeedbackService::form(const StandinRequest& request) const
{
    // "view" comes encoded once more than the form does by itself.
    const QString content = QUrl::fromPercentEncoding(request.formValue(QStringLiteral("view")).toUtf8());
    // The method is tested first, so a request other than POST stores nothing.
    if (request.method != "POST"
        || !addFeedback(request.formValue(QStringLiteral("imei")), content, request.formValue(QStringLiteral("email")),
            request.formValue(QStringLiteral("tel"))))
        return StandinReply::refusal(QStringLiteral("message"), QStringLiteral("反馈内容为空"));
    return StandinReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("message"), QStringLiteral("提交成功")}});
}

QJsonObject FeedbackService::saved() const
{
    QJsonObject conversations;
    for (auto it = m_conversations.constBegin(); it != m_conversations.constEnd(); ++it) {
        QJsonArray messages;
        for (const Message& message : it->messages) {
            messages.append(QJsonObject{{QStringLiteral("text"), message.text},
                {QStringLiteral("author"), message.author}, {QStringLiteral("dueMs"), message.dueMs},
                {QStringLiteral("marked"), message.marked}, {QStringLiteral("feedback"), message.feedback},
                {QStringLiteral("email"), message.email}, {QStringLiteral("phone"), message.phone}});
        }
        QJsonArray delivered;
        for (const int index : it->lastDelivered)
            delivered.append(index);
        conversations.insert(it.key(),
            QJsonObject{{QStringLiteral("messages"), messages}, {QStringLiteral("lastDelivered"), delivered},
                {QStringLiteral("answered"), it->answered}});
    }
    return {{QStringLiteral("conversations"), conversations}};
}

// A restored conversation replaces one already held for the same device; other devices keep
// theirs. Missing members fall back to empty text, 0 or false.
void FeedbackService::restore(const QJsonObject& state)
{
    const QJsonObject conversations = state.value(QStringLiteral("conversations")).toObject();
    for (auto it = conversations.constBegin(); it != conversations.constEnd(); ++it) {
        const QJsonObject saved = it.value().toObject();
        Conversation talk;
        for (const QJsonValue& value : saved.value(QStringLiteral("messages")).toArray()) {
            const QJsonObject message = value.toObject();
            // The values are matched to the fields of Message by position, so a change of the
            // field order must be repeated here. The due time is read as a double, which holds
            // millisecond times exactly.
            talk.messages.append({message.value(QStringLiteral("text")).toString(),
                message.value(QStringLiteral("author")).toInt(),
                static_cast<qint64>(message.value(QStringLiteral("dueMs")).toDouble()),
                message.value(QStringLiteral("marked")).toBool(), message.value(QStringLiteral("feedback")).toBool(),
                message.value(QStringLiteral("email")).toString(), message.value(QStringLiteral("phone")).toString()});
        }
        // Only indexes of its own messages: a damaged file marks nothing else.
        for (const QJsonValue& index : saved.value(QStringLiteral("lastDelivered")).toArray()) {
            // The messages must be restored before this check, which needs their number. The
            // default of -1 keeps an entry that is no number from passing as index 0.
            if (index.toInt(-1) >= 0 && index.toInt() < talk.messages.size())
                talk.lastDelivered.append(index.toInt());
        }
        talk.answered = saved.value(QStringLiteral("answered")).toInt();
        m_conversations.insert(it.key(), talk);
    }
}
