/*
 * Drives the country picker screen against a loopback server and checks what it shows and what it
 * writes back. A test registers a reply, pushes the screen, waits for groups or an alert, then
 * calls the table's delegate methods directly instead of clicking rows. The chosen names live in
 * one list shared by test and screen, so a tap, a chip's close button and the assertions work on
 * the same object. The reply must be registered before the push, and the chosen countries set
 * before it too.
 */
#include "overseas/GoToOtherCountryViewController.h"

#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "platform/ui/UITableViewCell.h"
#include "platform/ui/ViewExt.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// The groups stand in the order B, Hot, A, C on purpose, so a screen that merely kept the reply's
// order would fail. "mars" is a continent for which no button lights up.
const QByteArray kEurope = R"({"success":true,"data":{"current":"europe",
 "europe":{"B":[{"cn":"比利时","en":"Belgium"}],"Hot":[{"cn":"德国","en":"Germany"},{"cn":"法国","en":"France"}],
  "A":[{"cn":"奥地利","en":"austria"},{"cn":"爱尔兰","en":"Ireland"}],"C":[{"cn":"捷克","en":"Czech"}]},
 "asia":{"R":[{"cn":"日本","en":"Japan"}]},
 "mars":{"hot spots":[{"cn":"奥林匹斯","en":"Olympus"}]}}})";

class GoToOtherCountryViewControllerTest : public OverseasScreenFixture
{
protected:
    GoToOtherCountryViewController* open(const QByteArray& reply, const QStringList& chosen = {})
    {
        answer(ContinentCountryModel::path(), LoopbackResponse::json(reply));
        return openWithoutAnswer(chosen);
    }
    // Leaves the server's replies to the caller, which must have set them up already. The failure
    // test needs this to queue dropped connections first.
    GoToOtherCountryViewController* openWithoutAnswer(const QStringList& chosen = {})
    {
        // The screen receives this same pointer, not a copy, so tests can read the user's choices
        // through `countries` after tapping. A new list is made per opening.
        countries = std::make_shared<QStringList>(chosen);
        auto* screen = new GoToOtherCountryViewController;
        screen->setCountryId(QStringLiteral("10158"));
        screen->setGoToCountries(countries);
        navigation->pushViewController(screen, false);
        picker = screen;
        return screen;
    }
    // Ends on either outcome of a load, groups or an alert, and gives false if neither appears in
    // time. It can't serve for replies that leave the screen empty and silent.
    bool answered() const
    {
        return TestSupport::waitUntil([this] { return !picker->headGroup().isEmpty() || UIAlertView::topAlert(); });
    }
    QStringList chipNames() const
    {
        QStringList names;
        for (CountryTagView* chip : picker->chips())
            names << chip->countryNameLbl->text();
        return names;
    }
    // Searches the groups of the continent on show and returns the first match. A name that isn't
    // there gives {-1, -1}, which `tap` would pass on unchecked, so switch continent before
    // looking for a country elsewhere.
    IndexPath rowOf(const QString& name) const
    {
        for (int section = 0; section < picker->headGroup().size(); ++section) {
            for (int row = 0; row < picker->tableViewNumberOfRowsInSection(nullptr, section); ++row) {
                if (picker->countryAt({section, row}).cn == name)
                    return {section, row};
            }
        }
        return {-1, -1};
    }
    void tap(const QString& name) { picker->tableViewDidSelectRowAtIndexPath(picker->countryTableView, rowOf(name)); }
    bool rowShownSelected(const QString& name) const
    {
        // Scrolling comes first to bring the row into view. A row without a cell counts as not
        // selected, so an expected false would otherwise pass without looking at a mark.
        picker->countryTableView->scrollToRowAtIndexPath(rowOf(name), UITableView::ScrollPositionMiddle, false);
        UITableViewCell* cell = picker->countryTableView->cellForRowAtIndexPath(rowOf(name));
        return cell && cell->isSelected();
    }

    std::shared_ptr<QStringList> countries;
    GoToOtherCountryViewController* picker = nullptr;
};

TEST_F(GoToOtherCountryViewControllerTest, OpensOnThePickupContinentWithHotFirst)
{
    open(kEurope);
    EXPECT_EQ(picker->title(), QStringLiteral("选择前往国家"));
    ASSERT_TRUE(answered());
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, ContinentCountryModel::path());
    // The id given to `setCountryId` before the push travels as the last query parameter.
    EXPECT_TRUE(request.rawQuery.endsWith("&region=10158"));
    EXPECT_EQ(picker->currentContinent(), QStringLiteral("europe"));
    // Tag 3 belongs to Europe and tag 1 to Asia. Both are checked, since lighting one button must
    // also leave the other dark.
    EXPECT_TRUE(picker->continentButtonWithTag(3)->isSelected());
    EXPECT_FALSE(picker->continentButtonWithTag(1)->isSelected());
    EXPECT_EQ(picker->headGroup(), (QStringList{"Hot", "A", "B", "C"}));
    // Section 1 is "A", after "Hot". The lower-case "austria" comes back as the reply spelled it,
    // so the model doesn't alter names.
    EXPECT_EQ(picker->countryAt({1, 0}).en, QStringLiteral("austria"));
    UITableViewCell* cell = picker->countryTableView->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("德国"));
    EXPECT_EQ(cell->detailTextLabel()->text(), QStringLiteral("Germany"));
    QWidget* header = picker->tableViewViewForHeaderInSection(picker->countryTableView, 0);
    EXPECT_EQ(ViewExt::frame(header), QRectF(10, 0, 194, 28));
    // The header was asked for directly rather than by the table, so the test deletes it itself.
    delete header;
    // Each word gets a capital and the remaining letters become small: "hot spots" gives "Hot
    // Spots" and "HOT" gives "Hot".
    EXPECT_EQ(GoToOtherCountryViewController::capitalized(QStringLiteral("hot spots")), QStringLiteral("Hot Spots"));
    EXPECT_EQ(GoToOtherCountryViewController::capitalized(QStringLiteral("HOT")), QStringLiteral("Hot"));

    QTest::mouseClick(picker->continentButtonWithTag(1), Qt::LeftButton);
    // Checked right after the click with no wait, because the first reply already carried Asia's
    // groups.
    EXPECT_EQ(picker->currentContinent(), QStringLiteral("asia"));
    EXPECT_TRUE(picker->continentButtonWithTag(1)->isSelected());
    EXPECT_FALSE(picker->continentButtonWithTag(3)->isSelected());
    EXPECT_EQ(picker->headGroup(), (QStringList{"R"}));
}

TEST_F(GoToOtherCountryViewControllerTest, NoCurrentShowsAsiaAndAnUnknownOneSelectsNoButton)
{
    open(R"({"success":true,"data":{"asia":{"R":[{"cn":"日本","en":"Japan"}]}}})");
    ASSERT_TRUE(answered());
    EXPECT_EQ(picker->currentContinent(), QStringLiteral("asia"));
    EXPECT_TRUE(picker->continentButtonWithTag(1)->isSelected());
    navigation->popViewControllerAnimated(false);

    // The continent named by the reply is shown even though no button stands for it, and its
    // country lacks an "en" name, which must not stop the load.
    open(R"({"success":true,"data":{"current":"mars","mars":{"hot spots":[{"cn":"奥林匹斯"}]}}})");
    ASSERT_TRUE(answered());
    EXPECT_EQ(picker->currentContinent(), QStringLiteral("mars"));
    EXPECT_EQ(picker->headGroup(), (QStringList{"hot spots"}));
    for (int tag = 1; tag <= 6; ++tag)
        EXPECT_FALSE(picker->continentButtonWithTag(tag)->isSelected()) << tag;
}

TEST_F(GoToOtherCountryViewControllerTest, ARefusalOrNoJsonLeavesItEmptyWithoutAMessage)
{
    for (const QByteArray& body :
        {QByteArray(R"({"success":false,"data":{"current":"asia"}})"), QByteArray("<html>502</html>")}) {
        open(body);
        // `answered()` would run into its timeout here, since neither groups nor an alert are
        // expected. The short spin afterwards gives the reply time to be handled before the
        // emptiness is checked.
        ASSERT_TRUE(TestSupport::waitUntil([this] { return server.requestCount() > 0; }));
        TestSupport::spin(100);
        EXPECT_TRUE(picker->headGroup().isEmpty());
        EXPECT_EQ(UIAlertView::topAlert(), nullptr);
        EXPECT_EQ(picker->numberOfSectionsInTableView(nullptr), 0);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(GoToOtherCountryViewControllerTest, AFailedLoadOffersARetry)
{
    // Two requests are dropped and a good reply waits behind them. Load and retry use up the
    // drops, so a third request would fill the list and show itself in the final checks.
    answerOnce(ContinentCountryModel::path(), LoopbackResponse::dropped());
    answerOnce(ContinentCountryModel::path(), LoopbackResponse::dropped());
    answer(ContinentCountryModel::path(), LoopbackResponse::json(kEurope));
    openWithoutAnswer();
    ASSERT_TRUE(answered());
    UIAlertView* retry = UIAlertView::topAlert();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->title(), QStringLiteral("抱歉"));
    EXPECT_EQ(retry->message(), QStringLiteral("加载列表失败了，是否重试？"));
    EXPECT_EQ(retry->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(retry->buttonTitleAtIndex(1), QStringLiteral("重试"));
    TestSupport::savePicture(&window, QStringLiteral("countries-picker-retry"));
    retry->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    // "取消" leaves it empty.
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_TRUE(picker->headGroup().isEmpty());
    // One request for the opening and one for the retry; cancelling must not send another.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(GoToOtherCountryViewControllerTest, ChipsFollowTheChoiceAndShareTheList)
{
    open(kEurope);
    ASSERT_TRUE(answered());
    // Germany and France are in "Hot" and Belgium in "B", yet the list keeps the order of tapping.
    tap(QStringLiteral("德国"));
    tap(QStringLiteral("法国"));
    tap(QStringLiteral("比利时"));
    EXPECT_EQ(*countries, (QStringList{"德国", "法国", "比利时"}));
    EXPECT_EQ(chipNames(), *countries);
    EXPECT_TRUE(rowShownSelected(QStringLiteral("法国")));
    // A copy of the chip list, taken before closing one. Index 2 therefore still means the third
    // chip afterwards, when the screen itself shows two.
    const QList<CountryTagView*> chips = picker->chips();
    EXPECT_EQ(ViewExt::x(chips[0]), 10);
    EXPECT_EQ(ViewExt::y(chips[0]), 15);
    EXPECT_EQ(ViewExt::x(chips[1]), ViewExt::maxX(chips[0]) + 10);
    // The scrollable width ends exactly at the last chip's right edge, with no margin added.
    EXPECT_EQ(picker->selectScrollView->contentSize().width(), ViewExt::maxX(chips[2]));
    TestSupport::savePicture(&window, QStringLiteral("countries-picker-chips"));

    // Closing the middle chip moves the third left and takes the row's mark away.
    const qreal third = ViewExt::x(chips[2]);
    // Measured before the close, while the chip is still in place: its own width plus the 10
    // between neighbours is how far the third chip must move.
    const qreal gap = ViewExt::width(chips[1]) + 10;
    chips[1]->closeBtn->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(*countries, (QStringList{"德国", "比利时"}));
    EXPECT_EQ(ViewExt::x(chips[2]), third - gap);
    EXPECT_FALSE(rowShownSelected(QStringLiteral("法国")));
    EXPECT_EQ(picker->selectScrollView->contentSize().width(), ViewExt::maxX(chips[2]));

    // Select, deselect, select: once in the list, one chip.
    tap(QStringLiteral("奥地利"));
    // The same delegate call both selects and deselects; the screen decides by whether the country
    // is already chosen.
    tap(QStringLiteral("奥地利"));
    EXPECT_FALSE(countries->contains(QStringLiteral("奥地利")));
    tap(QStringLiteral("奥地利"));
    EXPECT_EQ(countries->count(QStringLiteral("奥地利")), 1);
    EXPECT_EQ(chipNames(), *countries);
}

TEST_F(GoToOtherCountryViewControllerTest, OpenedAgainItShowsTheChosenCountries)
{
    open(kEurope, {QStringLiteral("德国"), QStringLiteral("捷克")});
    // Checked before the reply is awaited: the chips are built from the shared list alone and
    // don't need the loaded groups.
    EXPECT_EQ(chipNames(), (QStringList{"德国", "捷克"}));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(rowShownSelected(QStringLiteral("德国")));
    EXPECT_TRUE(rowShownSelected(QStringLiteral("捷克")));
    EXPECT_FALSE(rowShownSelected(QStringLiteral("法国")));

    // Shown again after a screen over it: one chip per country, the row's width unchanged.
    tap(QStringLiteral("法国"));
    // Taken before the screen is covered and uncovered. If appearing again added chips to the
    // existing ones, the names would double and this width would grow.
    const qreal width = picker->selectScrollView->contentSize().width();
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(answered());
    EXPECT_EQ(chipNames(), (QStringList{"德国", "捷克", "法国"}));
    EXPECT_EQ(*countries, chipNames());
    EXPECT_EQ(picker->selectScrollView->contentSize().width(), width);
}

} // namespace
