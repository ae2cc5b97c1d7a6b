#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct StandinRequest;

// Every request the app sent, in arrival order, kept in memory and, when a file is
// named, written there as one JSON object per line the moment it arrives, so a test
// watching the file sees the order and timing of the app's requests. Passwords and card data
// are masked.
class RequestLog
{
public:
    RequestLog();

    // Starts a fresh file; answers false when it cannot be written.
    bool openFile(const QString& path);
    void append(const StandinRequest& request, const QString& outcome, int delayMs);

    // The pairs of a query or form text with the value of every password key ("pw", "pw2",
    // "npw", "spw") and of the card's number and code ("card_no", "cvc") replaced by "***".
    static QString masked(const QString& pairs);

    QList<QJsonObject> entries() const { return m_entries; }
    QJsonArray toJson() const;
    void clear() { m_entries.clear(); }

private:
    QList<QJsonObject> m_entries;
    QFile m_file;
    QElapsedTimer m_clock;
    int m_sequence = 0;
};
