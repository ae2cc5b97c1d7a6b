#pragma once

#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/OrderLoginGate.h"
#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaOrderBooking.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/flow/FlowRouter.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <QDate>
#include <QJsonObject>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// The chauffeur roads from the home screen to a new order's details, against the stand-in over
// TLS: the search, a quote's form, the sign-in on it, its contact and the booking, and what the
// stand-in was sent.
class ChauffeurRoadTest : public ::testing::Test
{
public:
    using QuoteTest = std::function<bool(const DaijiaDriveQuotationInfo&)>;
    static inline const QDate kToday{2026, 3, 10};
    static constexpr int kWaitMs = 10000;

protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, kToday);
        AppConfig::setOverride(QStringLiteral("host.website"), standin.baseUrl());
        // The hosts whose requests carry the sign-in record are reached over TLS only.
        for (const char* host : {"host.interface", "host.account", "host.orders", "host.pay"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        // The fresher prices never come in time to prompt over the road.
        standin.config().setSearchDelayMs(60000);
        app = std::make_unique<HomeWindow>();
        navigation = app->navigation;
    }
    void TearDown() override
    {
        IndicatorView::stopShared();
        app.reset();
        EndToEndSteps::closeApp();
        FlowRouter::shared().clear();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }

    // The search form on top searched; the list once its first page is in.
    DaiJiaSearchListViewController* search() { return EndToEndSteps::searchChauffeur(navigation, kWaitMs); }
    // From the list: the first car with a quote that passes the test, its quotes and that
    // quote's Book; the form once it is on top.
    DaiJiaFillInformationViewController* bookFirst(DaiJiaSearchListViewController* list, const QuoteTest& wanted)
    {
        const auto cars = list->allDaijiaDriveCar();
        for (int row = 0; row < cars.size(); ++row) {
            const auto quotes = cars.at(row)->quotationInfos();
            const auto found = std::find_if(quotes.cbegin(), quotes.cend(), [&](const auto& q) { return wanted(*q); });
            if (found == quotes.cend())
                continue;
            EndToEndSteps::tapRow(list->tableView(), {0, row});
            auto* page = waitForTop<DaijiaPriceViewController>();
            if (!page)
                return nullptr;
            const int section = static_cast<int>(page->daijiaDriveInfo()->quotationInfos().indexOf(*found));
            page->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
            auto* cell = qobject_cast<DaiJiaPriceCell*>(page->tableView()->cellForRowAtIndexPath({section, 0}));
            if (!cell)
                return nullptr;
            EndToEndSteps::tap(cell->btnBook());
            auto* form = waitForTop<DaiJiaFillInformationViewController>();
            EXPECT_TRUE(form && form->quotationInfo() == *found);
            return form;
        }
        ADD_FAILURE() << "no quote as wanted";
        return nullptr;
    }

    // Signed out, a daily hire's form from the home screen (a phone-confirmed supplier): the form
    // once its sign-in panel shows, or null.
    DaiJiaFillInformationViewController* openDailyFormSignedOut()
    {
        app->home->launchDaijia();
        if (!waitForTop<DailyChauffeurListViewController>())
            return nullptr;
        DaiJiaSearchListViewController* list = search();
        DaiJiaFillInformationViewController* form
            = list ? bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3; }) : nullptr;
        const bool panelShown = form
            && TestSupport::waitUntil(
                [form] {
                    OrderLoginView* panel = form->loginGate()->orderLoginView();
                    return panel && panel->isVisible();
                },
                kWaitMs);
        return panelShown ? form : nullptr;
    }

    // A control's action, wherever the form has scrolled it.
    static void press(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    static void pressDone(ActionSheetPicker* sheet)
    {
        sheet->itemClicked(
            qobject_cast<UIButton*>(ViewExt::viewWithTag(sheet->toolbar(), ActionSheetPicker::kDoneTag)));
    }
    // The form's body once its configuration has come.
    static bool bodyBuilt(DaiJiaFillInformationViewController* form)
    {
        return TestSupport::waitUntil([form] { return form->hasBody(); }, kWaitMs);
    }
    // "常用提车人信息" and the demo account's first driver, 张伟; back on the form.
    void pickSavedDriver(DaiJiaFillInformationViewController* form)
    {
        EndToEndSteps::pickSavedDriver(navigation, form,
            EndToEndSteps::buttonTitled(form->scrollView(), QStringLiteral("常用提车人信息")), kWaitMs);
        ASSERT_EQ(waitForTop<DaiJiaFillInformationViewController>(), form);
        DaiJiaInputView* contact = form->booking()->contactView();
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(contact->obtainName(), QStringLiteral("张伟"));
        EXPECT_EQ(contact->obtainPhone(), QStringLiteral("13800138000"));
        EXPECT_TRUE(contact->obtainSex());
    }
    // The full contact of a direct order: a saved driver as passenger, the payer, two people
    // and three bags typed.
    DaiJiaOrder_Input* fillFullContact(DaiJiaFillInformationViewController* form)
    {
        pickSavedDriver(form);
        DaiJiaOrder_Input* contact = form->booking()->inputView();
        if (!contact)
            return nullptr;
        EndToEndSteps::typeInto(contact->fkName, QStringLiteral("李四"));
        EndToEndSteps::typeInto(contact->fkPhone, QStringLiteral("13912345678"));
        EndToEndSteps::typeInto(contact->userxNum, QStringLiteral("2"));
        EndToEndSteps::typeInto(contact->xlTextField, QStringLiteral("3"));
        return contact;
    }
    // Book, and the details of the order the stand-in numbered.
    VadedoOrderDetailsViewController* book(DaiJiaFillInformationViewController* form)
    {
        EndToEndSteps::tap(form->btnBook());
        return detailsShown();
    }
    // The details of a booked order on top, loaded from the orders host.
    VadedoOrderDetailsViewController* detailsShown()
    {
        auto* details = waitForTop<VadedoOrderDetailsViewController>();
        if (!details) {
            for (UIAlertView* alert : UIAlertView::visibleAlerts())
                ADD_FAILURE() << alert->title().toStdString() << ": " << alert->message().toStdString();
            return nullptr;
        }
        EXPECT_TRUE(details->isWpush());
        EXPECT_EQ(details->title(), QStringLiteral("订单详情"));
        // The details of that number come from the orders host.
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                for (const QJsonObject& load : entries(QStringLiteral("/orders/v121128/OrderDetails.php"))) {
                    if (valueOf(load, "sn") == details->sn() && load.value("outcome").toString() == "served")
                        return true;
                }
                return false;
            },
            kWaitMs));
        return details;
    }

    QList<QJsonObject> entries(const QString& path) { return EndToEndSteps::loggedEntries(standin, path); }
    // The one order sent to the path, over TLS with the sign-in record.
    QJsonObject theOrder(const QString& path)
    {
        const QList<QJsonObject> orders = entries(path);
        EXPECT_EQ(orders.size(), 1);
        const QJsonObject order = orders.value(0);
        EXPECT_TRUE(order.value("tls").toBool());
        EXPECT_EQ(order.value("cookies").toInt(), 1);
        return order;
    }
    // The pairs of a logged request, decoded, as "key=value".
    static QSet<QString> pairsOf(const QJsonObject& entry)
    {
        QSet<QString> pairs;
        const QUrlQuery query(entry.value("query").toString());
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            pairs.insert(key + QLatin1Char('=') + value);
        return pairs;
    }
    static QString valueOf(const QJsonObject& entry, const char* key)
    {
        return QUrlQuery(entry.value("query").toString()).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    PinnedClock pin{kToday};
    StandinServer standin;
    std::unique_ptr<HomeWindow> app;
    UINavigationController* navigation = nullptr;
};
