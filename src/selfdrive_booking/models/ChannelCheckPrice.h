#pragma once

#include "core/foundation/Amount.h"
#include "selfdrive_booking/models/ChannelParamModel.h"

#include <QString>
#include <QVariant>

// A channel's price re-check: sends the pairs set, nothing while none is set, and reads the
// price the service confirms. A reply without one leaves the figures of the last check.
class ChannelCheckPrice : public ChannelParamModel
{
    Q_OBJECT
public:
    ChannelCheckPrice(const QString& path, QObject* parent);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Unreadable when the reply's "data" names a price that cannot be read.
    Amount price() const { return m_price; }
    // The last reply was a success that named a price ("data" with "p"), readable or not.
    bool hasPrice() const { return m_hasPrice; }

    void load() override;
    int parseReply(const QByteArray& body) override;

protected:
    // The reply's "m" of the last check that carried "data".
    QVariant correctValue() const { return m_correct; }

private:
    QString m_path;
    bool m_success = false;
    QString m_message;
    Amount m_price = Amount::fromFen(0);
    bool m_hasPrice = false;
    QVariant m_correct;
};
