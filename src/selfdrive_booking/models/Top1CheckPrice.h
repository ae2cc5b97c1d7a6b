#pragma once

#include "selfdrive_booking/models/ChannelCheckPrice.h"

// Top1's price re-check before booking.
class Top1CheckPrice : public ChannelCheckPrice
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1CheckPrice(QObject* parent = nullptr);

    // Whether the price sent was right; no screen reads it.
    bool correct() const;
};
