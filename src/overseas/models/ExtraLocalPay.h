#pragma once

#include "core/foundation/Amount.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// An extra of an overseas booking paid at the counter (an element of the preview's
// "extras_arr"). On sites other than "tj" it is sent under the option name the reply gives it.
class ExtraLocalPay
{
public:
    // parseFromDict:_site: — anything but a dictionary leaves the record as it was.
    void parseFromDict(const QVariant& dict, const QString& site);
    // One pair: "extras[id]" on "tj", the option name itself elsewhere, with the chosen value.
    QVariantMap obtainQueryDictionary() const;

    QString type() const { return m_type; }
    // The user's choice: a count, 0 not taken.
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    QString title() const { return m_title; }
    QString currency() const { return m_currency; }
    // Unreadable when the reply gives none: an extra is free only for a real 0.
    Amount price() const { return m_price; }
    QString extraId() const { return m_extraId; }
    int available() const { return m_available; }
    QString site() const { return m_site; }

private:
    QString m_type;
    int m_value = 0;
    QString m_title;
    QString m_currency;
    Amount m_price;
    QString m_extraId;
    int m_available = 0;
    QString m_site;
};
