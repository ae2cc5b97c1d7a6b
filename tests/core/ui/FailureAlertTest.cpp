/*
 * Shows an alert for each of several request failures and compares its title, message, tag and
 * buttons with the expected ones. The RequestFailure says what went wrong and whether asking again
 * can help, the Words carry the screen's own wording and wishes, and FailureAlert::show joins the
 * two. One model really tries a plain http address to get the failure that cannot be retried.
 */
#include "core/ui/FailureAlert.h"

#include "RecordingModelDelegate.h"
#include "TestSupport.h"

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A model whose request went to a plain host and was never sent; its failure is the TLS one.
std::unique_ptr<MVTModel> notSentWithoutTls()
{
    auto model = std::make_unique<MVTModel>();
    RecordingModelDelegate delegate;
    model->setDelegate(&delegate);
    model->addUrlString(QStringLiteral("http://127.0.0.1:9/orders"));
    model->load();
    // The answer comes through the event loop, so the test has to wait for it, at most five
    // seconds.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 5000));
    // The delegate lives only in this function while the model is returned, so the model must let
    // go of it first.
    model->setDelegate(nullptr);
    return model;
}

class FailureAlertTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Closes alerts left by a case that stopped early, so they are not on top in the next
        // test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
    }
    UIWindow window;
};
} // namespace

TEST_F(FailureAlertTest, WhatAFailedRequestTellsAndWhichButtonsItOffers)
{
    window.makeKeyAndVisible();
    std::unique_ptr<MVTModel> insecure = notSentWithoutTls();
    // The last two cases rest on this model having been refused for lack of TLS.
    ASSERT_TRUE(insecure->requestAssist()->refusedWithoutTls());
    const MVTModel plain;
    const QString fallback = ReplyEnvelope::fallbackText();
    const QString tls = RequestAssist::insecureHostText();
    const QStringList ok{QStringLiteral("好")};
    const QStringList retry{QStringLiteral("好"), QStringLiteral("重试")};
    using Words = FailureAlert::Words;
    // Blank text such as " \n" counts as no words and gives the fallback. A failed transfer
    // without words gets the network title and message unless network is false. "重试" needs both
    // the screen's wish and a failure that can be retried.
    const struct {
        const char* name;
        RequestFailure failure;
        Words words;
        QString title;
        QString message;
        QStringList buttons;
    } cases[] = {
        {"refusal", RequestFailure::of(&plain, MVTResult::Refused, QStringLiteral("请先登录")),
            {.refusalButtons = {QStringLiteral("登录")}}, QString(), QStringLiteral("请先登录"),
            {QStringLiteral("好"), QStringLiteral("登录")}},
        {"refusal without words", RequestFailure::refused(QStringLiteral(" \n")), {.title = QStringLiteral("预订失败")},
            QStringLiteral("预订失败"), fallback, ok},
        {"failed transfer", RequestFailure::failed(&plain), {.retry = true}, QStringLiteral("网络连接错误"),
            QStringLiteral("请检查您的网络是否可用"), retry},
        {"failed transfer, no retry", RequestFailure::failed(nullptr), {}, QStringLiteral("网络连接错误"),
            QStringLiteral("请检查您的网络是否可用"), ok},
        {"failure words", RequestFailure::failed(&plain, QStringLiteral("取消失败")),
            {.network = false, .retry = true, .cancel = QStringLiteral("取消")}, QString(), QStringLiteral("取消失败"),
            {QStringLiteral("取消"), QStringLiteral("重试")}},
        {"no words at all", RequestFailure::failed(&plain), {.network = false}, QString(), fallback, ok},
        // Asking again cannot send it: no "重试", and "好" however the screen words its first button.
        {"not sent without TLS", RequestFailure::of(insecure.get(), MVTResult::Failed, QString(), QStringLiteral("x")),
            {.title = QStringLiteral("取消订单失败"), .retry = true, .cancel = QStringLiteral("取消")},
            QStringLiteral("取消订单失败"), tls, ok},
        {"not sent, untitled", RequestFailure::failed(insecure.get()), {.retry = true}, QString(), tls, ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind alone decides this, even for a refusal or a failure without a model.
        EXPECT_EQ(c.failure.canRetry(), c.failure.kind() != RequestFailure::Kind::WithoutTls);
        UIAlertView* alert = FailureAlert::show(c.failure, c.words, nullptr, 7);
        ASSERT_EQ(UIAlertView::topAlert(), alert);
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->tag(), 7);
        QStringList buttons;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            buttons.append(alert->buttonTitleAtIndex(i));
        EXPECT_EQ(buttons, c.buttons);
        // Closes the alert before the next case shows its own.
        alert->tapButtonAtIndex(0);
    }
}
