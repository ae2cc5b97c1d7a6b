#pragma once

#include "StandinReply.h"

#include <QString>

class StandinServer;
struct StandinRequest;

// Order details of the orders service: the sample orders (a self-drive order and an
// airport pick-up), their dates moved to a few days ahead of today so that reminders and
// pay buttons make sense.
class OrderService
{
public:
    static inline const QString kSelfDriveOrder = QStringLiteral("131105100001");
    static inline const QString kChauffeurOrder = QStringLiteral("131106600002");

    void registerRoutes(StandinServer& server);

private:
    StandinReply details(const StandinRequest& request) const;
};
