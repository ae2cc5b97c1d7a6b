#pragma once

#include "core/foundation/Amount.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// An extra of an overseas booking paid with the booking itself ("quxiao", "zifu",
// "mianpeixian" of the preview). The keys it is read from and sent under depend on the
// supplier site: "tj" has its own, every other site shares the rest.
class ExtraOrderPay
{
public:
    // parseFromDict:asite: — anything but a dictionary leaves the record as it was.
    void parseFromDict(const QVariant& dict, const QString& site);
    // One pair: "extras[id]" on "tj", "opt_id" elsewhere, with the chosen value.
    QVariantMap obtainQueryDictionary() const;

    int extraId() const { return m_extraId; }
    QString title() const { return m_title; }
    Amount price_rmb() const { return m_price_rmb; }
    // Stays 0 on "tj", whose replies carry no dollar price for it.
    Amount price_dol() const { return m_price_dol; }
    // The user's choice: 0 not taken.
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    QString site() const { return m_site; }

private:
    int m_extraId = 0;
    QString m_title;
    Amount m_price_rmb = Amount::fromFen(0);
    Amount m_price_dol = Amount::fromFen(0);
    int m_value = 0;
    QString m_site;
};
