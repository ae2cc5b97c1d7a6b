#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// What the stand-in was told (accounts, sessions, drivers, orders, payments, feedback, the
// counters that number them), kept in one JSON file across its restarts, as a service keeps
// its database. Each keeper adds a part under its name: how it is written and read back. The
// whole file is replaced atomically whenever a part has changed: the server commits after each
// request it handled, before the answer leaves, so a stand-in killed after answering has kept
// what it answered; a timer commits what timers changed. Without a file nothing is kept.
class StandinState : public QObject
{
public:
    using Save = std::function<QJsonObject()>;
    using Restore = std::function<void(const QJsonObject&)>;

    // The most the file may hold: far above what a long session of one user books.
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    static constexpr int kCommitIntervalMs = 1000;

    explicit StandinState(QObject* parent = nullptr);

    // Before open(): a part's name, and what it keeps.
    void add(const QString& name, Save save, Restore restore);
    // A keeper that says what it keeps with saved() and takes it back with restore().
    template <class Keeper> void add(const QString& name, Keeper& keeper)
    {
        add(
            name, [&keeper] { return keeper.saved(); }, [&keeper](const QJsonObject& part) { keeper.restore(part); });
    }
    // Reads the file into the parts and keeps it from now on. A missing file is a first start;
    // one that cannot be read is a fresh start too, and problem says why and where the file was
    // set aside (false); one that cannot be set aside leaves nothing kept in this run.
    bool open(const QString& path, QString* problem);
    bool isOpen() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // Writes the file when what the parts hold differs from what it holds; false when that
    // write failed or the state grew past kMaxBytes, which the next start would not read (said
    // on the error output; the next commit tries again).
    bool commit();

private:
    struct Part {
        QString name;
        Save save;
        Restore restore;
    };
    QByteArray snapshot() const;

    QList<Part> m_parts;
    QString m_path;
    QByteArray m_written;
    bool m_tooLarge = false;
    QTimer m_timer;
};
