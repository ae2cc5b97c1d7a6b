#pragma once

#include <QString>

// One choice the order form offers for when the booked car model cannot be supplied. The
// server gives key, type, name and hint; the order form sets selected and text.
class DaiVelmoraSpare
{
public:
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // Sent with the order as an integer.
    QString key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // "chk" a plain tick, "num" a tick with a number entry, anything else a tick with a text entry.
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString hint() const { return m_hint; }
    void setHint(const QString& hint) { m_hint = hint; }

private:
    bool m_selected = false;
    QString m_key;
    QString m_type;
    QString m_name;
    QString m_text;
    QString m_hint;
};
