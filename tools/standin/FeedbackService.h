#pragma once

#include "StandinReply.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class StandinConfig;
class StandinServer;
struct StandinRequest;

// The feedback conversation: one per device identifier ("imei"), starting with a short
// sample history. Each piece of feedback is kept as sent and answered by the service after
// the configured delay; the answer reaches the app with the first list after that. "all" 1
// lists the whole history, "all" 0 only the service's messages not yet marked as received,
// and the mark marks what the last list of that device delivered.
class FeedbackService
{
public:
    explicit FeedbackService(const StandinConfig& config);

    void registerRoutes(StandinServer& server);

    // Feedback from either route (the interface form or the statistics message); false
    // when there is nothing to keep.
    bool addFeedback(const QString& device, const QString& content, const QString& email, const QString& phone) const;
    // What a device has sent, in order, as the service decoded it.
    QStringList feedbackOf(const QString& device) const;

    // Every conversation as it stands, for a restarted stand-in.
    QJsonObject saved() const;
    void restore(const QJsonObject& state);

private:
    struct Message {
        QString text; // line feeds as the app sends them; "[LEK]" on the wire
        int author = 0; // 0 the user, 1 the service
        qint64 dueMs = 0; // the service's answers show from then on
        bool marked = false;
        bool feedback = false; // sent by the app, not the sample history
        QString email;
        QString phone;
    };
    struct Conversation {
        QList<Message> messages;
        QList<int> lastDelivered; // indexes the last list handed out
        int answered = 0;
    };

    StandinReply list(const StandinRequest& request) const;
    StandinReply mark(const StandinRequest& request) const;
    StandinReply form(const StandinRequest& request) const;
    Conversation& conversation(const QString& device) const;
    static QString answerTo(const QString& content, int count);

    const StandinConfig& m_config;
    mutable QHash<QString, Conversation> m_conversations;
};
