/*
 * Turns calls from a test into the signals of a Qt position source, with no timer or device behind
 * them. Starting and stopping only flip a flag the test can read; emitting does not look at it, so
 * a fix goes out even while updates are stopped.
 */
#pragma once

#include <QGeoPositionInfoSource>

// A position source a test drives by hand: each emitFix or emitError reaches the
// location manager as a real source's report would.
class ScriptedPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    explicit ScriptedPositionSource(QObject* parent = nullptr)
        : QGeoPositionInfoSource(parent)
    {
    }

    static QGeoPositionInfo fixAt(double latitude, double longitude);

    void emitFix(const QGeoPositionInfo& fix) { emit positionUpdated(fix); }
    void emitError(Error error)
    {
        // Stored before the signal goes out, so a slot that asks error() already sees the new
        // value.
        m_error = error;
        emit errorOccurred(error);
    }
    bool running() const { return m_running; }

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override
    {
        (void)fromSatellitePositioningMethodsOnly;
        return QGeoPositionInfo();
    }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }

public slots:
    void startUpdates() override { m_running = true; }
    void stopUpdates() override { m_running = false; }
    void requestUpdate(int timeout = 0) override { (void)timeout; }

private:
    bool m_running = false;
    Error m_error = NoError;
};
