/*
 * Checks when deferred work runs: after a paint if something is drawn, otherwise after a time
 * limit, and not for a context that has been deleted. An application-wide event filter and the
 * work itself write to one journal, which gives their order. The last test checks how a picture
 * widget blends with the page under it.
 */
#include "platform/ui/NextFrame.h"

#include "TestSupport.h"

#include "platform/ui/SnapshotView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// Writes down the first paint anywhere in the process, beside the work that ran.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QStringList& journal)
        : m_journal(journal)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Later paints are left out, so the journal can be compared exactly however often the
        // window repaints.
        if (event->type() == QEvent::Paint && !m_journal.contains("paint"))
            m_journal.append("paint");
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList& m_journal;
};

TEST(NextFrameTest, WorkRunsOnceAFrameIsDrawnAndNotForAContextThatIsGone)
{
    QStringList journal;
    QWidget window;
    window.resize(120, 80);
    auto* gone = new QObject;
    NextFrame::perform(&window, [&] { journal.append("work"); });
    NextFrame::perform(gone, [&] { journal.append("gone"); });
    delete gone;
    EXPECT_TRUE(journal.isEmpty());

    FirstPaint paints(journal);
    window.show();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return journal.contains("work"); }));
    // Waits beyond the time limit, so that a second run, or work for the deleted context, would
    // still show up in the journal.
    TestSupport::spin(NextFrame::kLatestMs + 50);
    EXPECT_EQ(journal, QStringList({"paint", "work"}));
}

TEST(NextFrameTest, WithNothingDrawnWorkStillRunsAfterAShortWhile)
{
    bool ran = false;
    NextFrame::perform(QCoreApplication::instance(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return ran; }, NextFrame::kLatestMs * 5));
}

TEST(SnapshotViewTest, ShowsItsPictureAtItsOpacity)
{
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    page.resize(40, 20);
    QPixmap red(40, 20);
    red.fill(Qt::red);
    auto* snapshot = new SnapshotView(red, &page);
    EXPECT_EQ(snapshot->size(), QSize(40, 20));
    EXPECT_TRUE(snapshot->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(page.grab().toImage().pixelColor(10, 10), QColor(Qt::red));

    snapshot->setOpacity(0.5);
    const QColor half = page.grab().toImage().pixelColor(10, 10);
    EXPECT_EQ(half.red(), 255);
    // Half red over white keeps red at 255, while green becomes 0.5 * 0 + 0.5 * 255 = 127.5; the
    // tolerance allows for rounding.
    EXPECT_NEAR(half.green(), 128, 2);
    snapshot->setOpacity(0);
    EXPECT_EQ(page.grab().toImage().pixelColor(10, 10), QColor(Qt::white));
}
} // namespace
