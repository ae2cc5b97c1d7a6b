#pragma once

#include "BookingRoadTest.h"
#include "EndToEndSteps.h"
#include "LoopbackServer.h"
#include "OrderBook.h"
#include "TestSupport.h"

#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_search/InquireIViewController.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

// The self-drive booking roads whose submission the stand-in books and then answers with the
// answer lost: each way of losing it, the order found in the list or told as unknown, and a
// booking that never left. After every tap the stand-in's book holds one order per booking.
class LostAnswerRoadTest : public BookingRoadTest
{
protected:
    // A road's submission, the telephone it books under, whether the user is signed in (the
    // look-up reads the account's list, else asks by the telephone) and the first digits of the
    // road's order numbers.
    struct Road {
        QString name;
        QString savePath;
        QString phone;
        bool signedIn;
        QString orderPrefix;
    };
    using OpenForm = std::function<OrderFormController*()>;

    static inline const QString kOrderListPath = QStringLiteral("/orders/v121128/OrderList.php");
    // The ways the stand-in books the order and then loses the answer; a padded one is past what
    // the app reads of a reply.
    static inline const QStringList kLostAnswers = {QStringLiteral("dropAfter"), QStringLiteral("garbleAfter"),
        QStringLiteral("stallAfter"), QStringLiteral("padAfter")};

    // Quick searches, and a stalled answer outlasting a short time-out.
    void setUpLostAnswers()
    {
        standin.config().setDelayMs(0);
        standin.config().setSearchDelayMs(300);
        EndToEndSteps::giveUpOnStalls(standin);
    }
    // From the second form on, the inquiry offers the last search: put aside.
    static void putAsideLastSearch(InquireIViewController* inquiry) { EndToEndSteps::putAsideLastSearch(inquiry); }
    // The road's orders under its telephone, as the stand-in's book holds them.
    QStringList bookedOrders(const Road& road)
    {
        QStringList found;
        for (const QString& sn : standin.orderBook().ordersMatching(road.phone)) {
            if (sn.startsWith(road.orderPrefix))
                found << sn;
        }
        return found;
    }
    // The one order the book gained since it held those.
    static QString gained(const QStringList& before, const QStringList& after)
    {
        QStringList added = after;
        for (const QString& sn : before)
            added.removeAll(sn);
        EXPECT_EQ(added.size(), 1) << added.join(QLatin1Char(' ')).toStdString();
        return added.value(0);
    }
    // The stand-in books what the path asks, then loses the answer the way given.
    void loseAnswers(const QString& way, const QString& path) { EndToEndSteps::loseAnswer(standin, way, path); }
    void answerAgain() { EndToEndSteps::answerAgain(standin); }
    void answerSubmissionsAgain() { EndToEndSteps::answerSubmissionsAgain(standin); }
    // The booked order's page served from the orders host, as it loads for a signed-in user.
    bool orderPageServed()
    {
        return TestSupport::waitUntil(
            [&] {
                const QList<QJsonObject> loads = entries(QStringLiteral("/orders/v121128/OrderDetails.php"));
                return !loads.isEmpty() && loads.last().value("outcome").toString() == QStringLiteral("served");
            },
            kWaitMs);
    }
    // "提交订单" reached past its overlay, as a finger too quick for it would.
    static void tapPastOverlay(OrderFormController* form)
    {
        form->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
        TestSupport::spin(0);
    }
    static SubmissionOutcome* outcomeOf(OrderFormController* form) { return form->findChild<SubmissionOutcome*>(); }
    static const char* whoOf(const Road& road) { return road.signedIn ? "signed in" : "guest"; }

    // Each way of losing the submission's answer, from a fresh form, with a double tap and taps
    // past the overlay during the wait and the look-up: the user sees the look-up, then the one
    // order booked opens as after a success, and back goes home as it does from there.
    void findEachLostBooking(const Road& road, const OpenForm& open, const QString& picture)
    {
        for (const QString& way : kLostAnswers) {
            SCOPED_TRACE(way.toStdString());
            OrderFormController* form = open();
            ASSERT_NE(form, nullptr);
            const QStringList before = bookedOrders(road);
            const qsizetype sent = entries(road.savePath).size();
            const qsizetype looked = entries(kOrderListPath).size();
            loseAnswers(way, road.savePath);
            EndToEndSteps::tap(form->btnBook());
            tapPastOverlay(form);
            ASSERT_TRUE(EndToEndSteps::checkingShown(form, kWaitMs));
            tapPastOverlay(form);
            auto* details = waitForTop<Top1OrderDetallsController>();
            ASSERT_NE(details, nullptr);
            answerAgain();
            const QString booked = gained(before, bookedOrders(road));
            EXPECT_EQ(details->sn(), booked);
            EXPECT_EQ(details->isWpush(), 1);
            EXPECT_EQ(details->mobile(), road.phone);
            EXPECT_EQ(entries(road.savePath).size(), sent + 1);
            EXPECT_TRUE(entries(road.savePath)
                            .last()
                            .value("outcome")
                            .toString()
                            .startsWith(QStringLiteral("served, ") + way.chopped(5)));
            ASSERT_EQ(entries(kOrderListPath).size(), looked + 1);
            const QJsonObject lookUp = entries(kOrderListPath).last();
            EXPECT_EQ(value(lookUp, QStringLiteral("query")), road.signedIn ? QString() : road.phone);
            EXPECT_EQ(lookUp.value("cookies").toInt(), road.signedIn ? 1 : 0);
            EXPECT_EQ(UIAlertView::topAlert(), nullptr) << "never told as failed";
            EXPECT_FALSE(outcomeOf(form)->isUnknownPending());
            if (!picture.isEmpty() && way == kLostAnswers.first()) {
                ASSERT_TRUE(orderPageServed());
                ASSERT_TRUE(TestSupport::waitUntil(
                    [details] {
                        IndicatorView* overlay = ViewControllerExt::existingIndicatorView(details);
                        return !overlay || overlay->isHidden();
                    },
                    kWaitMs));
                TestSupport::spin(300);
                TestSupport::savePicture(&app.window, picture);
            }
            EndToEndSteps::tap(ViewControllerExt::obtainBackButton(details));
            ASSERT_EQ(waitForTop<HomeViewController>(), app.home);
            ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
            EXPECT_EQ(bookedOrders(road).size(), before.size() + 1);
            qInfo() << road.name << whoOf(road) << way << "booked" << booked << "orders now"
                    << bookedOrders(road).size() - before.size() << "more";
        }
    }
    // The look-up fails too, with each way of losing the answer on one form: the outcome is told
    // as unknown, and every later book asks first; "取消" sends nothing. With the answers back,
    // "再次提交" books exactly one more and opens it. The pictures are of the first way's alerts.
    void tellEachLostBookingUnknown(
        const Road& road, OrderFormController* form, const QString& alertPicture, const QString& questionPicture)
    {
        for (const QString& way : kLostAnswers) {
            SCOPED_TRACE(way.toStdString());
            const bool first = way == kLostAnswers.first();
            const qsizetype before = bookedOrders(road).size();
            const qsizetype sent = entries(road.savePath).size();
            loseAnswers(way, road.savePath);
            standin.config().addFail(kOrderListPath);
            EndToEndSteps::tap(form->btnBook());
            if (!first) {
                UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
                ASSERT_NE(question, nullptr);
                question->tapButtonAtIndex(1);
            }
            ASSERT_TRUE(EndToEndSteps::checkingShown(form, kWaitMs));
            UIAlertView* unknown = EndToEndSteps::alertTagged(SubmissionOutcome::kUnknownAlertTag, kWaitMs);
            ASSERT_NE(unknown, nullptr);
            answerSubmissionsAgain();
            EndToEndSteps::expectUnknownOutcome(unknown);
            EXPECT_EQ(navigation->topViewController(), form);
            EXPECT_EQ(bookedOrders(road).size(), before + 1) << "the service booked it";
            EXPECT_EQ(entries(road.savePath).size(), sent + 1);
            if (first) {
                TestSupport::savePicture(&app.window, alertPicture);
                // "查看订单" opens my orders; back on the form.
                EndToEndSteps::showOrdersAndGoBack(unknown, navigation, form, kWaitMs);
            } else {
                unknown->tapButtonAtIndex(1);
            }

            // The next book looks the order up again (the list still fails), then asks; "取消"
            // sends nothing.
            const qsizetype looked = entries(kOrderListPath).size();
            EndToEndSteps::tap(form->btnBook());
            UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
            ASSERT_NE(question, nullptr);
            EndToEndSteps::expectSendAgainQuestion(question);
            if (first)
                TestSupport::savePicture(&app.window, questionPicture);
            EXPECT_EQ(entries(kOrderListPath).size(), looked + 1);
            question->tapButtonAtIndex(0);
            ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
            EXPECT_EQ(entries(road.savePath).size(), sent + 1);
            EXPECT_EQ(bookedOrders(road).size(), before + 1);
            qInfo() << road.name << whoOf(road) << way << "with the look-up failing: orders now"
                    << bookedOrders(road).size() - before << "more";
        }

        const QStringList before = bookedOrders(road);
        const qsizetype sent = entries(road.savePath).size();
        EndToEndSteps::tap(form->btnBook());
        UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
        ASSERT_NE(question, nullptr);
        question->tapButtonAtIndex(1);
        auto* details = waitForTop<Top1OrderDetallsController>();
        ASSERT_NE(details, nullptr);
        answerAgain();
        EXPECT_EQ(details->sn(), gained(before, bookedOrders(road)));
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        qInfo() << road.name << whoOf(road) << "再次提交: orders now" << bookedOrders(road).size() - before.size()
                << "more";
    }
    // The road's quote booked, then booked again from a new form within a minute (a second
    // driver, say) and that second submission reset after the service read it but before it
    // booked: the look-up must not take the first order for the second, which the app was
    // handed and knows. Nothing new is listed, so the outcome is told unknown; the service
    // holds the one order.
    void neverTakeTheEarlierOrder(const Road& road, const OpenForm& open)
    {
        OrderFormController* form = open();
        ASSERT_NE(form, nullptr);
        const QStringList before = bookedOrders(road);
        EndToEndSteps::tap(form->btnBook());
        auto* first = waitForTop<Top1OrderDetallsController>();
        ASSERT_NE(first, nullptr);
        const QString firstOrder = gained(before, bookedOrders(road));
        ASSERT_EQ(first->sn(), firstOrder);
        navigation->popToRootViewControllerAnimated(false);

        form = open();
        ASSERT_NE(form, nullptr);
        const qsizetype sent = entries(road.savePath).size();
        standin.config().addFail(road.savePath);
        EndToEndSteps::tap(form->btnBook());
        ASSERT_TRUE(EndToEndSteps::checkingShown(form, kWaitMs));
        UIAlertView* unknown = EndToEndSteps::alertTagged(SubmissionOutcome::kUnknownAlertTag, kWaitMs);
        ASSERT_NE(unknown, nullptr) << "the first order was taken for the second";
        answerAgain();
        EXPECT_EQ(unknown->title(), SubmissionOutcome::kUnknownTitle);
        EXPECT_EQ(navigation->topViewController(), form);
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        EXPECT_EQ(entries(road.savePath).last().value("outcome").toString(), QStringLiteral("failed"));
        EXPECT_EQ(bookedOrders(road), before + QStringList{firstOrder}) << "the service holds the one order";
        unknown->tapButtonAtIndex(1);
        qInfo() << road.name << whoOf(road) << "second booking reset before booked: orders now"
                << bookedOrders(road).size() - before.size() << "more";
    }
    // The service books, the answer is cut and the look-up's list fails: "订单提交结果未知", its
    // alert returned. Submissions are answered again; the list still fails.
    UIAlertView* bookWithOutcomeUnknown(const Road& road, OrderFormController* form)
    {
        loseAnswers(QStringLiteral("cutAfter"), road.savePath);
        standin.config().addFail(kOrderListPath);
        EndToEndSteps::tap(form->btnBook());
        UIAlertView* unknown = EndToEndSteps::alertTagged(SubmissionOutcome::kUnknownAlertTag, kWaitMs);
        answerSubmissionsAgain();
        return unknown;
    }
    // The service books, the answer is cut and the look-up's list fails too: "订单提交结果未知".
    // The user taps 好, goes home (or the app is started again) and opens the same quote: its
    // 提交订单 looks the order up again and, the list still failing, asks; "取消" sends nothing.
    // With the list back, the next 提交订单 finds the order and opens it: one order in all.
    void askBeforeTheSameIntentAgain(const Road& road, const OpenForm& open, bool restart)
    {
        OrderFormController* form = open();
        ASSERT_NE(form, nullptr);
        const QStringList before = bookedOrders(road);
        const qsizetype sent = entries(road.savePath).size();
        UIAlertView* unknown = bookWithOutcomeUnknown(road, form);
        ASSERT_NE(unknown, nullptr);
        const QString booked = gained(before, bookedOrders(road));
        unknown->tapButtonAtIndex(1);

        if (restart)
            restartApp();
        else
            navigation->popToRootViewControllerAnimated(false);
        form = open();
        ASSERT_NE(form, nullptr);
        const qsizetype looked = entries(kOrderListPath).size();
        EndToEndSteps::tap(form->btnBook());
        UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
        ASSERT_NE(question, nullptr) << "sent again without asking";
        EXPECT_EQ(question->message(), SubmissionOutcome::kSendAgainQuestion);
        EXPECT_EQ(entries(kOrderListPath).size(), looked + 1) << "looked up again first";
        question->tapButtonAtIndex(0);
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        EXPECT_EQ(bookedOrders(road).size(), before.size() + 1);

        answerAgain();
        EndToEndSteps::tap(form->btnBook());
        auto* details = waitForTop<Top1OrderDetallsController>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->sn(), booked);
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        EXPECT_EQ(bookedOrders(road).size(), before.size() + 1);
        qInfo() << road.name << whoOf(road) << (restart ? "after a restart:" : "from a new form:") << "orders now"
                << bookedOrders(road).size() - before.size() << "more";
    }
    // The app ended (SIGKILL) while its submission is out: the stand-in has booked the order and
    // holds the answer. A second process on the same home books the same quote: the kept intent
    // is looked up and the one order opens; nothing is sent again. `childTest` names the test
    // that runs bookUntilKilled in the child.
    void killWhileOut(const Road& road, const QString& childTest, const OpenForm& open)
    {
        setUpLostAnswers();
        const QStringList before = bookedOrders(road);
        const qsizetype sent = entries(road.savePath).size();
        standin.config().setStallMs(120000);
        loseAnswers(QStringLiteral("stallAfter"), road.savePath);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOVANTA_TEST_HOME"), qEnvironmentVariable("HOME"));
        environment.insert(
            QStringLiteral("MOVANTA_KILLED_APP_HOSTS"), standin.baseUrl() + QLatin1Char(' ') + standin.tlsBaseUrl());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("MOVANTA_TEST_DISPLAY"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + childTest});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool booked = TestSupport::waitUntil(
            [&] { return bookedOrders(road).size() > before.size() || child.state() == QProcess::NotRunning; }, 120000);
        const QByteArray childSaid = child.readAllStandardOutput();
        ASSERT_TRUE(booked && child.state() == QProcess::Running) << childSaid.toStdString();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        answerAgain();
        const QString first = gained(before, bookedOrders(road));

        restartApp();
        OrderFormController* form = open();
        ASSERT_NE(form, nullptr);
        EndToEndSteps::tap(form->btnBook());
        auto* details = waitForTop<Top1OrderDetallsController>();
        ASSERT_NE(details, nullptr) << "the kept booking was not found";
        EXPECT_EQ(details->sn(), first);
        EXPECT_EQ(entries(road.savePath).size(), sent + 1) << "sent again after the restart";
        EXPECT_EQ(bookedOrders(road), before + QStringList{first});
        qInfo() << road.name << whoOf(road) << "killed with the booking out, then booked again: orders now"
                << bookedOrders(road).size() - before.size() << "more";
    }
    // The child of killWhileOut: the app on the parent's home and stand-in, which waits for its
    // submission's answer until it is ended.
    void bookUntilKilled(const OpenForm& open)
    {
        const QStringList hosts = qEnvironmentVariable("MOVANTA_KILLED_APP_HOSTS").split(QLatin1Char(' '));
        ASSERT_EQ(hosts.size(), 2) << "run only by killWhileOut";
        pointAppAt(hosts.at(0), hosts.at(1));
        OrderFormController* form = open();
        ASSERT_NE(form, nullptr);
        AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("600"));
        EndToEndSteps::tap(form->btnBook());
        TestSupport::waitUntil([] { return false; }, 300000);
    }
    // After "订单提交结果未知" the user changes only the telephone: the same car, store and times
    // are the same booking, so it is looked up (by the telephone it was booked under) and asked
    // about before anything is sent.
    void askWhenOnlyTheContactChanged(
        const Road& road, const OpenForm& open, const std::function<UITextField*(OrderFormController*)>& phoneOf)
    {
        OrderFormController* form = open();
        ASSERT_NE(form, nullptr);
        const QStringList before = bookedOrders(road);
        const qsizetype sent = entries(road.savePath).size();
        UIAlertView* unknown = bookWithOutcomeUnknown(road, form);
        ASSERT_NE(unknown, nullptr);
        unknown->tapButtonAtIndex(1);
        UITextField* phone = phoneOf(form);
        ASSERT_NE(phone, nullptr);
        EndToEndSteps::typeInto(phone, QStringLiteral("13700137000"));
        const qsizetype looked = entries(kOrderListPath).size();
        EndToEndSteps::tap(form->btnBook());
        UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
        ASSERT_NE(question, nullptr) << "a new telephone booked again without asking";
        EXPECT_EQ(question->message(), SubmissionOutcome::kSendAgainQuestion);
        EXPECT_EQ(entries(kOrderListPath).size(), looked + 1) << "looked up first";
        if (!road.signedIn) {
            EXPECT_EQ(value(entries(kOrderListPath).last(), QStringLiteral("query")), road.phone)
                << "by the telephone it was booked under";
        }
        question->tapButtonAtIndex(0);
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        answerAgain();
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        EXPECT_EQ(bookedOrders(road).size(), before.size() + 1);
    }
    // A booking that never left (the interface host refuses the connection) is the form's own
    // failure: the network alert and "重试", which books once when the host is back; nothing is
    // looked up, and nothing asks after.
    void retryWhatNeverLeft(const Road& road, OrderFormController* form, int retryTag)
    {
        const QStringList before = bookedOrders(road);
        const qsizetype sent = entries(road.savePath).size();
        const qsizetype looked = entries(kOrderListPath).size();
        const QString host = AppConfig::host(QStringLiteral("interface"));
        AppConfig::setOverride(QStringLiteral("host.interface"), LoopbackServer::closedPortUrl(true));
        EndToEndSteps::tap(form->btnBook());
        UIAlertView* retry = EndToEndSteps::alertTagged(retryTag, kWaitMs);
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->title(), QStringLiteral("网络连接错误"));
        EXPECT_EQ(retry->message(), QStringLiteral("请检查您的网络是否可用"));
        EXPECT_EQ(retry->buttonTitleAtIndex(1), QStringLiteral("重试"));
        EXPECT_EQ(entries(road.savePath).size(), sent);
        EXPECT_EQ(entries(kOrderListPath).size(), looked) << "nothing to look up";
        EXPECT_FALSE(outcomeOf(form)->isUnknownPending());
        AppConfig::setOverride(QStringLiteral("host.interface"), host);
        retry->tapButtonAtIndex(1);
        auto* details = waitForTop<Top1OrderDetallsController>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->sn(), gained(before, bookedOrders(road)));
        EXPECT_EQ(entries(road.savePath).size(), sent + 1);
        qInfo() << road.name << whoOf(road) << "not sent, then 重试: orders now"
                << bookedOrders(road).size() - before.size() << "more";
    }
};
