#include "selfdrive_booking/models/VelmoraFormPrice.h"

VelmoraFormPrice::Next VelmoraFormPrice::settingsRead(const Amount& full)
{
    m_checkFirst = false;
    // A figure checked for these stores still waits for settings that can be read.
    if (!full.isPrice()) {
        m_waiting = true;
        return Next::RetrySettings;
    }
    const std::optional<Amount> checked = m_checked;
    m_checked.reset();
    // The check and the settings of the same stores must name one figure: two are none.
    if (checked && *checked != full) {
        m_waiting = true;
        return Next::Disagree;
    }
    m_booked = full;
    m_waiting = false;
    return Next::Nothing;
}

void VelmoraFormPrice::settingsRefused()
{
    // Whether the check named a figure or none, book checks the price again before anything is
    // sent: without a way on the form would stick until another store is picked.
    m_checkFirst = m_booked && (m_checked || m_waiting);
}

void VelmoraFormPrice::checkSent()
{
    m_checked.reset();
    m_offered.reset();
    m_checkFirst = false;
}

VelmoraFormPrice::Next VelmoraFormPrice::checkRead(bool correct, const std::optional<Amount>& price)
{
    if (correct) {
        m_waiting = false;
        return Next::Nothing;
    }
    // A changed price that is not named, cannot be read or is 0 is never shown or booked: the
    // store's settings name the figure.
    if (!price || !price->isPrice()) {
        m_waiting = true;
        return Next::ReloadSettings;
    }
    m_checked = price;
    m_waiting = false;
    return Next::ReloadSettings;
}

VelmoraFormPrice::Next VelmoraFormPrice::submissionRead(bool correct, const std::optional<Amount>& price)
{
    if (correct)
        return Next::Nothing;
    // Not booked, and no price to ask about: a new check names one.
    if (!price || !price->isPrice()) {
        m_offered.reset();
        m_waiting = true;
        return Next::RetryCheck;
    }
    m_offered = price;
    return Next::Ask;
}

void VelmoraFormPrice::offerTaken()
{
    if (!m_offered)
        return;
    m_booked = m_offered;
    m_offered.reset();
    m_waiting = false;
}

std::optional<Amount> VelmoraFormPrice::shown() const
{
    if (m_offered)
        return m_offered;
    if (m_checked)
        return m_checked;
    if (m_waiting)
        return Amount();
    return m_booked;
}

bool VelmoraFormPrice::showsBooked() const
{
    return m_booked && !m_offered && !m_checked && !m_waiting;
}

bool VelmoraFormPrice::isBookable() const
{
    return m_booked && (m_checkFirst || (!m_checked && !m_waiting));
}
