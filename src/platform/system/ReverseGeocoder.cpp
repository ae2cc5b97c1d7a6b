/*
 * Answers each query with a failure from a zero-delay timer, so the delegate is not called from
 * inside start().
 */
#include "platform/system/ReverseGeocoder.h"

#include <QTimer>

ReverseGeocoder::ReverseGeocoder(const QGeoCoordinate& coordinate, QObject* parent)
    : QObject(parent)
    , m_coordinate(coordinate)
{
}

void ReverseGeocoder::start()
{
    if (m_querying)
        return;
    m_querying = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_querying)
            return;
        // Lowered before the call, so the delegate may start a new query from inside it.
        m_querying = false;
        if (ReverseGeocoderDelegate* target = m_delegate.get())
            target->reverseGeocoderDidFailWithError(this, QStringLiteral("No reverse geocoder on this platform"));
    });
}
