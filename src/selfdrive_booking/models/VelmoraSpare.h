#pragma once

#include <QString>
#include <QVariantMap>

// One thing the customer may ask for should the booked car model not be there.
class VelmoraSpare
{
public:
    VelmoraSpare() = default;
    // Read from one element of the settings' "fro"; anything but an object gives an empty record.
    explicit VelmoraSpare(const QVariantMap& element);

    QString key() const { return m_key; }
    // "chk", "num", or a text entry for anything else.
    QString type() const { return m_type; }
    QString name() const { return m_name; }
    QString hint() const { return m_hint; }

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

private:
    QString m_key;
    QString m_type;
    QString m_name;
    QString m_hint;
    bool m_selected = false;
    QString m_text;
};
