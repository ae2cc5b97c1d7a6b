#pragma once

#include "core/model/MVTModel.h"
#include "overseas/models/CarInfoWModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// The overseas car search: the cars of the overseas web service's "/mobile/list.php" for a
// pick-up and a return place and time. Answers 0 (the reply's "success" is true, the cars are
// this reply's), 1 (refused, or a payload of another kind; the cars of the last good reply
// stay) or -1 (no reply, or one that is not the service's JSON: a gateway's page, a cut body;
// the cars stay too). The query is fixed for the model's life, so a retry asks the same again.
class MVTSearchListWModel : public MVTModel
{
    Q_OBJECT
public:
    static QString listPath() { return QStringLiteral("/mobile/list.php"); }

    // initWithRegion:withPickup:withPiont:withDropoffRegion:withDropoff:withDropoffPiont:withFromDate:withToDate:delegate:
    // The ids, the return point's English name as it stands and the two "yyyy-MM-dd HH:mm"
    // texts; every value is percent-encoded here. Nothing is sent yet.
    MVTSearchListWModel(const QString& region, const QString& pickup, const QString& piont,
        const QString& dropoffRegion, const QString& dropoff, const QString& dropoffPiont, const QString& fromDate,
        const QString& toDate, MVTModelDelegate* delegate, QObject* parent = nullptr);

    QString params() const { return m_params; }
    bool success() const { return m_success; }
    int carCount() const { return m_carCount; }
    int clid() const { return m_clid; }
    // The cars of the last good reply, in reply order.
    QList<std::shared_ptr<CarInfoWModel>> data() const { return m_data; }

    // Sends the search (again).
    void loading();

    // The result is kept on the model too, a failure's as well.
    void response(int code) override;
    int parseReply(const QByteArray& body) override;

private:
    QString m_params;
    bool m_success = false;
    int m_carCount = 0;
    int m_clid = 0;
    QList<std::shared_ptr<CarInfoWModel>> m_data;
};
