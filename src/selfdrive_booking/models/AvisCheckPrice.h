#pragma once

#include "selfdrive_booking/models/ChannelCheckPrice.h"

// Avis's price re-check: "m" is the quote's list price, which the form compares with the price
// at the chosen stores.
class AvisCheckPrice : public ChannelCheckPrice
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AvisCheckPrice(QObject* parent = nullptr);

    // Unreadable where the reply's "m" is no figure.
    Amount correct() const;
};
