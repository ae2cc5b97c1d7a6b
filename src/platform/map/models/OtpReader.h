#pragma once

#include "platform/map/models/MapRoutePlan.h"

#include <QByteArray>
#include <QList>

// Replies of an OpenTripPlanner server's "/otp/routers/default/plan", in its own datum
// (WGS-84). Each itinerary becomes a plan whose routes and lines alternate: the walk before
// each ride, the ride, and the walk after the last ride. An "error" or no itinerary is 100.
class OtpReader
{
public:
    static int parsePlan(const QByteArray& body, QList<MapRoutePlan>& plans);

private:
    static std::optional<MapRoutePlan> readItinerary(const QJsonObject& itinerary);
};
