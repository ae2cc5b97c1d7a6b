#pragma once

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "core/model/MVTModel.h"
#include "core/model/RequestFailure.h"
#include "orders/models/OrderField.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The details of one domestic order, fetched by its number from the orders service and read
// into flat fields, each key only inside its own group ("pt" means three things). Every
// answer carries request code 2, whatever the owner set.
class VadedoOrderDetails : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit VadedoOrderDetails(QObject* parent = nullptr);

    // The text a failed transfer is answered with.
    static QString networkFailureText();

    void loading(const QString& sn);
    // The same for an order placed under a known telephone.
    void xcloading(const QString& sn, const QString& phone);
    // The sign-in cookie, null when nobody is signed in.
    static QString loadCookie();

    // What to tell the user after an answer other than 0: the server's text, else the
    // network text (a failed transfer, or a refusal that came without words), or the TLS text
    // for a request never sent for want of TLS.
    RequestFailure failure() const;
    QString failureText() const { return failure().text(); }

    // Fills every field from the reply's "data"; nothing unless it is a dictionary.
    void parseFromDictionary(const QVariant& data);
    // A whole number ("12abc" is 12, 3.9 is 3), an amount with its fraction, a flag
    // ("Yes", "t", a digit 1-9, a non-zero number); 0 or false for anything else.
    static int parseInt(const QVariant& value);
    static double parseFloat(const QVariant& value);
    static bool parseBool(const QVariant& value);

    // Whether the order may be paid online from this record: the service offers it, and the
    // total, the online and the at-store amounts are readable, as is the status (a text), and no
    // return of the payment app for it waits for the pay service's word. A record the app
    // cannot read is never paid on.
    bool mayPayOnline() const;

    // The reply read into the record; the result it answers (0, or 1 for a refusal).
    int parseReply(const QByteArray& body) override;
    void response(int code) override;

    MVT_ORDER_FIELD(bool, success, setSuccess)
    // The server's text after a refusal.
    MVT_ORDER_FIELD(QString, message, setMessage)
    MVT_ORDER_FIELD(QVariantMap, data, setData)

    // Itinerary ("li")
    MVT_ORDER_FIELD(QString, pcnStr, setPcnStr)
    MVT_ORDER_FIELD(QString, pdnStr, setPdnStr)
    MVT_ORDER_FIELD(QString, panStr, setPanStr)
    MVT_ORDER_FIELD(QString, dcnStr, setDcnStr)
    MVT_ORDER_FIELD(QString, ddnStr, setDdnStr)
    MVT_ORDER_FIELD(QString, danStr, setDanStr)
    MVT_ORDER_FIELD(QString, pdStr, setPdStr)
    MVT_ORDER_FIELD(QString, ptStr, setPtStr)
    MVT_ORDER_FIELD(int, ptsInt, setPtsInt)
    MVT_ORDER_FIELD(QString, ddStr, setDdStr)
    MVT_ORDER_FIELD(QString, dtStr, setDtStr)
    MVT_ORDER_FIELD(int, dtsInt, setDtsInt)
    MVT_ORDER_FIELD(int, pdsInt, setPdsInt)
    // Pick-up place ("li"."pi")
    MVT_ORDER_FIELD(QString, piName, setPiName)
    MVT_ORDER_FIELD(QString, piAdd, setPiAdd)
    MVT_ORDER_FIELD(QString, piOt, setPiOt)
    MVT_ORDER_FIELD(QString, piCt, setPiCt)
    MVT_ORDER_FIELD(QString, piCoordx, setPiCoordx)
    MVT_ORDER_FIELD(QString, piCoordy, setPiCoordy)
    // Return place ("li"."di")
    MVT_ORDER_FIELD(QString, diName, setDiName)
    MVT_ORDER_FIELD(QString, diAdd, setDiAdd)
    MVT_ORDER_FIELD(QString, diOt, setDiOt)
    MVT_ORDER_FIELD(QString, diCt, setDiCt)
    MVT_ORDER_FIELD(QString, diCoordx, setDiCoordx)
    MVT_ORDER_FIELD(QString, diCoordy, setDiCoordy)
    // Car ("ci")
    MVT_ORDER_FIELD(QString, myStr, setMyStr)
    MVT_ORDER_FIELD(QString, cnStr, setCnStr)
    MVT_ORDER_FIELD(QString, ctStr, setCtStr)
    MVT_ORDER_FIELD(QString, crStr, setCrStr)
    MVT_ORDER_FIELD(QString, dcStr, setDcStr)
    MVT_ORDER_FIELD(QString, csStr, setCsStr)
    MVT_ORDER_FIELD(QString, cgStr, setCgStr)
    MVT_ORDER_FIELD(QString, cgdStr, setCgdStr)
    MVT_ORDER_FIELD(QString, cpStr, setCpStr)
    MVT_ORDER_FIELD(QString, bnStr, setBnStr)
    // Cost ("c")
    MVT_ORDER_FIELD(QString, cidStr, setCidStr)
    MVT_ORDER_FIELD(QString, fee, setFee)
    MVT_ORDER_FIELD(Amount, fFloat, setFFloat)
    MVT_ORDER_FIELD(SignedAmount, dccFloat, setDccFloat)
    MVT_ORDER_FIELD(SignedAmount, trFloat, setTrFloat)
    MVT_ORDER_FIELD(SignedAmount, tiFloat, setTiFloat)
    MVT_ORDER_FIELD(SignedAmount, tsFloat, setTsFloat)
    MVT_ORDER_FIELD(QString, dovStr, setDovStr)
    MVT_ORDER_FIELD(QVariantList, vasAry, setVasAry)
    MVT_ORDER_FIELD(QVariantList, diAry, setDiAry)
    MVT_ORDER_FIELD(Amount, tpInt, setTpInt)
    MVT_ORDER_FIELD(int, lhInt, setLhInt)
    MVT_ORDER_FIELD(int, tmInt, setTmInt)
    MVT_ORDER_FIELD(int, oInt, setOInt)
    MVT_ORDER_FIELD(int, eInt, setEInt)
    MVT_ORDER_FIELD(QString, pnStr, setPnStr)
    // People ("ui")
    MVT_ORDER_FIELD(QString, prnSrt, setPrnSrt)
    MVT_ORDER_FIELD(QString, prmSrt, setPrmSrt)
    MVT_ORDER_FIELD(QString, prgSrt, setPrgSrt)
    MVT_ORDER_FIELD(QString, urnSrt, setUrnSrt)
    MVT_ORDER_FIELD(QString, urmSrt, setUrmSrt)
    MVT_ORDER_FIELD(QString, urgSrt, setUrgSrt)
    MVT_ORDER_FIELD(QString, pcSrt, setPcSrt)
    MVT_ORDER_FIELD(QString, lcSrt, setLcSrt)
    MVT_ORDER_FIELD(bool, niBool, setNiBool)
    MVT_ORDER_FIELD(QString, ihSrt, setIhSrt)
    MVT_ORDER_FIELD(QString, isaSrt, setIsaSrt)
    MVT_ORDER_FIELD(QString, paSrt, setPaSrt)
    MVT_ORDER_FIELD(QString, daSrt, setDaSrt)
    MVT_ORDER_FIELD(bool, npbBool, setNpbBool)
    MVT_ORDER_FIELD(QString, pbcStr, setPbcStr)
    MVT_ORDER_FIELD(QString, fnStr, setFnStr)
    MVT_ORDER_FIELD(QString, emSrt, setEmSrt)
    MVT_ORDER_FIELD(QString, remSrt, setRemSrt)
    MVT_ORDER_FIELD(int, ptInt, setPtInt)
    MVT_ORDER_FIELD(QString, ziEmStr, setZiEmStr)
    MVT_ORDER_FIELD(QString, ziPnStr, setZiPnStr)
    MVT_ORDER_FIELD(QString, ziPtStr, setZiPtStr)
    MVT_ORDER_FIELD(QString, ziDnStr, setZiDnStr)
    // Top-level keys of "data"
    MVT_ORDER_FIELD(QString, stStr, setStStr)
    MVT_ORDER_FIELD(bool, ccBool, setCcBool)
    MVT_ORDER_FIELD(int, otpInt, setOtpInt)
    MVT_ORDER_FIELD(QString, snStr, setSnStr)
    MVT_ORDER_FIELD(QString, atStr, setAtStr)
    MVT_ORDER_FIELD(int, ziPtInt, setZiPtInt)
    MVT_ORDER_FIELD(int, ziDoInt, setZiDoInt)
    MVT_ORDER_FIELD(QString, ziPatStr, setZiPatStr)
    MVT_ORDER_FIELD(bool, ziCpBool, setZiCpBool)
    MVT_ORDER_FIELD(Amount, ziOpFloat, setZiOpFloat)
    MVT_ORDER_FIELD(Amount, ziSpFloat, setZiSpFloat)
    MVT_ORDER_FIELD(int, siInt, setSiInt)
    MVT_ORDER_FIELD(QString, zhiTipStr, setZhiTipStr)

private:
    void query(const QString& orderParams);
};
