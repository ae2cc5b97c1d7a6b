#pragma once

#include "StandinReply.h"

class StandinServer;
struct StandinRequest;

// The record of a telephone booking offer: which button the user chose for which quote.
// The request log keeps what arrived; the app reads nothing of the answer.
class PhoneRecordService
{
public:
    void registerRoutes(StandinServer& server);

private:
    StandinReply record(const StandinRequest& request) const;
};
