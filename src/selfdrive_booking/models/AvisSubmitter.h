#pragma once

#include "selfdrive_booking/models/ChannelSubmitter.h"

// Sends an order of an Avis quote.
class AvisSubmitter : public ChannelSubmitter
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AvisSubmitter(QObject* parent = nullptr);
};
