/*
 * Sends a direct order to the endpoint its service type selects, with the order details packed
 * into one "o" text.
 */
#include "chauffeur/models/DailyZhiOrderSubmitModel.h"

DailyZhiOrderSubmitModel::DailyZhiOrderSubmitModel(QObject* parent)
    : DaijiaSubmitModel(kRequestCode, parent)
{
}

QString DailyZhiOrderSubmitModel::pathFor(const QString& requestID)
{
    // Types are compared as exact text; "8", for one, matches none and gets the null path.
    if (requestID == QLatin1String("4"))
        return QStringLiteral("/Interface/v120906/DailyOrderSubmit.php");
    if (requestID == QLatin1String("6"))
        return QStringLiteral("/Interface/v120906/AirpickOrderSubmit.php");
    if (requestID == QLatin1String("7"))
        return QStringLiteral("/Interface/v120906/AirdropOrderSubmit.php");
    return QString();
}

QString DailyZhiOrderSubmitModel::orderMsg() const
{
    // No separator is added, so each part must bring its own brackets: "[a]", "[b]" and the days
    // "[c]", "[d]" give "[a][b][c][d]". If all are empty, "o" is left out.
    return m_youHuiId + m_zhiFu + m_orderMsgAry.join(QString());
}

QVariantMap DailyZhiOrderSubmitModel::DailyZhiOrderSubmit() const
{
    QVariantMap pairs;
    setValue(m_daiJiaId, QStringLiteral("i"), pairs);
    setIntValue(m_laiId, QStringLiteral("s"), pairs);
    setValue(m_time, QStringLiteral("t"), pairs);
    setValue(orderMsg(), QStringLiteral("o"), pairs);
    setValue(m_uiMsg, QStringLiteral("ui"), pairs);
    return pairs;
}

void DailyZhiOrderSubmitModel::loading()
{
    const QString path = pathFor(m_requestID);
    // Must precede send(), which would otherwise request the bare host.
    if (path.isNull())
        return;
    send(QStringLiteral("chauffeur"), path, DailyZhiOrderSubmit());
}
