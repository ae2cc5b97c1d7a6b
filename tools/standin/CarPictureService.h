#pragma once

#include "StandinReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QuoteMarket;
class StandinServer;
struct StandinRequest;

// The picture service's car pictures: "/car_pic/<car id>_90.jpg" and "_150.jpg", and the
// same under "/car_pic/vlm/", where the platform's quotes point with their "cp". Each
// picture is drawn on first request from the car's body style and class, then kept.
class CarPictureService
{
public:
    static constexpr int kSmallWidth = 90;
    static constexpr int kLargeWidth = 150;

    explicit CarPictureService(const QuoteMarket& market);

    void registerRoutes(StandinServer& server);
    StandinReply picture(const StandinRequest& request);

private:
    const QuoteMarket& m_market;
    QHash<QString, QByteArray> m_drawn;
};
