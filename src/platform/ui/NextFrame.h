#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs work once the next frame of the app's windows has been drawn, so that what the user
// sees first is not held up by it (a picture to read, a service to start). Work waits at most
// a short while when nothing is drawn at all (no window shown).
class NextFrame : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLatestMs = 200;

    // The block runs on the UI thread, unless the context is gone by then.
    static void perform(QObject* context, std::function<void()> block);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        QPointer<QObject> context;
        std::function<void()> block;
    };

    NextFrame();
    static NextFrame* instance();
    void runPending();

    QList<Pending> m_pending;
    QTimer m_latest;
    bool m_frameQueued = false;
};
