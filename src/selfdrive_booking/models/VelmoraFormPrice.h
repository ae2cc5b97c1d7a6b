#pragma once

#include "core/foundation/Amount.h"

#include <optional>

// The platform form's price as the settings, the price check, a submission and the customer
// move it. One figure is booked: the settings' full price, or a new one the customer took. A
// check that names another figure shows it at once, but it is booked only once the settings of
// those stores name the same; a check that names none waits for those settings' figure. A
// submission that names another figure shows it, and every book asks about it before anything
// is sent. Nothing learnt yet is no amount, not 0.
class VelmoraFormPrice
{
public:
    // What the form does after a move.
    enum class Next {
        Nothing,
        // Tell the platform's words on the check and reload the settings.
        ReloadSettings,
        // The check and the settings of the same stores name two figures, so none: tell the
        // platform's words and offer to check again.
        Disagree,
        // Ask whether to book at the offered figure.
        Ask,
        // No figure to book: the price waits until the settings are loaded again.
        RetrySettings,
        // A submission named no figure to book: the price waits until it is checked again.
        RetryCheck,
    };

    // The settings' full price, at the first load or a reload; a full price of 0 or one that
    // cannot be read is passed as it is.
    Next settingsRead(const Amount& full);
    // The reload of the settings after a changed check was refused: book is live again, also
    // while the price waits to be confirmed, but checks the price before anything is sent.
    void settingsRefused();
    // A check goes for the stores chosen now: figures named for the earlier ones are dropped.
    void checkSent();
    // The check's answer: the booked figure is still the price, or "p", when the reply names it.
    Next checkRead(bool correct, const std::optional<Amount>& price);
    // A submission answered that the price changed, and how.
    Next submissionRead(bool correct, const std::optional<Amount>& price);
    // The customer took the offered figure: it is the one booked.
    void offerTaken();

    std::optional<Amount> booked() const { return m_booked; }
    // The figure a submission named, waiting for the customer's word.
    std::optional<Amount> offered() const { return m_offered; }
    // What the header and the bottom bar show: none before anything was learnt (the quote's
    // total stays), an unreadable amount while the price waits.
    std::optional<Amount> shown() const;
    // The figure shown is the one booked, so that the deposit may be shown in its place.
    bool showsBooked() const;
    // Book is live: a figure is booked and neither the settings nor a check are awaited. A
    // figure offered keeps it live: book asks about it first; so does a refused reload of the
    // settings, with or without a figure shown: book checks the price first.
    bool isBookable() const;
    bool asksFirst() const { return m_offered.has_value(); }
    bool checksFirst() const { return m_checkFirst; }

    bool operator==(const VelmoraFormPrice& other) const = default;

private:
    std::optional<Amount> m_booked;
    std::optional<Amount> m_checked;
    std::optional<Amount> m_offered;
    bool m_waiting = false;
    bool m_checkFirst = false;
};
