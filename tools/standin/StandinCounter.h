#pragma once

#include <QJsonObject>
#include <QString>

#include <algorithm>

// A number that only grows, such as the one that numbers a service's orders: kept across the
// stand-in's restarts, so that no number is given twice.
class StandinCounter
{
public:
    int next() { return ++m_last; }
    int last() const { return m_last; }

    QJsonObject saved() const { return {{QStringLiteral("last"), m_last}}; }
    void restore(const QJsonObject& state) { m_last = std::max(m_last, state.value(QStringLiteral("last")).toInt()); }

private:
    int m_last = 0;
};
