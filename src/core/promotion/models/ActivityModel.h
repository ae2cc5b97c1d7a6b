#pragma once

#include "core/model/MVTModel.h"

#include <QString>

// Asks, per business line, whether a promotion applies to the current search. Parsed
// answers carry request code 100, refusals result 1 with the server's text in message().
class ActivityModel : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 100;

    Q_INVOKABLE explicit ActivityModel(QObject* parent = nullptr);
    ActivityModel(int requestCode, MVTModelDelegate* delegate, QObject* parent = nullptr);

    // Self-drive: pick-up and return city ids, pick-up and return date-times.
    void selflLoadRci(const QString& rci, const QString& reci, const QString& rt, const QString& ret);
    // Daily chauffeur: city id, district id, date, number of days.
    void dailyLoadRci(const QString& rci, int rdi, const QString& rt, const QString& rd);
    // Airport pick-up: city and airport, date-time, drop-off city and district.
    void PickupLoadGid(int gid, int gaid, const QString& gt, int rid, int rdid);
    // Airport drop-off: city and district, date-time, drop-off city and airport.
    void PickDownLoadGid(int gid, int gdid, const QString& gt, int rid, int raid);
    // Wedding cars: city id, date, main-car colour id.
    void weddingLoadGid(const QString& gid, const QString& gt, int mcci);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    QString actContent() const { return m_actContent; }
    QString actTitle() const { return m_actTitle; }
    QString actUrl() const { return m_actUrl; }

    // The reply read into the fields; the result it answers (0, or 1 for a refusal).
    int parseReply(const QByteArray& body) override;

protected:
    // Parsed answers carry 100 whatever code the owner set; the owner's code stays for the
    // failed transfer the base answers.
    void answer(int result) override;

private:
    void loadQuery(const QString& query);

    bool m_success = false;
    QString m_message;
    QString m_actContent;
    QString m_actTitle;
    QString m_actUrl;
};
