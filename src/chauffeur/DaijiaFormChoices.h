#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the chauffeur order form holds besides its contact views when the Book button is
// pressed: the discount, the invoice and airport-sign rows, the option for an unavailable car
// and the itinerary. The form fills it; the booking reads it and writes back the invoice check.
struct DaijiaFormChoices {
    // "[id]" of the chosen discount, "[0]" when none is chosen.
    QString isgetSdisId = QStringLiteral("[0]");
    bool isInvoiceSelected = false;
    QString invoiceHeader;
    bool isInvoiceAddrSelected = false;
    QString invoiceAddr;
    // "true" or "false", written by the invoice check.
    QString iseSelected;
    bool isSelectedAir = false;
    QString isAirNei;
    // Whether the configuration offers options for an unavailable car, and the chosen one.
    bool offersSpares = false;
    QString keyForSpare;
    QString textForSpare;
    // The itinerary entries of a direct daily order, one per day.
    QStringList saveArray;
    // The travel plans of a platform daily order by "txt%d".
    QVariantMap planDic;
    // The address and flight-number sections of a direct airport order.
    QString addressText;
    QString flightText;
};
