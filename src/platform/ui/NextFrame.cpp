#include "platform/ui/NextFrame.h"

#include <QCoreApplication>
#include <QEvent>

NextFrame::NextFrame()
{
    m_latest.setSingleShot(true);
    m_latest.setInterval(kLatestMs);
    connect(&m_latest, &QTimer::timeout, this, &NextFrame::runPending);
}

// One per application object, which owns it.
NextFrame* NextFrame::instance()
{
    static QPointer<NextFrame> frames;
    if (!frames) {
        frames = new NextFrame;
        frames->setParent(QCoreApplication::instance());
    }
    return frames;
}

void NextFrame::perform(QObject* context, std::function<void()> block)
{
    NextFrame* frames = instance();
    if (frames->m_pending.isEmpty()) {
        QCoreApplication::instance()->installEventFilter(frames);
        frames->m_latest.start();
    }
    frames->m_pending.append({context, std::move(block)});
}

// A widget paints inside the drawing of a whole frame, which is on the screen once the event
// loop is back.
bool NextFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_frameQueued) {
        m_frameQueued = true;
        QTimer::singleShot(0, this, &NextFrame::runPending);
    }
    return QObject::eventFilter(watched, event);
}

void NextFrame::runPending()
{
    m_frameQueued = false;
    m_latest.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // Work may ask for the next frame again; that is a later one.
    const QList<Pending> due = std::exchange(m_pending, {});
    for (const Pending& pending : due) {
        if (pending.context)
            pending.block();
    }
}
