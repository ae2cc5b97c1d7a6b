#pragma once

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "orders/models/OrderSubmitter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A booking model for the tests of what a submission comes to: either it sends to a path and
// reads {"success", "sn", "text"} from the reply, as the forms' submitters do, or the test sets
// its answer outright.
class TestOrderSubmitter : public MVTModel, public OrderSubmitter
{
public:
    // The answer as read: the order number on success, the words on a refusal.
    void answerWith(int result, const QString& orderNo = QString(), const QString& refusal = QString())
    {
        setResultCode(result);
        m_orderNo = orderNo;
        m_refusal = refusal;
    }
    // The answer never came back, though the request may have reached the service.
    void lose() { setOutcomeUnknown(); }
    // The result stays the last one until this one's answer sets it.
    void submit(const QString& url)
    {
        m_orderNo.clear();
        m_refusal.clear();
        addUrlString(url);
        load();
    }

    int parseReply(const QByteArray& body) override
    {
        const QJsonObject reply = QJsonDocument::fromJson(body).object();
        m_orderNo = reply.value(QStringLiteral("sn")).toString();
        m_refusal = reply.value(QStringLiteral("text")).toString();
        return reply.value(QStringLiteral("success")).toBool() ? MVTResult::Success : MVTResult::Refused;
    }

    const MVTModel* submittingModel() const override { return this; }
    QString submittedOrderNo() const override { return m_orderNo; }
    QString refusalText() const override { return m_refusal; }

private:
    QString m_orderNo;
    QString m_refusal;
};
