#pragma once

#include <QByteArray>
#include <QList>

// Every program this process starts while one lives, and every program those start in turn,
// detached ones included (the payment app, the app it returns through, an X server), carries
// its mark in the environment; when it ends, each of them that still runs is stopped, so that
// a test that fails half-way leaves no program holding a port. Nested ones each stop their own.
class StartedPrograms
{
public:
    StartedPrograms();
    ~StartedPrograms();
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    // The processes that carry the mark and still run.
    QList<qint64> running() const;
    // Stops them: asked first, then made to, waiting until they are gone.
    void stopAll() const;

private:
    QByteArray m_mark;
    QByteArray m_before;
};
