#pragma once

#include "account/models/MessageList.h"
#include "account/models/MessageSubmitter.h"
#include "core/model/MVTModelDelegate.h"

#include <QObject>

#include <memory>

// A piece of feedback still on its way when its screen goes: the service may take it, so it
// is not cancelled. This keeps the submission and the conversation it belongs to until the
// service answers, records the message in the conversation's store when it was taken, and
// hands both back to a feedback screen opened in the meantime.
class PendingFeedback : public QObject, public MVTModelDelegate
{
    Q_OBJECT
public:
    // Takes the submission in flight and its conversation; the load of the list, if any, stops.
    static void keep(std::unique_ptr<MessageList> list, std::unique_ptr<MessageSubmitter> submitter);
    // Whether a submission is kept.
    static bool isPending();
    // The kept conversation and submission for a screen that takes over; both empty when none
    // is kept. The caller becomes their delegate.
    static std::pair<std::unique_ptr<MessageList>, std::unique_ptr<MessageSubmitter>> take();
    // What a taken piece of feedback leaves in the conversation: the user's message, at once
    // written to the store.
    static void record(MessageList& list, const MessageSubmitter& submitter);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

private:
    PendingFeedback(std::unique_ptr<MessageList> list, std::unique_ptr<MessageSubmitter> submitter);

    std::unique_ptr<MessageList> m_list;
    std::unique_ptr<MessageSubmitter> m_submitter;
};
