#include "EndToEndSteps.h"
#include "FormFingers.h"
#include "HomeWindow.h"
#include "OverseasFormSteps.h"
#include "PinnedClock.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/InteractViewController.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/OrderLoginGate.h"
#include "account/OrderLoginView.h"
#include "app/HomeInterfaceFile.h"
#include "app/MoreViewController.h"
#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaOrderBooking.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/views/DaiJiaInputView.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/flow/FlowRouter.h"
#include "core/settings/PreferenceViewController.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/InquireOViewController.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView3.h"
#include "overseas/OrderWStepView3_CreditCardInfo.h"
#include "overseas/OrderWViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListWViewController.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace
{

const QDate kLeavingFormsToday(2026, 3, 10);
// Bounds a single wait, not a whole round: opening one form may go through several of them.
constexpr int kLeavingFormsWaitMs = 15000;

// How a user leaves a screen while typing: its back button, another tab of it and back, a
// screen pushed over it and then home, or the end of the app.
enum class Leaving { Back, Tab, PushedScreen, AppEnd };

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a way is added; the last return serves values outside the enumeration.
const char* leavingName(Leaving leaving)
{
    switch (leaving) {
    case Leaving::Back:
        return "back";
    case Leaving::Tab:
        return "a tab";
    case Leaving::PushedScreen:
        return "a pushed screen";
    case Leaving::AppEnd:
        return "the app's end";
    }
    return "";
}

// Declared ahead because the two types need each other: the opener takes the fixture by reference,
// and the fixture's typeAndLeave takes a screen.
class LeavingFormsEndToEndTest;

// A screen with a text field, opened from the home screen: the screen and the input a user
// types into. The tab moves to another tab of the screen, where it has tabs.
struct FieldScreen {
    const char* name;
    // A null in either half of the pair means the way to the field broke off; typeAndLeave turns
    // that into a test failure.
    std::function<std::pair<UIViewController*, UITextInput*>(LeavingFormsEndToEndTest&)> open;
    // Left empty for a screen without tabs. Calling an empty std::function throws, so the test
    // checks it before choosing that way of leaving.
    std::function<void(UIViewController*)> tab;
};

// Every screen with a text field, left in every way while its keyboard is up, with the
// keyboard bar on the forms that have one: the app goes on, and the keyboard is down.
class LeavingFormsEndToEndTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        EndToEndSteps::freshAppOn(standin, kLeavingFormsToday);
        for (const char* host : {"host.website", "host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp",
                 "host.overpass", "host.mapTiles"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.baseUrl());
        EndToEndSteps::pointPositionHostsAt(standin);
        for (const char* host : {"host.interface", "host.account", "host.orders", "host.pay", "host.overseasSecure"})
            AppConfig::setOverride(QString::fromLatin1(host), standin.tlsBaseUrl());
        EndToEndSteps::standAt({31.228, 121.47});
        // Four times the longest single wait, so a search held by this delay cannot answer within
        // one. The car searches below have to answer within that wait, so they must not fall under
        // it.
        standin.config().setSearchDelayMs(60000);
        // The keyboard is drawn, as on a phone, so that it takes room and a bar as there.
        AppConfig::setOverride(QStringLiteral("keyboard.drawn"), QStringLiteral("1"));
    }
    // The window goes before closeApp and the router's clearing, while the server still runs. A
    // round normally leaves app empty already, and resetting an empty pointer does nothing.
    void TearDown() override
    {
        IndicatorView::stopShared();
        app.reset();
        AppConfig::setOverride(QStringLiteral("keyboard.drawn"), QString());
        EndToEndSteps::closeApp();
        FlowRouter::shared().clear();
    }

    // Needs app to be set, since it looks at the navigation stack of the current window. Callers
    // check the result for null before using it.
    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(app->navigation); }

    // 接机, the search, the first car's first quote and "预订"; signed out, "暂不登录，直接预订".
    std::pair<UIViewController*, UITextInput*> openChauffeurForm()
    {
        app->home->launchJieji();
        // Read without a wait, so launchJieji has to have put the search on the stack by the time
        // it returns.
        UIViewController* search = app->navigation->topViewController();
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(search->view(), QStringLiteral("搜  索")));
        auto* list = waitForTop<DaiJiaSearchListViewController>();
        if (!list
            || !TestSupport::waitUntil([list] { return !list->allDaijiaDriveCar().isEmpty(); }, kLeavingFormsWaitMs))
            return {};
        EndToEndSteps::tapRow(list->tableView(), {0, 0});
        auto* quotes = waitForTop<DaijiaPriceViewController>();
        // qobject_cast passes null through, so an absent quotes screen, an absent cell and a cell
        // of another type all end in the one check below.
        auto* cell
            = quotes ? qobject_cast<DaiJiaPriceCell*>(quotes->tableView()->cellForRowAtIndexPath({0, 0})) : nullptr;
        if (!cell)
            return {};
        EndToEndSteps::tap(cell->btnBook());
        auto* form = waitForTop<DaiJiaFillInformationViewController>();
        if (!form)
            return {};
        // Two outcomes end this wait: the form has its body, or the sign-in panel stands in front
        // of it. The result is not looked at, because the wait for the body further down decides.
        TestSupport::waitUntil(
            [form] {
                OrderLoginView* panel = form->loginGate()->orderLoginView();
                return form->hasBody() || (panel && panel->isVisible());
            },
            kLeavingFormsWaitMs);
        // The panel is fetched again because it may have come into being during the wait. Going on
        // as a guest is what lets the body appear when the panel is up.
        if (OrderLoginView* panel = form->loginGate()->orderLoginView(); panel && panel->isVisible())
            panel->onScheduled();
        if (!TestSupport::waitUntil([form] { return form->hasBody(); }, kLeavingFormsWaitMs))
            return {};
        DaiJiaInputView* contact = form->booking()->contactView();
        return {form, contact ? contact->txfName.data() : nullptr};
    }
    // 国际租车 at Los Angeles airport, the first car's preview.
    OrderWViewController* openOverseasPreview()
    {
        app->home->launchWorldRental();
        auto* inquiry = waitForTop<InquireOViewController>();
        if (!inquiry)
            return nullptr;
        EndToEndSteps::tap(inquiry->rentCityLabel());
        pickPlace<CityOutLandViewController>(QStringLiteral("洛杉矶"));
        EndToEndSteps::tap(inquiry->rentPiontLabel());
        pickPlace<PointOutLandViewController>(QStringLiteral("洛杉矶机场"));
        // pickPlace reports nothing, so this is where a failed choice shows: a picker still on top
        // means the inquiry is not. Comparing pointers also demands the same inquiry that was
        // tapped, not a second one.
        if (waitForTop<InquireOViewController>() != inquiry)
            return nullptr;
        inquiry->search()->sendActionsForControlEvents(UIControl::TouchUpInside);
        auto* list = waitForTop<SearchListWViewController>();
        if (!list || !TestSupport::waitUntil([list] { return !list->workData().isEmpty(); }, kLeavingFormsWaitMs))
            return nullptr;
        EndToEndSteps::tapRow(list->tableView(), {0, 0});
        auto* order = waitForTop<OrderWViewController>();
        // The order screen can be on top before its first step exists, and the next button is
        // pressed as soon as this returns.
        if (!order || !TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }, kLeavingFormsWaitMs))
            return nullptr;
        return order;
    }
    std::pair<UIViewController*, UITextInput*> openTravellersStep()
    {
        OrderWViewController* order = openOverseasPreview();
        if (!order)
            return {};
        order->btnNextSetp->sendActionsForControlEvents(UIControl::TouchUpInside);
        // Read straight after the press, so the step has to be made within the button's action; if
        // it is not, the field comes back null.
        OrderWStepView2* step = order->stepView2();
        return {order, step ? step->customerInfoView()->firstNameTF.data() : nullptr};
    }
    std::pair<UIViewController*, UITextInput*> openCardStep()
    {
        auto [order, field] = openTravellersStep();
        // The pair carries the base class, so the order screen is cast back to reach its steps; a
        // null from a failed opening stays null here.
        auto* booking = qobject_cast<OrderWViewController*>(order);
        if (!booking || !field)
            return {};
        OverseasFormSteps::fillTravellers(booking->stepView2());
        // Ends editing in the travellers step before moving on, so that a keyboard seen later
        // belongs to the cardholder field.
        booking->stepView2()->endEditing();
        booking->btnNextSetp->sendActionsForControlEvents(UIControl::TouchUpInside);
        OrderWStepView3* step = booking->stepView3();
        return {booking, step ? step->creditCardInfoView()->cardholderTF.data() : nullptr};
    }
    // A platform quote's form, going on as a guest.
    std::pair<UIViewController*, UITextInput*> openPlatformForm()
    {
        // The predicate chooses the quote by its company number, 15, and the cast gives null
        // should the form opened be of another class.
        auto* form = qobject_cast<VelmoraOrderController*>(EndToEndSteps::openChannelForm(
            app->home, app->navigation, [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 15; },
            kLeavingFormsWaitMs));
        if (!form || !EndToEndSteps::goOnWithoutSigningIn(form, kLeavingFormsWaitMs))
            return {};
        return {form, form->input()->txfName.data()};
    }
    // The account bar of the home screen, the account's row: the sign-in.
    std::pair<UIViewController*, UITextInput*> openSignIn()
    {
        QWidget* bar = ViewExt::viewWithTag(app->home->view(), HomeInterfaceFile::kAccountBarTag);
        if (!bar)
            return {};
        EndToEndSteps::tap(bar->findChildren<UIButton*>().first());
        auto* account = waitForTop<MyMovantaV2Controller>();
        if (!account)
            return {};
        EndToEndSteps::tap(account->myMovantaCell()->button());
        auto* login = waitForTop<LoginViewController>();
        return {login, login ? login->userNameTextField() : nullptr};
    }
    // The pick-up city of an overseas search, searched by name.
    std::pair<UIViewController*, UITextInput*> openCitySearch()
    {
        app->home->launchWorldRental();
        auto* inquiry = waitForTop<InquireOViewController>();
        if (!inquiry)
            return {};
        EndToEndSteps::tap(inquiry->rentCityLabel());
        auto* picker = waitForTop<CityOutLandViewController>();
        // The list has to be shown before the search bar is opened over it, and the bar is opened
        // before its field is asked for.
        if (!picker || !EndToEndSteps::listShown())
            return {};
        picker->showSearchBar();
        return {picker, picker->searchBar()->searchField()};
    }
    // "意见反馈" in the side menu.
    std::pair<UIViewController*, UITextInput*> openFeedback()
    {
        app->home->launchMore();
        // The menu is the container's right panel and not a screen on the navigation stack, so
        // waitForTop cannot find it; it is reached through the window's root.
        auto* container = qobject_cast<SidePanelController*>(app->window.rootViewController());
        auto* menu = container ? qobject_cast<MoreViewController*>(container->rightPanel()) : nullptr;
        if (!menu)
            return {};
        EndToEndSteps::tapRow(menu->tableView(), {0, 0});
        auto* feedback = waitForTop<InteractViewController>();
        return {feedback, feedback ? feedback->txvContent() : nullptr};
    }

    // A picker that does not come up, or a list that is not shown, leaves everything as it was and
    // no error here; the caller notices from the screen on top.
    template <class Picker> void pickPlace(const QString& name)
    {
        auto* picker = waitForTop<Picker>();
        if (picker && EndToEndSteps::listShown())
            EndToEndSteps::tapRow(picker->tableView(), EndToEndSteps::firstRowOf(picker, name));
    }

    // A fresh app on the screen, a few keys typed into its field; then the user leaves it.
    void typeAndLeave(const FieldScreen& screen, Leaving leaving)
    {
        // make_unique builds the new window before the assignment would destroy an old one, so app
        // has to be empty on entry or two windows would exist at once.
        app = std::make_unique<HomeWindow>();
        auto [opened, field] = screen.open(*this);
        // A failed ASSERT returns from this method alone, so the test's loop still cleans up and
        // goes on to the next round.
        ASSERT_TRUE(opened && field) << screen.name;
        // A QPointer turns null when its object is destroyed, which makes the release of the
        // screen observable without touching freed memory.
        QPointer<UIViewController> form(opened);
        typeText(field, QStringLiteral("张三Li"));
        // These two checks keep the round meaningful: without an active field and a visible
        // keyboard, the final expectations would hold for nothing.
        ASSERT_TRUE(field->isFirstResponder()) << screen.name;
        ASSERT_TRUE(KeyboardService::sharedService().isVisible()) << screen.name;
        switch (leaving) {
        case Leaving::Back:
            EndToEndSteps::tap(ViewControllerExt::obtainBackButton(form));
            break;
        case Leaving::Tab:
            // The other tab, then back while its field may still have the keyboard.
            screen.tab(form);
            EndToEndSteps::tap(ViewControllerExt::obtainBackButton(form));
            break;
        // The form stays beneath the settings screen, still alive, until popping to the root takes
        // both off the stack.
        case Leaving::PushedScreen:
            app->home->launchSetting();
            ASSERT_NE(waitForTop<PreferenceViewController>(), nullptr);
            app->navigation->popToRootViewControllerAnimated(false);
            break;
        case Leaving::AppEnd:
            // Destroys the whole window while the field still has the keyboard, with no step that
            // ends editing first.
            app.reset();
            break;
        }
        // Waits instead of checking at once, since destruction may be left to the event loop.
        EXPECT_TRUE(TestSupport::waitUntil([&form] { return form.isNull(); }, kLeavingFormsWaitMs)) << screen.name;
        // Lets events still queued run after the form is gone, so that one which reaches for it
        // shows up in this round.
        TestSupport::spin(50);
        EXPECT_FALSE(KeyboardService::sharedService().isVisible()) << screen.name;
        // A responder left registered here would point at a field that was destroyed with its
        // screen.
        EXPECT_EQ(KeyboardService::sharedService().firstResponder(), nullptr) << screen.name;
    }

    // Members are destroyed in reverse order: the window first, then the server it talks to, and
    // the pinned clock last.
    PinnedClock pin{kLeavingFormsToday};
    StandinServer standin;
    std::unique_ptr<HomeWindow> app;
};

} // namespace

TEST_F(LeavingFormsEndToEndTest, EveryScreenWithAFieldIsLeftInEveryWayWhileTyping)
{
    // Stands for the sign-in screen's other tab. The cast is used unchecked, so this belongs only
    // to rows whose opener returns a LoginViewController.
    const auto registering = [](UIViewController* login) {
        EndToEndSteps::tap(qobject_cast<LoginViewController*>(login)->changeTypeBtn());
    };
    const FieldScreen screens[] = {
        {"chauffeur order form", [](auto& t) { return t.openChauffeurForm(); }, {}},
        {"overseas travellers step", [](auto& t) { return t.openTravellersStep(); }, {}},
        {"overseas card step", [](auto& t) { return t.openCardStep(); }, {}},
        {"self-drive platform form", [](auto& t) { return t.openPlatformForm(); }, {}},
        {"sign-in", [](auto& t) { return t.openSignIn(); }, registering},
        {"overseas city search", [](auto& t) { return t.openCitySearch(); }, {}},
        {"feedback", [](auto& t) { return t.openFeedback(); }, {}},
    };
    for (const FieldScreen& screen : screens) {
        // Seven screens in four ways make 28 rounds, less the six screens without a tab: 22.
        for (Leaving leaving : {Leaving::Back, Leaving::Tab, Leaving::PushedScreen, Leaving::AppEnd}) {
            if (leaving == Leaving::Tab && !screen.tab)
                continue;
            // Puts a line such as "sign-in, left by a tab" beside a failure, which the shared
            // checks in typeAndLeave would otherwise not tell apart.
            SCOPED_TRACE(std::string(screen.name) + ", left by " + leavingName(leaving));
            typeAndLeave(screen, leaving);
            // Runs after a failed round too. The indicator is stopped and the window destroyed
            // before the fresh start, in the order TearDown follows; after the app's end the reset
            // finds nothing to do.
            IndicatorView::stopShared();
            app.reset();
            EndToEndSteps::startAfresh();
        }
    }
}
