#pragma once

#include "AccountService.h"
#include "LoopbackServer.h"
#include "RecordingModelDelegate.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/OrderLoginView.h"
#include "account/UserCarMessageController.h"
#include "account/models/Login.h"
#include "app/APSHelper.h"
#include "app/AppFlows.h"
#include "app/HomeViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "core/booking/PiontMapCell.h"
#include "core/foundation/MVTSetting.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/MVTBuffer.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MyOrdersController.h"
#include "orders/SubmissionOutcome.h"
#include "orders/models/KeptPayReturns.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/DovoGridView.h"
#include "places/DovoMonthView.h"
#include "places/DovoTileView.h"
#include "places/DovoView.h"
#include "places/DovoViewController.h"
#include "places/RegionViewController.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapCoordinate.h"
#include "platform/net/CookieStore.h"
#include "platform/net/NetworkAccess.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/FilterCell.h"
#include "selfdrive_search/FilterScreenBase.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/FilterItem.h"
#include "selfdrive_search/models/PinCell.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// What a finger does on the screens of the end-to-end roads, and what the stand-in saw.
class EndToEndSteps
{
public:
    // What a process holds in memory and a new one would not: the object cache and the
    // registries of preferences and prompts. The files stay.
    static void restartInMemory()
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
    }
    // A first start of the app: no cached lists, preferences, prompt choices, located city,
    // sign-in record, cookies or returns of the payment app to verify.
    static void startAfresh()
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(KeptPayReturns::storePath());
        for (const char* name :
            {"cities.txt", "region.txt", "holidays.txt", "pref_movanta.plist", "isSear_movanta.plist", "filters_.plist",
                "loginpref_movanta.plist", "filters_w.plist", "messages.plist", "airpref_movanta.plist",
                "unairpref_movanta.plist", "dailypref_movanta.plist", "weddingpref_movanta.plist",
                "Airportfilters_.plist", "UnAirportfilters_.plist", "Dailyfilters_.plist", "Weddingfilters_.plist"})
            QFile::remove(AppPaths::documentsFile(QString::fromLatin1(name)));
        NetworkAccess::cookieStore()->deleteAllCookies();
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
        MVTSetting::instance().setCurrCityId(QString());
        MVTSetting::instance().setCurrCityName(QString());
    }
    template <class T> static T* waitForTop(UINavigationController* navigation)
    {
        T* found = nullptr;
        TestSupport::waitUntil([&] { return (found = dynamic_cast<T*>(navigation->topViewController())) != nullptr; });
        return found;
    }
    // An order's push as it comes while the app is in the background, and the details screen it
    // opens over the home screen.
    template <class Screen> static Screen* openOrderByPush(UINavigationController* navigation, const QString& sn)
    {
        const UIApplication::State state = UIApplication::sharedApplication()->applicationState();
        UIApplication::sharedApplication()->setApplicationState(UIApplication::State::Background);
        APSHelper::applicationDidReceiveRemoteNotification({{"aps", QVariantMap{{"alert", "订单状态更新"}}},
            {"mvt", QVariantMap{{"code", 101}, {"data", QVariantMap{{"sn", sn}}}}}});
        UIApplication::sharedApplication()->setApplicationState(state);
        return waitForTop<Screen>(navigation);
    }
    // A picker's list has arrived once the shared overlay is gone.
    static bool listShown()
    {
        return TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
    }
    // Keys typed into a text field, as a user types them.
    static void typeInto(UITextField* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        auto* editor = field->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Keys exist for ASCII only; other text arrives as an input method commits it.
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            QTest::keyClicks(editor, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(editor, &commit);
    }
    // The code the stand-in's account service sent the number by SMS; empty when none waits.
    static QString smsCode(StandinServer& standin, const QString& mobile)
    {
        return standin.accounts().waitingCode(mobile).value(QStringLiteral("code")).toString();
    }
    // A form's checks answered: its overlay gone, as it goes once the last answer is read.
    static bool waitForChecks(UIViewController* form, int timeoutMs)
    {
        return TestSupport::waitUntil(
            [form] {
                IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
                return !overlay || overlay->isHidden();
            },
            timeoutMs);
    }
    // An order form checks its price as it opens (Avis always, Top1 with its own return
    // stores): the check answered and its message closed before a row is tapped.
    static bool waitForOpeningCheck(UIViewController* form, int timeoutMs)
    {
        const bool answered = waitForChecks(form, timeoutMs);
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        TestSupport::spin(0);
        return answered;
    }
    // A finger on the middle of a view: the press goes to whatever takes touches there.
    static void tap(QWidget* view)
    {
        QWidget* window = view->window();
        const QPoint point = view->mapTo(window, view->rect().center());
        QWidget* target = window->childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    }
    // The button of that title within the view.
    static UIButton* buttonTitled(QWidget* view, const QString& title)
    {
        for (UIButton* button : view->findChildren<UIButton*>()) {
            if (button->currentTitle() == title)
                return button;
        }
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
    // A finger on a row of a table, brought into view first.
    static void tapRow(UITableView* table, const IndexPath& indexPath)
    {
        table->scrollToRowAtIndexPath(indexPath, UITableView::ScrollPositionMiddle, false);
        UITableViewCell* cell = table->cellForRowAtIndexPath(indexPath);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(table, Qt::LeftButton, {}, cell->mapTo(table, cell->rect().center()));
    }
    // A finger laid on a field of a form (brought near the form's top first) and drawn up by 60
    // points: how far the form moved (60 in its middle, less where it stretches past an end).
    static qreal dragFromField(UIScrollView* form, QWidget* field)
    {
        const qreal top = field->mapTo(form->contentView(), QPoint(0, 0)).y();
        form->setContentOffset(QPointF(0, top - 20));
        const qreal before = form->contentOffset().y();
        // The finger keeps to the screen while the field moves under it.
        const QPoint finger = field->mapToGlobal(field->rect().center());
        QWidget* under = field->window()->childAt(field->window()->mapFromGlobal(finger));
        EXPECT_TRUE(under && (under == field || field->isAncestorOf(under)));
        if (!under)
            return 0;
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFromGlobal(finger));
        QTest::mouseMove(under, under->mapFromGlobal(finger - QPoint(0, 15)));
        QTest::mouseMove(under, under->mapFromGlobal(finger - QPoint(0, 60)));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(finger - QPoint(0, 60)));
        return form->contentOffset().y() - before;
    }
    // A picker's groups: a header over each group with rows and none over an empty one.
    static void expectHeadersOnlyOverRows(UITableView* table)
    {
        int empty = 0;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            const bool rows = table->numberOfRowsInSection(section) > 0;
            empty += rows ? 0 : 1;
            EXPECT_EQ(table->rectForHeaderInSection(section).height() > 0, rows) << "section " << section;
        }
        // The letters no place starts with were the fault; a list without any shows nothing of it.
        EXPECT_GT(empty, 0);
    }
    // The list pulled well past its end and let go.
    static void pullPastTheEnd(UITableView* table)
    {
        table->setContentOffset(table->maximumContentOffset());
        const QPoint start(table->width() / 2, table->height() - 20);
        QTest::mousePress(table, Qt::LeftButton, {}, start);
        QTest::mouseMove(table, start - QPoint(0, 10));
        QTest::mouseMove(table, start - QPoint(0, 300));
        QTest::mouseRelease(table, Qt::LeftButton, {}, start - QPoint(0, 300));
    }
    // Ends a window in which nothing may be sent to the stand-in: once every request the app
    // started is on the wire, a barrier answered at each of its sides, by which time the
    // stand-in has logged every request the app had started before.
    static bool awaitBarrier(StandinServer& standin, int timeoutMs)
    {
        const QString read = QStringLiteral("/__standin/requests");
        const bool tls
            = standin.tlsPort() == 0 || LoopbackServer::awaitBarrierAt(QUrl(standin.tlsBaseUrl() + read), timeoutMs);
        return tls && LoopbackServer::awaitBarrierAt(QUrl(standin.baseUrl() + read), timeoutMs);
    }
    // The logged requests to a path, whole.
    static QList<QJsonObject> loggedEntries(StandinServer& standin, const QString& path)
    {
        QList<QJsonObject> found;
        for (const QJsonValue& entry : standin.log().toJson()) {
            if (entry.toObject().value("path").toString() == path)
                found.append(entry.toObject());
        }
        return found;
    }
    // The logged requests to a path, as their decoded queries.
    static QList<QUrlQuery> logged(StandinServer& standin, const QString& path)
    {
        QList<QUrlQuery> queries;
        for (const QJsonObject& entry : loggedEntries(standin, path))
            queries.append(QUrlQuery(entry.value("query").toString()));
        return queries;
    }
    static IndexPath firstRowOf(RegionViewController* picker, const QString& name)
    {
        MVTRegionModel* list = picker->regionModel2();
        for (int section = 0; section < list->obtainGroupCount(); ++section) {
            const QList<Region> regions = list->obtainRegionAryAtIndex(section);
            for (int row = 0; row < regions.size(); ++row) {
                if (regions.at(row).name() == name)
                    return {section, row};
            }
        }
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    // A picker's second list has arrived.
    static bool subListShown(CityInLandViewController* picker)
    {
        return TestSupport::waitUntil([picker] { return !picker->isSubTableLoading(); }, 10000);
    }
    // The row of the place in a picker's second list.
    static std::optional<IndexPath> subRowOf(CityInLandViewController* picker, const QString& name)
    {
        MVTRegionModel* list = picker->subRegionModel();
        for (int section = 0; section < list->obtainGroupCount(); ++section) {
            const QList<Region> regions = list->obtainRegionAryAtIndex(section);
            for (int row = 0; row < regions.size(); ++row) {
                if (regions.at(row).name() == name)
                    return IndexPath{section, row};
            }
        }
        return std::nullopt;
    }
    // The app as a new user finds it, with every flow registered.
    static void freshApp()
    {
        startAfresh();
        AppFlows::registerAll();
    }
    // The app as a new user finds it, every service host of it on the stand-in (whose today is
    // the one given), animations off.
    static void freshAppOn(StandinServer& standin, const QDate& today)
    {
        standin.config().setToday(today);
        for (const char* host : {"host.interface", "host.statistics", "host.overseas", "host.picture"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        // The chauffeur service takes orders with the sign-in record: TLS only.
        if (standin.tlsPort() == 0)
            standin.startTls();
        AppConfig::setOverride(QStringLiteral("host.chauffeur"), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
        UIAnimationSettings::setAnimationsEnabled(false);
        freshApp();
    }
    // The hosts that are sent the user's position (Google's geocoding and directions, the map
    // searches) on the stand-in's TLS side, as the app's settings and `tools/run.sh` have them
    // (the side started when it is not).
    static void pointPositionHostsAt(StandinServer& standin)
    {
        if (standin.tlsPort() == 0)
            standin.startTls();
        for (const char* host : {"host.googleGeocode", "host.googleDirections", "host.nominatim", "host.osrmDriving",
                 "host.osrmFoot", "host.otp", "host.overpass"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
    }
    // Alerts closed, animations on, hosts and the object cache as they were.
    static void closeApp()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        UIAnimationSettings::setAnimationsEnabled(true);
        AppConfig::clearOverrides();
        MVTBuffer::temporaryBuffer()->removeAllObjects();
    }
    // The user stands at the point (WGS-84, as the position source measures).
    static void standAt(const MapCoordinate& position)
    {
        AppConfig::setOverride(QStringLiteral("location.fixed"),
            QStringLiteral("%1,%2").arg(position.latitude, 0, 'f', 6).arg(position.longitude, 0, 'f', 6));
    }
    // Every tile the map asked for has come.
    static bool tilesSettled(MapView* map)
    {
        return map->tileLoader()->runningCount() == 0 && map->tileLoader()->waitingCount() == 0
            && map->tileLoader()->fetchCount() > 0;
    }
    // The domestic city picker on top: the city's row once the list is there.
    static void pickCity(UINavigationController* navigation, const QString& name)
    {
        auto* picker = waitForTop<CityInLandViewController>(navigation);
        ASSERT_TRUE(picker && listShown());
        tapRow(picker->tableView(), firstRowOf(picker, name));
    }
    // The date picker on top: the day once the holidays are in.
    static void pickDay(UINavigationController* navigation, const QDate& day)
    {
        auto* calendar = waitForTop<CalendarViewController>(navigation);
        ASSERT_TRUE(calendar
            && TestSupport::waitUntil([&] { return calendar->holidaysModel()->holidayDateAry().has_value(); }));
        tapDay(calendar, day);
    }
    // A filter screen's group, then the tick of its row of that title.
    static void tapFilterRow(FilterScreenBase* filters, int group, const QString& title)
    {
        tap(filters->groupButton(group));
        const FilterScreenBase::FilterList items = filters->currentArray();
        for (int row = 0; row < items.size(); ++row) {
            if (items.at(row)->title() != title)
                continue;
            auto* cell = qobject_cast<FilterCell*>(filters->tbContents()->cellForRowAtIndexPath({0, row}));
            ASSERT_NE(cell, nullptr);
            tap(cell->btCheck());
            return;
        }
        ADD_FAILURE() << title.toStdString();
    }
    // A tap on a shop's bubble of the result map, with the map centred on it.
    static void tapShop(SearchListMapModelController* map, int index)
    {
        PinCell* shop = map->pinArray().at(index);
        map->mapView()->setRegion(MapRegion{shop->coordinate(), 0.02, 0.02}, false);
        map->mapView()->layoutIfNeeded();
        MapAnnotationView* bubble = map->mapView()->viewForAnnotation(shop);
        ASSERT_NE(bubble, nullptr);
        QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(5, 10));
    }
    // The quote of a section of the quotes by company, scrolled into sight.
    static PriceCell* cellOf(PriceViewController* quotes, int section)
    {
        quotes->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
        return qobject_cast<PriceCell*>(quotes->tableView()->cellForRowAtIndexPath({section, 0}));
    }
    // The quote's detail, opened from the quotes screen and loaded.
    static OrderDetailController* openDetail(
        UINavigationController* navigation, PriceViewController* quotes, int section, int waitMs)
    {
        PriceCell* cell = cellOf(quotes, section);
        EXPECT_NE(cell, nullptr);
        if (!cell)
            return nullptr;
        tap(cell->btnBook());
        auto* detail = waitForTop<OrderDetailController>(navigation);
        EXPECT_NE(detail, nullptr);
        if (detail) {
            EXPECT_TRUE(TestSupport::waitUntil([&] { return !detail->sections().isEmpty(); }, waitMs));
        }
        return detail;
    }
    // The search list once its pages are in; a prompt the search raises is answered with its
    // second button (search again).
    static void settleSearch(SearchListViewController* list, int waitMs)
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }, waitMs));
        if (TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 1500)) {
            UIAlertView::topAlert()->tapButtonAtIndex(1);
            ASSERT_TRUE(TestSupport::waitUntil(
                [&] {
                    return list->listStatue() == 2 && list->searchStatue() == SearchListViewController::SearchFinish;
                },
                waitMs));
        }
    }
    // From the second search on, the inquiry offers the last search as it appears: put aside.
    static void putAsideLastSearch(InquireIViewController* inquiry)
    {
        TestSupport::waitUntil([&] { return inquiry->isAppeared(); });
        if (UIAlertView* reminder = inquiry->lastSearchReminder())
            reminder->dismissWithClickedButtonIndex(reminder->cancelButtonIndex(), false);
    }
    using QuoteTest = std::function<bool(const SelfDriveQuotationInfo& quote)>;
    // A channel's order form from the home screen: the search from the located city with its
    // own dates, the first car with a quote that passes the test, that quote's detail and
    // "下一步". Null when no quote passes.
    static OrderFormController* openChannelForm(HomeViewController* home, UINavigationController* navigation,
        const QuoteTest& wanted, int waitMs, const std::function<void(InquireIViewController*)>& prepare = {})
    {
        SearchListViewController* list = searchFromHome(home, navigation, waitMs, prepare);
        return list ? openFormFromList(list, navigation, wanted, waitMs) : nullptr;
    }
    // The search list from the home screen once its pages are in; the inquiry is first set as
    // the caller wants.
    static SearchListViewController* searchFromHome(HomeViewController* home, UINavigationController* navigation,
        int waitMs, const std::function<void(InquireIViewController*)>& prepare = {})
    {
        home->launchSelfDrive();
        auto* inquiry = waitForTop<InquireIViewController>(navigation);
        EXPECT_NE(inquiry, nullptr);
        if (!inquiry)
            return nullptr;
        if (prepare)
            prepare(inquiry);
        tap(buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
        auto* list = waitForTop<SearchListViewController>(navigation);
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        settleSearch(list, waitMs);
        return list;
    }
    // From the search list: the first car with a quote that passes the test, that quote's
    // detail and "下一步". Null when no quote passes.
    static OrderFormController* openFormFromList(
        SearchListViewController* list, UINavigationController* navigation, const QuoteTest& wanted, int waitMs)
    {
        const QList<std::shared_ptr<SelfDriveInfo>> cars = list->allSelfDriveCar();
        for (int row = 0; row < cars.size(); ++row) {
            for (int section = 0; section < cars.at(row)->quotationInfoCount(); ++section) {
                if (!wanted(*cars.at(row)->quotationInfoAtIndex(section)))
                    continue;
                tapRow(list->tableView(), {0, row});
                auto* quotes = waitForTop<PriceViewController>(navigation);
                OrderDetailController* detail = quotes ? openDetail(navigation, quotes, section, waitMs) : nullptr;
                if (!detail)
                    return nullptr;
                tap(detail->btnBook());
                return waitForTop<OrderFormController>(navigation);
            }
        }
        ADD_FAILURE() << "no quote as wanted";
        return nullptr;
    }
    // The demo account signed in through the app's own sign-in request.
    static void signInAsDemo(int waitMs)
    {
        RecordingModelDelegate answers;
        Login login;
        login.setDelegate(&answers);
        login.loading(AccountService::kDemoMobile, AccountService::kDemoPassword, 1);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !answers.answers.empty(); }, waitMs));
        ASSERT_EQ(answers.answers.front().resultCode, 0);
    }
    // The platform form's sign-in panel answered by going on without an account; true once
    // the sections are built.
    static bool goOnWithoutSigningIn(VelmoraOrderController* form, int waitMs)
    {
        OrderLoginView* panel = form->orderLoginView();
        if (!panel || !panel->isVisible())
            return false;
        panel->onScheduled();
        return TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, waitMs);
    }
    // A stalled answer outlasts the app's wait by far, and the wait is long enough for every
    // answer that does come, on a loaded sanitizer run as well (its event loop falls seconds
    // behind): every request of the road has it, not only the stalled one.
    static constexpr int kStallMs = 20000;
    static void giveUpOnStalls(StandinServer& standin)
    {
        standin.config().setStallMs(kStallMs);
        AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QStringLiteral("5"));
    }
    // The one way the roads lose a submission's answer: the stand-in books what the path asks,
    // then loses the answer the way given ("dropAfter", "garbleAfter", "stallAfter", "cutAfter",
    // "nullDataAfter", "padAfter"), or drops the request unread ("fail").
    static void loseAnswer(StandinServer& standin, const QString& way, const QString& path)
    {
        EXPECT_TRUE(standin.config().apply(QUrlQuery(way + QLatin1Char('=') + path)).isEmpty()) << way.toStdString();
    }
    // The submissions answered again; a list told to fail still fails.
    static void answerSubmissionsAgain(StandinServer& standin)
    {
        standin.config().apply(
            QUrlQuery(QStringLiteral("dropAfter=&garbleAfter=&stallAfter=&cutAfter=&nullDataAfter=&padAfter=")));
    }
    // Every answer given again, the lists' included.
    static void answerAgain(StandinServer& standin)
    {
        answerSubmissionsAgain(standin);
        standin.config().apply(QUrlQuery(QStringLiteral("fail=")));
    }
    // The top alert once it is the one of the tag; null when none comes.
    static UIAlertView* alertTagged(int tag, int waitMs)
    {
        const auto shown = [tag] { return UIAlertView::topAlert() && UIAlertView::topAlert()->tag() == tag; };
        return TestSupport::waitUntil(shown, waitMs) ? UIAlertView::topAlert() : nullptr;
    }
    // A form's overlay starting over the look-up of a submission whose answer was lost.
    static bool checkingShown(UIViewController* form, int waitMs)
    {
        return TestSupport::waitUntil(
            [form] {
                IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
                return overlay && overlay->isStarting() && overlay->text() == SubmissionOutcome::kCheckingText;
            },
            waitMs);
    }
    // The outcome told as unknown, in its words and with its buttons.
    static void expectUnknownOutcome(const UIAlertView* alert)
    {
        EXPECT_EQ(alert->title(), QStringLiteral("订单提交结果未知"));
        EXPECT_EQ(alert->message(), QStringLiteral("订单可能已经提交成功，请到“我的订单”中查看，以免重复下单。"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("查看订单"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("好"));
    }
    // The question before a second submission after an unknown outcome.
    static void expectSendAgainQuestion(const UIAlertView* alert)
    {
        EXPECT_EQ(alert->message(), QStringLiteral("上次提交的结果未知，订单可能已经生成，是否仍要再次提交？"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("再次提交"));
    }
    // "查看订单" of the unknown outcome while the order list still fails: my orders open, their
    // alert is put away, and back is the form.
    static void showOrdersAndGoBack(
        UIAlertView* unknown, UINavigationController* navigation, UIViewController* form, int waitMs)
    {
        unknown->tapButtonAtIndex(0);
        auto* orders = waitForTop<MyOrdersController>(navigation);
        ASSERT_NE(orders, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, waitMs));
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        tap(ViewControllerExt::obtainBackButton(orders));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == form; }, waitMs));
    }
    // A store of a form's row chosen on the store map; back on the form.
    static void pickStore(UINavigationController* navigation, UIViewController* form, StoreSelector* row, int index)
    {
        row->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
        auto* picker = waitForTop<PointMapViewController>(navigation);
        ASSERT_NE(picker, nullptr);
        auto* cell = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, index}));
        ASSERT_NE(cell, nullptr);
        cell->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_EQ(waitForTop<UIViewController>(navigation), form);
    }
    // The chauffeur search form on top searched: its list once the first page is in, or null.
    static DaiJiaSearchListViewController* searchChauffeur(UINavigationController* navigation, int waitMs)
    {
        UIViewController* form = navigation->topViewController();
        tap(buttonTitled(form->view(), QStringLiteral("搜  索")));
        auto* list = waitForTop<DaiJiaSearchListViewController>(navigation);
        const bool shown = list
            && TestSupport::waitUntil(
                [list] { return !list->allDaijiaDriveCar().isEmpty() && !list->indicatorView()->isStarting(); },
                waitMs);
        return shown ? list : nullptr;
    }
    // A form's "常用提车人信息", the saved-drivers list and its first driver; back on the form.
    static void pickSavedDriver(
        UINavigationController* navigation, UIViewController* form, UIButton* button, int waitMs)
    {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
        auto* drivers = waitForTop<UserCarMessageController>(navigation);
        ASSERT_NE(drivers, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return drivers->container() && ViewExt::viewWithTag(drivers->container(), 1); }, waitMs));
        qobject_cast<UIButton*>(ViewExt::viewWithTag(drivers->container(), 1))
            ->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_EQ(waitForTop<UIViewController>(navigation), form);
    }
    static void tapDay(CalendarViewController* picker, const QDate& day)
    {
        DovoGridView* grid = picker->dovoViewController()->calendarView()->gridView();
        DovoTileView* tile = grid->frontMonthView()->tileForDate(DovoDate::fromQDate(day));
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(grid, Qt::LeftButton, {}, tile->mapTo(grid, QPoint(23, 22)));
    }
};
