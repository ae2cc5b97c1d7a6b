/*
 * Posts notices on the shared status bar overlay and checks where its view sits, when it goes away
 * and what its delegate hears. The overlay is one object for all the tests, so the fixture gives
 * it a new delegate before each test and clears it again afterwards. The delegate turns each
 * callback into a line of text holding the ids, which the tests compare with the ids returned by
 * postMessage.
 */
#include "platform/ui/StatusBarNotice.h"

#include "TestSupport.h"

#include "platform/ui/UIWindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
class RecordingNoticeDelegate : public StatusBarNoticeDelegate
{
public:
    void noticeTapped(StatusBarNotice*, quint64 id) override { events << QStringLiteral("tap %1").arg(id); }
    void noticeReplaced(
        StatusBarNotice*, quint64 oldId, const QString& oldText, quint64 newId, const QString& newText) override
    {
        events << QStringLiteral("replace %1 %2 %3 %4").arg(oldId).arg(oldText).arg(newId).arg(newText);
    }
    void noticeHidden(StatusBarNotice*) override { events << QStringLiteral("hide"); }
    QStringList events;
};

class StatusBarNoticeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The overlay puts its view into the key window, so there has to be one before a test
        // posts anything.
        window.makeKeyAndVisible();
        notice->setDelegate(&delegate);
    }
    void TearDown() override
    {
        // The overlay outlives the fixture, so the notice is taken down and the delegate detached
        // before the members they refer to are destroyed.
        notice->hide();
        notice->setDelegate(nullptr);
    }

    UIWindow window;
    StatusBarNotice* notice = StatusBarNotice::sharedOverlay();
    RecordingNoticeDelegate delegate;
};
} // namespace

TEST_F(StatusBarNoticeTest, ShowsOnTheTopLineOfTheKeyWindowForItsTime)
{
    // The short time lets the notice run out during the wait below; the other tests use 3000 so
    // that theirs stays up.
    const quint64 id = notice->postMessage(QStringLiteral("支付成功"), 150);
    ASSERT_NE(notice->view(), nullptr);
    EXPECT_EQ(notice->view()->parentWidget(), &window);
    EXPECT_EQ(notice->view()->geometry(), QRect(0, 0, window.width(), 20));
    EXPECT_TRUE(notice->view()->isVisible());
    EXPECT_EQ(notice->currentId(), id);

    QTest::mouseClick(notice->view(), Qt::LeftButton);
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("tap %1").arg(id)});

    ASSERT_TRUE(TestSupport::waitUntil([&] { return !notice->isShowing(); }));
    EXPECT_FALSE(notice->view()->isVisible());
    EXPECT_EQ(delegate.events.last(), QStringLiteral("hide"));
    // A tap after the notice has gone is ignored, so the list still holds just the tap and the
    // hide.
    notice->tap();
    EXPECT_EQ(delegate.events.size(), 2);
}

TEST_F(StatusBarNoticeTest, ANewNoticeReplacesTheOldOneWithItsOwnId)
{
    // The same text is posted twice on purpose: equal notices are not merged, and the second gets
    // an id of its own.
    const quint64 first = notice->postMessage(QStringLiteral("同一句"), 3000);
    const quint64 second = notice->postMessage(QStringLiteral("同一句"), 3000);
    EXPECT_NE(first, second);
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("replace %1 同一句 %2 同一句").arg(first).arg(second)});
    notice->tap();
    EXPECT_EQ(delegate.events.last(), QStringLiteral("tap %1").arg(second));
}

TEST_F(StatusBarNoticeTest, FollowsTheKeyWindow)
{
    notice->postMessage(QStringLiteral("一"), 3000);
    {
        // The view becomes a child of this window and is deleted with it at the end of the block,
        // after which view() must give null and not a dangling pointer.
        UIWindow other;
        other.makeKeyAndVisible();
        notice->postMessage(QStringLiteral("二"), 3000);
        EXPECT_EQ(notice->view()->parentWidget(), &other);
    }
    EXPECT_EQ(notice->view(), nullptr);
    // The key window of the block is gone, so the first one is made key again before the next post
    // builds a view in it.
    window.makeKeyWindow();
    notice->postMessage(QStringLiteral("三"), 3000);
    ASSERT_NE(notice->view(), nullptr);
    EXPECT_EQ(notice->view()->parentWidget(), &window);
}
