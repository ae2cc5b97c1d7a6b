#pragma once

#include "selfdrive_booking/models/ChannelSubmitter.h"

// Sends an order of a Top1 quote.
class Top1Submitter : public ChannelSubmitter
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1Submitter(QObject* parent = nullptr);
};
