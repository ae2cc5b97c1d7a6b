/*
 * Keeps the outcome of an order request: accept() or refuse() sets the success flag and the
 * message, response() records the result code, and failureText() turns code and message into the
 * text to show.
 */
#include "chauffeur/models/DaijiaOrderModel.h"

#include "chauffeur/models/DaijiaReplyText.h"
#include "core/model/ReplyEnvelope.h"

DaijiaOrderModel::DaijiaOrderModel(int requestCode, QObject* parent)
    : MVTModel(parent)
    , m_ownRequestCode(requestCode)
{
    setRequestCode(requestCode);
}

QString DaijiaOrderModel::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

void DaijiaOrderModel::response(int code)
{
    // Put back before answering, in case the request code was changed after construction.
    setRequestCode(m_ownRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}

bool DaijiaOrderModel::accept(const ReplyEnvelope& reply)
{
    m_success = reply.succeeded();
    if (!m_success && reply.isObject())
        m_message = reply.text();
    return m_success;
}

void DaijiaOrderModel::refuse(const QString& message)
{
    m_success = false;
    m_message = message;
}
