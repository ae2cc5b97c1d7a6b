#pragma once

#include <QString>

// The free note of an overseas booking and the further countries of the trip, their names
// joined with ",". Sent with the booking only when present.
class NoteAndOtherCountries
{
public:
    NoteAndOtherCountries() = default;
    // initWithCountries:isNote:
    NoteAndOtherCountries(const QString& countries, const QString& note);

    // A selected record needs a country; nothing in this build selects one.
    bool validateInfo();

    QString countries() const { return m_countries; }
    void setCountries(const QString& countries) { m_countries = countries; }
    QString note() const { return m_note; }
    void setNote(const QString& note) { m_note = note; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    QString message() const { return m_message; }

private:
    QString m_countries;
    QString m_note;
    bool m_selected = false;
    QString m_message;
};
