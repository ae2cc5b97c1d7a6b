#pragma once

#include "chauffeur/models/DaijiaOrderModel.h"

#include <QByteArray>
#include <QString>

// The price of a daily-chauffeur itinerary checked again after a day was edited: 0 with both
// prices.
class ZhiDailyOrderValidate : public DaijiaOrderModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit ZhiDailyOrderValidate(QObject* parent = nullptr);

    QString oPice() const { return m_oPice; }
    QString nPice() const { return m_nPice; }

    // The time comes percent-encoded; the itinerary and the quote id are encoded here.
    void loading(const QString& quoteId, int lai, const QString& time, const QString& youHui);

    int parseReply(const QByteArray& body) override;

private:
    QString m_oPice;
    QString m_nPice;
};
