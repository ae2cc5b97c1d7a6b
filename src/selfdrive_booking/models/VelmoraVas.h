#pragma once

#include "core/foundation/Amount.h"

#include <QString>
#include <QVariantMap>

// One value-added service the platform offers with a quote, and what the customer chose of it.
class VelmoraVas
{
public:
    VelmoraVas() = default;
    // Read from one element of the settings' "vas"; anything but an object gives an empty record.
    explicit VelmoraVas(const QVariantMap& element);

    int ID() const { return m_ID; }
    QString name() const { return m_name; }
    // Unreadable when the reply's price cannot be read.
    Amount unitPrice() const { return m_unitPrice; }
    // "select", "text", or a check box for anything else.
    QString type() const { return m_type; }
    bool isDayUnit() const { return m_isDayUnit; }
    QString tip1() const { return m_tip1; }
    QString tip2() const { return m_tip2; }
    int count() const { return m_count; }

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

private:
    int m_ID = 0;
    QString m_name;
    Amount m_unitPrice;
    QString m_type;
    bool m_isDayUnit = false;
    QString m_tip1;
    QString m_tip2;
    int m_count = 0;
    QString m_text;
    int m_value = 0;
};
