/*
 * Drives the feedback screen in a window against a loopback HTTPS server and checks what the user
 * sees, which requests arrive and what is kept in the message file. A typical test sets its
 * replies with answer(), brings the screen up with open(), acts through fill(), type() and tap(),
 * and waits in settled() before it looks at the result. The list reply has to be set before
 * open(), because the push itself starts the load. The conversation lives in a file and in the
 * SharedPreference registry, so the fixture clears both around each test and row counts start from
 * the single greeting.
 */
#include "account/InteractViewController.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "account/PendingFeedback.h"
#include "core/model/RequestAssist.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace
{

const QString kListPath = QStringLiteral("/Interface/iOS/FeedbackList.php");
const QString kMarkPath = QStringLiteral("/Interface/iOS/FeedbackListMark.php");
const QString kStatPath = QStringLiteral("/stat/v130225/Stat.php");

// Wraps messages in the success envelope of the list service. An empty array is a valid answer
// with no new messages: the screen then keeps just the rows it already had.
LoopbackResponse listReply(const QJsonArray& data)
{
    return LoopbackResponse::json(
        QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact));
}

// One message as the service sends it. Author 0 is the user, whose bubble stands on the right;
// author 1 is the service, on the left.
QJsonObject said(const QString& text, int author)
{
    return QJsonObject{{"m", text}, {"u", author}};
}

class InteractViewControllerTest : public ScreenServerTest
{
protected:
    // The scheme has to be Https: the tests that override a host with the same address under http:
    // expect the screen to refuse it, while ordinary requests must pass.
    InteractViewControllerTest()
        : ScreenServerTest({"host.interface", "host.feedback"}, {}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        // Cleared before the base sets anything up, so that messages left by an earlier run cannot
        // change the row counts the tests rely on.
        forgetConversation();
        ScreenServerTest::SetUp();
        // No test looks at this request, so one standing reply serves them all and keeps it from
        // failing in the background.
        answer(kMarkPath, LoopbackResponse::json(R"({"success":true})"));
    }
    void TearDown() override
    {
        ScreenServerTest::TearDown();
        // Done once more after the base has torn down, so that anything written during the
        // teardown is removed too.
        forgetConversation();
    }
    static void forgetConversation()
    {
        // Both steps are needed: without the reset, a preference object already loaded could still
        // hand out the old messages although its file is gone.
        QFile::remove(AppPaths::documentsFile(MessageList::kFileName));
        SharedPreference::resetRegistryForTesting();
    }

    // The screen pushed and its first load answered.
    InteractViewController* open()
    {
        auto* screen = new InteractViewController;
        navigation->pushViewController(screen, false);
        // Checked straight after the push with no waiting, so the load has to start during the
        // push. These are EXPECTs because a gtest ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(overlayShows(screen, QStringLiteral("检查是否有新消息，请稍候...")));
        EXPECT_TRUE(settled(screen));
        return screen;
    }
    static bool overlayShows(InteractViewController* screen, const QString& text)
    {
        // A screen that has not yet needed its overlay has none; that counts as not showing, so
        // callers need no null check.
        const IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
        return overlay && overlay->isStarting() && overlay->text() == text;
    }
    // The overlay went: the screen's request was answered.
    static bool settled(InteractViewController* screen)
    {
        // A missing overlay and a stopped one both count as settled. The action under test must
        // therefore have started the overlay before this is called, or the wait ends at once and
        // proves nothing.
        return TestSupport::waitUntil([screen] {
            const IndicatorView* overlay = ViewControllerExt::existingIndicatorView(screen);
            return !overlay || !overlay->isStarting();
        });
    }
    // Typed (or pasted) at the end of the text, as the user's keyboard does.
    static void type(UITextView* view, const QString& text)
    {
        auto* edit = view->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        // Inserting through the inner edit takes the path of real input, which setText on the
        // outer view would bypass. Without the move to the end, the text would land wherever the
        // cursor happens to be.
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text);
    }
    static void fill(InteractViewController* screen, const QString& content, const QString& email = QString(),
        const QString& phone = QString())
    {
        // All three boxes are set each time: leaving out the e-mail or telephone empties that box,
        // so nothing stays behind from an earlier fill.
        screen->txvContent()->setText(content);
        screen->txfEmail()->setText(email);
        screen->txfPhone()->setText(phone);
    }
    static void tap(UIButton* button) { button->sendActionsForControlEvents(UIControl::TouchUpInside); }
    // The row brought into view first.
    static BubbleCell* cellAt(InteractViewController* screen, int row)
    {
        // The table holds cells only for the rows around the visible part, so a row far away would
        // give null. Callers still check the pointer, since the cast gives null for a cell of
        // another type as well.
        screen->tabMessage()->scrollToRowAtIndexPath(
            IndexPath::indexPathForRow(row, 0), UITableView::ScrollPositionMiddle, false);
        return qobject_cast<BubbleCell*>(
            screen->tabMessage()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)));
    }
    static double rowHeight(InteractViewController* screen, int row)
    {
        // Taken from the table's layout and not from a cell, so it works for rows that are off
        // screen.
        return screen->tabMessage()->rectForRowAtIndexPath(IndexPath::indexPathForRow(row, 0)).height();
    }
};

TEST_F(InteractViewControllerTest, ConversationShowsServiceLeftAndUserRight)
{
    // Three messages after the built-in greeting make four rows: greeting left, user right,
    // service left, user right. The loop below depends on this alternation when it tells the sides
    // apart by even and odd rows.
    answer(kListPath,
        listReply({said("我的车什么时候到？", 0), said("司机已出发[LEK]预计十分钟后到达", 1),
            said("<b>好的</b> & 谢谢", 0)}));
    InteractViewController* screen = open();
    EXPECT_EQ(screen->title(), QStringLiteral("意见反馈"));
    // The first load asks with all=1; a later appearance of the same screen asks with all=0, as
    // SecondAppearanceLoadsAgain checks.
    EXPECT_EQ(server.requestsTo(kListPath).front().queryValue("all"), QStringLiteral("1"));
    ASSERT_EQ(screen->dataArray().size(), 4);
    ASSERT_EQ(screen->tabMessage()->numberOfRowsInSection(0), 4);
    // Puts the keyboard away, so that the picture shows the table at its full height.
    screen->tapBackground();
    TestSupport::savePicture(&window, QStringLiteral("feedback-conversation"));

    for (int row = 0; row < 4; ++row) {
        BubbleCell* cell = cellAt(screen, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("BubbleCell"));
        const QRectF bubble = ViewExt::frame(cell->imvBg());
        const QRectF label = ViewExt::frame(cell->lblMsg());
        // The bubble is the label plus 25 points across and 15 down: a label of 100 by 20 gives a
        // bubble of 125 by 35. The extra width is uneven, 15 points towards the screen's edge and
        // 10 on the inner side, which is why the label's x differs between the two sides.
        EXPECT_EQ(bubble.size(), QSizeF(label.width() + 25, label.height() + 15));
        EXPECT_LE(label.width(), 200);
        if (row % 2 == 0) { // the greeting and the service's answer
            EXPECT_EQ(bubble.topLeft(), QPointF(10, 5));
            EXPECT_EQ(label.topLeft(), QPointF(25, 10));
        } else {
            EXPECT_EQ(bubble.right(), 310);
            EXPECT_EQ(label.topLeft(), QPointF(295 - label.width(), 10));
        }
    }
    // "[LEK]" breaks the line, and the row grows with it.
    BubbleCell* twoLines = cellAt(screen, 2);
    EXPECT_EQ(twoLines->lblMsg()->text(), QStringLiteral("司机已出发\n预计十分钟后到达"));
    EXPECT_GT(rowHeight(screen, 2), rowHeight(screen, 1) + 10);
    // The height is computed from the text as shown, with the line break already in place, and not
    // from the raw "[LEK]" form.
    EXPECT_EQ(rowHeight(screen, 2), BubbleCell::obtainCellHeight(QStringLiteral("司机已出发\n预计十分钟后到达")));
    // Markup shows as typed; the last row leaves 20 points under its bubble.
    EXPECT_EQ(cellAt(screen, 3)->lblMsg()->text(), QStringLiteral("<b>好的</b> & 谢谢"));
    EXPECT_EQ(rowHeight(screen, 3), BubbleCell::obtainCellHeight(QStringLiteral("<b>好的</b> & 谢谢")) + 20);
}

TEST_F(InteractViewControllerTest, BubbleLayoutFollowsFittedWidth)
{
    // No screen is opened here, so the nib has to be registered by hand before it can be loaded.
    // The cell has no table to own it either, hence the unique_ptr.
    BubbleCell::registerNib();
    std::unique_ptr<BubbleCell> cell(NibRegistry::firstObjectOfType<BubbleCell>(QStringLiteral("BubbleCell")));
    ASSERT_NE(cell, nullptr);
    // Widen the text until the label fits exactly 100 points.
    QString text;
    while (true) {
        // Tries one more "x" before keeping it, so the loop ends with the longest run that is
        // still at most 100 points wide.
        cell->setStyle(QVariantMap{{"m", text + "x"}, {"u", 0}});
        if (ViewExt::width(cell->lblMsg()) > 100)
            break;
        text += "x";
    }
    // The cell still shows the run that was too wide, so the kept text is applied again. The
    // checks use the measured width, which may be a little under 100.
    cell->setStyle(QVariantMap{{"m", text}, {"u", 0}});
    const qreal w = ViewExt::width(cell->lblMsg());
    // With a label of 96 points the bubble runs from 189 to 310, which is 121 points or 96 plus
    // 25. The right edge stays put and the left edge moves with the text.
    EXPECT_EQ(ViewExt::frame(cell->imvBg()).left(), 285 - w);
    EXPECT_EQ(ViewExt::frame(cell->imvBg()).right(), 310);
    cell->setStyle(QVariantMap{{"m", text}, {"u", 1}});
    EXPECT_EQ(ViewExt::frame(cell->imvBg()), QRectF(10, 5, w + 25, ViewExt::height(cell->lblMsg()) + 15));

    // Whatever the service sent draws without harm.
    for (const QVariant& odd : {QVariant(QVariantMap{{"m", QVariant::fromValue(nullptr)}, {"u", 7}}),
             QVariant(QVariantMap{{"m", 12}, {"u", "x"}}), QVariant(QStringLiteral("loose text")), QVariant()}) {
        // The values are a null text with an unknown author, a number as text with a word as
        // author, a bare string and an invalid variant. None of them may crash the cell or push
        // the label past 200 points.
        cell->setStyle(odd);
        EXPECT_LE(ViewExt::width(cell->lblMsg()), 200);
    }
    EXPECT_EQ(BubbleCell::obtainCellHeight(QString()), 40);
}

TEST_F(InteractViewControllerTest, SendingAddsTheMessageOnTheRightAndKeepsItAfterRestart)
{
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    answer(kStatPath, LoopbackResponse::json(R"({"success":true})"));
    fill(screen, QStringLiteral("司机很准时，赞！"), QStringLiteral("me@example.cn"), QStringLiteral("13912345678"));
    // The content is emptied and typed again because the counter is to be checked against keyboard
    // input. Eight characters out of 500 leave 492.
    screen->txvContent()->setText(QString());
    type(screen->txvContent(), QStringLiteral("司机很准时，赞！"));
    EXPECT_EQ(screen->lblWordsCount()->text(), QStringLiteral("还可以输入492字"));
    tap(screen->submitBtn());
    // Expected directly after the tap, so the overlay is up before settled() starts to wait for
    // its end.
    EXPECT_TRUE(overlayShows(screen, QStringLiteral("正在提交，请稍候...")));
    ASSERT_TRUE(settled(screen));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alertMessage(), QStringLiteral("提交成功，感谢您的宝贵意见!"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好，不客气"));
    const int last = static_cast<int>(screen->dataArray().size()) - 1;
    EXPECT_EQ(screen->dataArray().last().toMap().value("m").toString(), QStringLiteral("司机很准时，赞！"));
    BubbleCell* cell = cellAt(screen, last);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(ViewExt::frame(cell->imvBg()).right(), 310);
    TestSupport::savePicture(&window, QStringLiteral("feedback-sent"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(screen->txvContent()->text(), QString());
    // The emptied box has its whole room again.
    EXPECT_EQ(screen->lblWordsCount()->text(), QStringLiteral("还可以输入500字"));

    // Already in the file, before the screen goes.
    SharedPreference::resetRegistryForTesting();
    // With the registry just reset, this reader has to load the file itself and cannot be served
    // from the list the screen still holds.
    MessageList reader;
    EXPECT_EQ(reader.data().last().toMap().value("m").toString(), QStringLiteral("司机很准时，赞！"));
}

TEST_F(InteractViewControllerTest, FeedbackSentBeforeLeavingFinishesAndJoinsTheConversation)
{
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    // Taken as a baseline after the load, so the later checks count additions and do not depend on
    // how many rows a fresh conversation has.
    const qsizetype rows = screen->dataArray().size();
    LoopbackResponse taken = LoopbackResponse::json(R"({"success":true})");
    // Holds the answer back long enough for the screen to be popped while the request is still
    // under way.
    taken.delayMs = 300;
    answer(kStatPath, taken);
    fill(screen, QStringLiteral("司机提前到了，很贴心。"));
    tap(screen->submitBtn());
    navigation->popViewControllerAnimated(false);
    // Carries out deferred deletions now, so a popped screen queued for deletion is really gone
    // while the feedback is pending. Without it the screen might linger and finish the request
    // itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(PendingFeedback::isPending());
    ASSERT_TRUE(TestSupport::waitUntil([] { return !PendingFeedback::isPending(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(server.requestCount(kStatPath), 1);
    {
        // The reader lives in its own block, so it is gone before the next screen opens the
        // conversation.
        SharedPreference::resetRegistryForTesting();
        MessageList reader;
        ASSERT_EQ(reader.data().size(), rows + 1);
        EXPECT_EQ(reader.data().last().toMap().value("m").toString(), QStringLiteral("司机提前到了，很贴心。"));
        EXPECT_EQ(reader.data().last().toMap().value("u").toInt(), MessageList::kAuthorUser);
    }

    // Left and opened again before the answer: the new screen tells it; a failure adds nothing.
    LoopbackResponse failed = LoopbackResponse::json(R"({"success":false})");
    // The delay has to outlast the pop and the next push, or the answer would arrive before there
    // is a new screen to report it.
    failed.delayMs = 300;
    answer(kStatPath, failed);
    screen = open();
    fill(screen, QStringLiteral("第二条"));
    tap(screen->submitBtn());
    navigation->popViewControllerAnimated(false);
    screen = open();
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alertMessage(), QStringLiteral("提交失败，请您再试一次"));
    EXPECT_FALSE(PendingFeedback::isPending());
    // Only the first feedback was added. The failed one leaves no row behind, although the server
    // counted both requests.
    EXPECT_EQ(screen->dataArray().size(), rows + 1);
    EXPECT_EQ(server.requestCount(kStatPath), 2);
}

TEST_F(InteractViewControllerTest, RefusalsAndFailuresLeaveTheFormAsTyped)
{
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    const qsizetype rows = screen->dataArray().size();

    // A valid e-mail with no content shows that the content is asked for first.
    fill(screen, QString(), QStringLiteral("x@y.cn"));
    tap(screen->submitBtn());
    EXPECT_EQ(alertMessage(), QStringLiteral("请说出你的建议，让我们更好地改进"));
    EXPECT_FALSE(overlayShows(screen, QStringLiteral("正在提交，请稍候...")));
    alert()->tapButtonAtIndex(0);

    fill(screen, QStringLiteral("建议"), QStringLiteral("x@y"));
    tap(screen->submitBtn());
    EXPECT_EQ(alertMessage(), QStringLiteral("邮件格式不正确呢"));
    EXPECT_EQ(UIAlertView::visibleAlerts().size(), 1);
    // The pointer is used without a check because open() has already made the overlay exist on
    // this screen.
    EXPECT_FALSE(ViewControllerExt::existingIndicatorView(screen)->isStarting());
    alert()->tapButtonAtIndex(0);
    // The barrier lets any request already sent reach the server first; a count of zero taken too
    // early would prove nothing.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kStatPath), 0);

    answer(kStatPath, LoopbackResponse::json(R"({"success":false})"));
    fill(screen, QStringLiteral("建议"), QStringLiteral("x@y.cn"), QStringLiteral("13912345678"));
    tap(screen->submitBtn());
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(alertMessage(), QStringLiteral("提交失败，请您再试一次"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(screen->dataArray().size(), rows);
    EXPECT_EQ(screen->txvContent()->text(), QStringLiteral("建议"));
    EXPECT_EQ(screen->txfEmail()->text(), QStringLiteral("x@y.cn"));
    EXPECT_EQ(screen->txfPhone()->text(), QStringLiteral("13912345678"));

    // The feedback host without TLS gets nothing, and the user is told why.
    AppConfig::setOverride(QStringLiteral("host.feedback"), QString(server.baseUrl()).replace("https:", "http:"));
    // The form still holds what was typed before the refusal, so the same feedback is sent again
    // without filling it in.
    tap(screen->submitBtn());
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(alertMessage(), RequestAssist::insecureHostText());
    // Still the one request from the failed submission above: nothing left the app for the http:
    // address.
    EXPECT_EQ(server.requestCount(kStatPath), 1);
    EXPECT_EQ(screen->txvContent()->text(), QStringLiteral("建议"));
}

TEST_F(InteractViewControllerTest, FailedLoadOffersRetry)
{
    // Two single replies are used up before the standing one: the first load gets an error page
    // with status 502, the second a dropped connection and the third a proper list. Both kinds of
    // failure must lead to the same question.
    answerOnce(kListPath, LoopbackResponse::text("<html>busy</html>", 502));
    answerOnce(kListPath, LoopbackResponse::dropped());
    answer(kListPath, listReply({said("您好，已收到", 1)}));
    auto* screen = new InteractViewController;
    navigation->pushViewController(screen, false);
    ASSERT_TRUE(settled(screen));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alertMessage(), QStringLiteral("加载数据失败了，是否重试"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("重试"));
    TestSupport::savePicture(&window, QStringLiteral("feedback-load-failed"));

    // "取消" leaves the cached conversation and what was typed.
    screen->txvContent()->setText(QStringLiteral("还没写完"));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(screen->txvContent()->text(), QStringLiteral("还没写完"));
    // Just the greeting, since no load has succeeded yet.
    EXPECT_EQ(screen->dataArray().size(), 1);

    // Shown again, it fails again; "重试" loads once more.
    navigation->pushViewController(new UIViewController, false);
    // Covering the screen and uncovering it makes it appear again, and each appearance starts a
    // load.
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(alertMessage(), QStringLiteral("加载数据失败了，是否重试"));
    alert()->tapButtonAtIndex(1);
    EXPECT_TRUE(overlayShows(screen, QStringLiteral("检查是否有新消息，请稍候...")));
    ASSERT_TRUE(settled(screen));
    // The first appearance, the second appearance and the retry make three.
    EXPECT_EQ(server.requestCount(kListPath), 3);
    EXPECT_EQ(screen->dataArray().size(), 2);
    EXPECT_EQ(alert(), nullptr);

    // A list the app would not send for want of TLS is told so, with nothing to ask again.
    AppConfig::setOverride(QStringLiteral("host.interface"), QString(server.baseUrl()).replace("https:", "http:"));
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    // Waits for the alert and not for the overlay: if no request starts, settled() could return
    // before the message is up.
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alertMessage(), RequestAssist::insecureHostText());
    ASSERT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_EQ(server.requestCount(kListPath), 3);
}

TEST_F(InteractViewControllerTest, SecondAppearanceLoadsAgain)
{
    answer(kListPath, listReply({said("第一次", 1)}));
    InteractViewController* screen = open();
    navigation->pushViewController(new UIViewController, false);
    // Set while the screen is covered, so the first load keeps its own reply and the next
    // appearance gets this one.
    answer(kListPath, listReply({said("第二次", 1)}));
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(settled(screen));
    EXPECT_EQ(server.requestCount(kListPath), 2);
    EXPECT_EQ(server.requestsTo(kListPath).last().queryValue("all"), QStringLiteral("0"));
    EXPECT_EQ(screen->dataArray().last().toMap().value("m").toString(), QStringLiteral("第二次"));
}

TEST_F(InteractViewControllerTest, CounterKeepsFiveHundredCharacters)
{
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    UITextView* content = screen->txvContent();
    // 480 characters leave 20. The next 20 reach exactly 500, where nothing has been cut yet but
    // the label already changes to the limit text.
    type(content, QString(480, QChar(u'好')));
    EXPECT_EQ(screen->lblWordsCount()->text(), QStringLiteral("还可以输入20字"));
    type(content, QString(20, QChar(u'车')));
    EXPECT_EQ(content->text().size(), 500);
    EXPECT_EQ(screen->lblWordsCount()->text(), QStringLiteral("字数已超出最高上限"));
    TestSupport::savePicture(&window, QStringLiteral("feedback-counter-limit"));

    content->setText(QString());
    // Pasted in one go, 600 characters are cut to the first 500 and not refused as a whole.
    type(content, QString(600, QChar(u'a')));
    EXPECT_EQ(content->text(), QString(500, QChar(u'a')));

    // An emoji across the limit goes whole.
    content->setText(QString());
    // The emoji takes two UTF-16 units, so 499 plus 2 would be 501. Keeping one unit would leave
    // half a character, so both are dropped and 499 remain.
    type(content, QString(499, QChar(u'a')) + QString::fromUtf8("😀"));
    EXPECT_EQ(content->text(), QString(499, QChar(u'a')));
    EXPECT_EQ(screen->lblWordsCount()->text(), QStringLiteral("字数已超出最高上限"));
}

// The e-mail and telephone boxes are white on the grey form: their placeholders keep off the
// boxes' left edges.
TEST_F(InteractViewControllerTest, PlaceholdersKeepOffTheBoxesEdges)
{
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    for (UITextField* field : {screen->txfEmail(), screen->txfPhone()}) {
        SCOPED_TRACE(field->placeholder().toStdString());
        ASSERT_TRUE(field->text().isEmpty());
        // The parent is grabbed and not the field, so that the field's geometry can index the
        // picture directly.
        const QImage form = field->parentWidget()->grab().toImage();
        const QRect box = field->geometry();
        // Stays at -1 when no dark pixel is found, so a placeholder that is not drawn at all fails
        // the check below too.
        int firstInk = -1;
        // Past the box's one-point outline.
        for (int x = box.left() + 2; x <= box.right() && firstInk < 0; ++x) {
            for (int y = box.top() + 4; y <= box.bottom() - 4; ++y) {
                // The box is white, near 255, so a value under 220 is taken as text. If the box
                // starts at x 20 and the first such pixel is at 26, the distance is 6 and the
                // field passes.
                if (qGray(form.pixel(x, y)) < 220) {
                    firstInk = x - box.left();
                    break;
                }
            }
        }
        EXPECT_GE(firstInk, 4) << "the placeholder starts against the box's edge";
    }
    TestSupport::savePicture(&window, QStringLiteral("feedback-placeholders"));
}

TEST_F(InteractViewControllerTest, KeyboardLiftsFormAndTable)
{
    // A conversation without a single message.
    SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName)->putObject(QVariantList(), "Message");
    answer(kListPath, listReply({}));
    InteractViewController* screen = open();
    // The empty list stored above counts as a conversation of its own, so the usual greeting is
    // not put in.
    ASSERT_TRUE(screen->dataArray().isEmpty());
    // The content view may have taken the focus as the screen came up.
    screen->tapBackground();
    const qreal viewHeight = ViewExt::height(screen->view());
    const qreal formHeight = ViewExt::height(screen->form());
    EXPECT_EQ(ViewExt::y(screen->form()), viewHeight - formHeight);
    const QPointF offset = screen->tabMessage()->contentOffset();

    // No messages: nothing to scroll.
    screen->txvContent()->becomeFirstResponder();
    EXPECT_EQ(screen->keyBoardHeight(), 216);
    // The form stands directly on the keyboard and the table fills what is above it. With a view
    // of 460 and a form of 150, the form moves from 310 to 94 and the table is 94 high.
    EXPECT_EQ(ViewExt::y(screen->form()), viewHeight - 216 - formHeight);
    EXPECT_EQ(ViewExt::height(screen->tabMessage()), viewHeight - 216 - formHeight);
    EXPECT_EQ(screen->tabMessage()->contentOffset(), offset);
    TestSupport::savePicture(&window, QStringLiteral("feedback-keyboard"));

    screen->tapBackground();
    // The way down is waited for, while the lift was checked at once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return ViewExt::y(screen->form()) == viewHeight - formHeight; }));
    EXPECT_EQ(ViewExt::height(screen->tabMessage()), viewHeight - formHeight);
}

TEST_F(InteractViewControllerTest, ThousandMessagesHoldOneScreenfulOfCells)
{
    QJsonArray many;
    for (int i = 0; i < 1000; ++i)
        many.append(said(QStringLiteral("消息 %1").arg(i), i % 2));
    answer(kListPath, listReply(many));
    InteractViewController* screen = open();
    // The thousand messages and the greeting.
    ASSERT_EQ(screen->dataArray().size(), 1001);
    // Cells are made for the visible part only, so their number must not grow with the
    // conversation. The offset below shows that the table has moved down from the first message.
    EXPECT_LT(screen->tabMessage()->visibleCells().size(), 20);
    EXPECT_GT(screen->tabMessage()->contentOffset().y(), 0);
}

} // namespace
