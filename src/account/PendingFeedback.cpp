#include "account/PendingFeedback.h"

#include "core/model/MVTResult.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{
// At most one: a screen sends one piece of feedback at a time and takes a kept one over.
QPointer<PendingFeedback>& pendingFeedbackKept()
{
    static QPointer<PendingFeedback> kept;
    return kept;
}
} // namespace

PendingFeedback::PendingFeedback(std::unique_ptr<MessageList> list, std::unique_ptr<MessageSubmitter> submitter)
    : QObject(QCoreApplication::instance())
    , m_list(std::move(list))
    , m_submitter(std::move(submitter))
{
    if (m_list)
        m_list->clearDelegateAndCancel();
    m_submitter->setDelegate(this);
    // Nobody is left to read why the fields were refused.
    m_submitter->setReasonPresenter({});
}

void PendingFeedback::keep(std::unique_ptr<MessageList> list, std::unique_ptr<MessageSubmitter> submitter)
{
    if (!submitter)
        return;
    delete pendingFeedbackKept().data();
    pendingFeedbackKept() = new PendingFeedback(std::move(list), std::move(submitter));
}

bool PendingFeedback::isPending()
{
    return !pendingFeedbackKept().isNull();
}

std::pair<std::unique_ptr<MessageList>, std::unique_ptr<MessageSubmitter>> PendingFeedback::take()
{
    PendingFeedback* kept = pendingFeedbackKept();
    if (!kept)
        return {};
    auto taken = std::make_pair(std::move(kept->m_list), std::move(kept->m_submitter));
    taken.second->setDelegate(nullptr);
    delete kept;
    return taken;
}

void PendingFeedback::record(MessageList& list, const MessageSubmitter& submitter)
{
    list.saveMessage(submitter.content(), MessageList::kAuthorUser);
}

void PendingFeedback::respondFromRequestCode(int, int resultCode, MVTModel*)
{
    if (pendingFeedbackKept() == this)
        pendingFeedbackKept() = nullptr;
    if (resultCode == MVTResult::Success) {
        // A list kept from the screen, or the store as it is now when none came along.
        if (!m_list)
            m_list = std::make_unique<MessageList>();
        record(*m_list, *m_submitter);
    }
    // The models may not go while one of them is still answering.
    deleteLater();
}
