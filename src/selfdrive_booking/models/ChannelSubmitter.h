#pragma once

#include "core/foundation/Amount.h"
#include "orders/models/OrderSubmitter.h"
#include "selfdrive_booking/models/ChannelParamModel.h"

#include <QString>

#include <optional>

// A channel's order submission, on the signed-in user's account when a non-empty sign-in record
// is stored. A refusal that names another price answers kPriceChanged, so the form can ask and
// send the order again at that price. A reply it cannot read fails with the outcome unknown: the
// service may have booked it. A success without the order number answers success with no
// orderNo(), which the submission's decision looks up.
class ChannelSubmitter : public ChannelParamModel, public OrderSubmitter
{
    Q_OBJECT
public:
    static constexpr int kPriceChanged = 2;

    ChannelSubmitter(const QString& path, QObject* parent);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    QString orderNo() const { return m_orderNo; }
    bool correct() const { return m_correct; }
    // None when the reply names no price; unreadable when it names one that cannot be read.
    std::optional<Amount> price() const { return m_price; }

    // The stored "log_cookie", null when none is stored.
    static QString loadCookie();

    void load() override;
    int parseReply(const QByteArray& body) override;

    // OrderSubmitter
    const MVTModel* submittingModel() const override { return this; }
    QString submittedOrderNo() const override { return m_orderNo; }
    QString refusalText() const override { return m_message; }

private:
    QString m_path;
    bool m_success = false;
    QString m_message;
    QString m_orderNo;
    bool m_correct = false;
    std::optional<Amount> m_price;
};
