/*
 * Refuses a selected record without countries, leaving the prompt in the message; a record that
 * passes has its message cleared.
 */
#include "overseas/models/NoteAndOtherCountries.h"

NoteAndOtherCountries::NoteAndOtherCountries(const QString& countries, const QString& note)
    : m_countries(countries)
    , m_note(note)
{
}

bool NoteAndOtherCountries::validateInfo()
{
    if (m_selected && m_countries.isEmpty()) {
        m_message = QStringLiteral("请输入您要去的国家！");
        return false;
    }
    m_message = QString();
    return true;
}
