/*
 * Turns an unsuccessful request into one value, a kind and the text to show, with of() choosing
 * between the refusal and the failure path.
 */
#include "core/model/RequestFailure.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"

RequestFailure::RequestFailure(Kind kind, const QString& text)
    : m_kind(kind)
    , m_text(text)
{
}

RequestFailure RequestFailure::refused(const QString& words)
{
    return RequestFailure(Kind::Refused, ReplyEnvelope::alertText(words));
}

RequestFailure RequestFailure::failed(const MVTModel* model, const QString& failureWords)
{
    // The TLS check outranks the caller's words, which are dropped when it holds; a null model, or
    // one without an assist, goes straight to those words.
    if (model && model->requestAssist() && model->requestAssist()->refusedWithoutTls())
        return RequestFailure(Kind::WithoutTls, RequestAssist::insecureHostText());
    return RequestFailure(Kind::Failed, failureWords);
}

RequestFailure RequestFailure::of(
    const MVTModel* model, int resultCode, const QString& refusal, const QString& failureWords)
{
    return resultCode == MVTResult::Refused ? refused(refusal) : failed(model, failureWords);
}
