#pragma once

#include "chauffeur/models/DaijiaSubmitModel.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// A direct order of a chauffeur quote (sources 3 and 2) on the chauffeur service's submit
// endpoint of its service type. Answers under request code 3.
class DailyZhiOrderSubmitModel : public DaijiaSubmitModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 3;

    Q_INVOKABLE explicit DailyZhiOrderSubmitModel(QObject* parent = nullptr);

    QString daiJiaId() const { return m_daiJiaId; }
    void setDaiJiaId(const QString& value) { m_daiJiaId = value; }
    QString requestID() const { return m_requestID; }
    void setRequestID(const QString& value) { m_requestID = value; }
    int laiId() const { return m_laiId; }
    void setLaiId(int value) { m_laiId = value; }
    QString time() const { return m_time; }
    void setTime(const QString& value) { m_time = value; }
    QString youHuiId() const { return m_youHuiId; }
    void setYouHuiId(const QString& value) { m_youHuiId = value; }
    QString zhiFu() const { return m_zhiFu; }
    void setZhiFu(const QString& value) { m_zhiFu = value; }
    QStringList orderMsgAry() const { return m_orderMsgAry; }
    void setOrderMsgAry(const QStringList& value) { m_orderMsgAry = value; }
    QString uiMsg() const { return m_uiMsg; }
    void setUiMsg(const QString& value) { m_uiMsg = value; }

    // The endpoint of a service type; null for a type without one.
    static QString pathFor(const QString& requestID);
    // "o": the discount group, the pay group and the days' groups, run together.
    QString orderMsg() const;
    // The own pairs of the request.
    QVariantMap DailyZhiOrderSubmit() const;

    // Sends the order; a service type without an endpoint sends nothing and never answers.
    void loading() override;

private:
    QString m_daiJiaId;
    QString m_requestID;
    int m_laiId = 0;
    QString m_time;
    QString m_youHuiId;
    QString m_zhiFu;
    QStringList m_orderMsgAry;
    QString m_uiMsg;
};
