/*
 * Keeps one process-wide record that the getters read and each start or reset replaces whole.
 */
#include "platform/system/AnalyticsKit.h"

namespace
{
struct State {
    bool started = false;
    QString appKey;
    QString channel;
};
State& state()
{
    // Made on first use, so before a start the getters give false and empty strings.
    static State current;
    return current;
}
} // namespace

void AnalyticsKit::startWithAppkey(const QString& appKey, const QString& channel)
{
    state() = State{true, appKey, channel};
}

bool AnalyticsKit::isStarted()
{
    return state().started;
}

QString AnalyticsKit::appKey()
{
    return state().appKey;
}

QString AnalyticsKit::channel()
{
    return state().channel;
}

void AnalyticsKit::resetForTesting()
{
    state() = State();
}
