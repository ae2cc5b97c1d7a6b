/*
 * Checks the filter screen with its catalogue taken either from the archive on disk or, when there
 * is none, from the loopback server. Boxes and the picker change the items of the group on show;
 * going back writes the choices to the archive, and done hands the same catalogue object to
 * whoever opened the screen. A test that wants the archive must write it before opening the
 * screen. The model's clock is pinned, so the archive counts as fresh and its time stamp can be
 * compared exactly.
 */
#include "selfdrive_search/FilterViewController.h"

#include "SearchReplies.h"
#include "SearchScreenFixture.h"
#include "TestSupport.h"

#include "core/ui/IndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterCell.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/FilterItem.h"

#include <gtest/gtest.h>

namespace
{

using namespace SearchReplies;

// Both the archive's stamp and the model's idea of now start here. It is in UTC, so the time zone
// of the machine plays no part.
const QDateTime kWritten(QDate(2030, 5, 1), QTime(12, 0), Qt::UTC);

// Receives the catalogue of done, as the result list does.
class Opener : public QObject
{
public:
    QList<std::shared_ptr<FiltersModel>> received;
};

class FilterViewControllerTest : public SearchScreenFixture
{
protected:
    void SetUp() override
    {
        SearchScreenFixture::SetUp();
        FiltersModel::setNowForTesting(kWritten);
    }
    void TearDown() override
    {
        // The pinned time is static and would otherwise reach into the next test.
        FiltersModel::setNowForTesting(QDateTime());
        SearchScreenFixture::TearDown();
    }

    // A fresh archive with "自动档/AT" on and the body style at "MPV" (index 3), switched off.
    static void archive()
    {
        FiltersModel saved(true, nullptr);
        saved.parseReply(kCatalogue);
        saved.obtainTransMissionData().at(0)->setEnable(true);
        // Only the index is stored and the item stays off. This lets tests tell a remembered
        // choice from one that is switched on.
        saved.obtainCarriageData().at(0)->setIndex(3);
        saved.cacheFile();
    }
    // Target and action are set before the push, so the screen is complete when it appears. The
    // action captures the fixture, so the screen must not outlive it.
    FilterViewController* open()
    {
        auto* screen = new FilterViewController;
        screen->setTarget(&opener);
        screen->setAction([this](const std::shared_ptr<FiltersModel>& filters) { opener.received.append(filters); });
        navigation->pushViewController(screen, false);
        return screen;
    }
    // Rows belong to the group on show: index 0 is the transmission in group 5 but the body style
    // in group 7. Null means that no filter cell stands there.
    static FilterCell* row(FilterViewController* screen, int index)
    {
        return qobject_cast<FilterCell*>(screen->tbContents()->cellForRowAtIndexPath({0, index}));
    }
    static void showGroup(FilterViewController* screen, int group)
    {
        // Goes through the button's event, as a tap would, so the wiring of the button is tested
        // too. Group 5 holds the transmission, 6 the seats and 7 the body style.
        screen->groupButton(group)->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    static QDateTime archivedAt()
    {
        // Reads the stamp from the archive itself and not from a model in memory, so it changes
        // only when the archive has been written.
        return FiltersModel::archiveLocalFile().value(QStringLiteral("Timestamp")).toDateTime();
    }

    Opener opener;
};

// A missing setting counts as switched on. With the setting off, the archive still supplies the
// catalogue, but its choices give way to the defaults: the box is off and the body style is back
// at its first option.
TEST_F(FilterViewControllerTest, TheArchiveIsShownAsStoredUnlessSavedFiltersAreOff)
{
    struct Case {
        QVariant saveFilters; // invalid: absent
        bool asStored;
    };
    for (const Case& c : {Case{QVariant(), true}, Case{true, true}, Case{false, false}}) {
        // The wipe comes first, because it would take a newly written archive with it.
        freshInstall();
        archive();
        if (c.saveFilters.isValid())
            mainStore()->putBOOL(c.saveFilters.toBool(), QStringLiteral("SaveFilters"));
        FilterViewController* screen = open();
        EXPECT_EQ(screen->title(), QStringLiteral("筛选条件"));
        // No request at all shows that the archive alone filled the screen.
        EXPECT_EQ(server.requestCount(kFilters), 0);
        EXPECT_EQ(screen->intGroupIndex(), 5);
        EXPECT_TRUE(screen->groupButton(5)->isSelected());
        EXPECT_FALSE(screen->groupButton(1)->isSelected());
        ASSERT_EQ(screen->tbContents()->numberOfRowsInSection(0), 2);
        EXPECT_EQ(screen->tbContents()->rectForRowAtIndexPath({0, 0}).height(), 45);
        EXPECT_EQ(row(screen, 0)->lblName()->text(), QStringLiteral("自动档/AT"));
        EXPECT_EQ(row(screen, 0)->btCheck()->isSelected(), c.asStored);
        EXPECT_TRUE(row(screen, 0)->btType()->isHidden());
        showGroup(screen, 7);
        EXPECT_EQ(
            row(screen, 0)->btType()->currentTitle(), c.asStored ? QStringLiteral("MPV") : QStringLiteral("两厢"));
        navigation->popToRootViewControllerAnimated(false);
        // Deletion is only queued by the pop; running it now makes sure that the old screen is
        // gone before the next case starts over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FilterViewControllerTest, ThePickerOffersTheOptionsOfARowAndConfirmSwitchesItOn)
{
    archive();
    FilterViewController* screen = open();
    showGroup(screen, 7);
    FilterCell* body = row(screen, 0);
    ASSERT_NE(body, nullptr);
    // The picker's container rests just below the visible area, its top at the height of the view,
    // and is raised by exactly its own height.
    const qreal down = ViewExt::y(screen->vContainer());
    EXPECT_EQ(down, screen->view()->height());

    body->btType()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(screen->showingPicker());
    EXPECT_EQ(screen->currentCell(), body);
    EXPECT_EQ(screen->pickerTitleLbl()->text(), QStringLiteral("车型"));
    EXPECT_EQ(ViewExt::y(screen->vContainer()), down - ViewExt::height(screen->vContainer()));
    EXPECT_EQ(screen->pickerView()->numberOfRowsInComponent(0), 5);
    // The picker opens at the index in the item, although the item is off.
    EXPECT_EQ(screen->pickerView()->selectedRowInComponent(0), 3);
    auto* label = qobject_cast<UILabel*>(screen->pickerView()->viewForRowForComponent(3, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("MPV"));
    TestSupport::savePicture(&window, QStringLiteral("filter_screen_picker_up"));

    // Cancel changes nothing.
    screen->pickerView()->selectRow(0, 0, false);
    screen->actionHideValues();
    EXPECT_FALSE(screen->showingPicker());
    EXPECT_EQ(ViewExt::y(screen->vContainer()), down);
    EXPECT_EQ(body->item()->index(), 3);
    EXPECT_FALSE(body->item()->enable());

    // Confirming row 0 sets it and switches the item on.
    body->actionSelectValue();
    screen->pickerView()->selectRow(0, 0, false);
    screen->actionValueSet();
    EXPECT_EQ(body->item()->index(), 0);
    EXPECT_TRUE(body->item()->enable());
    EXPECT_TRUE(body->btCheck()->isSelected());
    EXPECT_EQ(body->btType()->currentTitle(), QStringLiteral("两厢"));

    // Anything but a row is no row.
    screen->cellOnClicked(screen);
    // The argument is the screen itself, which is not a cell, so the picker has to stay down.
    EXPECT_FALSE(screen->showingPicker());
}

TEST_F(FilterViewControllerTest, ABoxTogglesOnlyItsOwnItem)
{
    archive();
    FilterViewController* screen = open();
    showGroup(screen, 6);
    ASSERT_EQ(screen->tbContents()->numberOfRowsInSection(0), 3);
    FilterCell* seven = row(screen, 1);
    seven->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The list shares its items with the screen's model, so later changes, the reset included, can
    // be read from it without asking the model again.
    const FiltersModel::FilterList seats = screen->model()->obtainSeatsData();
    EXPECT_EQ(QList<bool>({seats.at(0)->enable(), seats.at(1)->enable(), seats.at(2)->enable()}),
        QList<bool>({false, true, false}));
    seven->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_FALSE(seats.at(1)->enable());

    // Reset brings every item back to its default.
    seven->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    showGroup(screen, 5);
    // Reset runs while group 5 is on show, yet it also has to clear the seats in group 6. The
    // transmission, on in the archive, goes off too: reset means the defaults, not the stored
    // state.
    screen->actionFilterReset();
    EXPECT_FALSE(seats.at(1)->enable());
    EXPECT_FALSE(row(screen, 0)->btCheck()->isSelected());
}

TEST_F(FilterViewControllerTest, BackWritesTheChoicesAndDoneHandsThemOver)
{
    archive();
    FilterViewController* screen = open();
    showGroup(screen, 6);
    row(screen, 1)->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Ten minutes are added so that the stamp tells the write on leaving from the one made by
    // archive().
    FiltersModel::setNowForTesting(kWritten.addSecs(600));
    navigation->popViewControllerAnimated(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opener.received.isEmpty());
    EXPECT_EQ(archivedAt(), kWritten.addSecs(600));
    // A second model has none of the screen's state, so the choice it finds must come from the
    // archive.
    FiltersModel reread;
    ASSERT_TRUE(reread.loadDataFormArchiver());
    EXPECT_TRUE(reread.obtainSeatsData().at(1)->enable());

    screen = open();
    // The extra reference keeps the catalogue alive after the screen has closed, so comparing the
    // two pointers is meaningful: the very same object is handed over, not a copy.
    const std::shared_ptr<FiltersModel> held = screen->model();
    screen->actionFilterDone();
    ASSERT_EQ(opener.received.size(), 1);
    EXPECT_EQ(opener.received.first(), held);
    EXPECT_NE(top<FilterViewController>(), screen);
}

TEST_F(FilterViewControllerTest, AFailedLoadOffersARetryAndCancelLeavesAnEmptyScreenTheListSurvives)
{
    // The two answers are used up in order: the first load is dropped, and the retry gets a
    // refusal.
    answerOnce(kFilters, LoopbackResponse::dropped());
    answerOnce(kFilters, LoopbackResponse::json(R"({"success":false})"));
    answer(kList, firstPage(1, 2));
    // A real list screen opens the filters here, because the point is how it copes with a
    // catalogue that never loaded.
    auto* list = new SearchListViewController;
    list->setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    list->setReturnCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    list->setRentDate(QStringLiteral("2030-05-06"));
    list->setReturnDate(QStringLiteral("2030-05-08"));
    list->setRentTime(QStringLiteral("10:00"));
    list->setReturnTime(QStringLiteral("18:00"));
    navigation->pushViewController(list, false);
    list->go2FilterView();
    auto* screen = top<FilterViewController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("加载可用筛选信息..."));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(alert()->title(), QStringLiteral("抱歉"));
    EXPECT_EQ(alertMessage(), QStringLiteral("加载数据失败了，是否重试？"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    alert()->tapButtonAtIndex(1);
    // Both conditions are needed: the count shows that the retry was sent, and the alert that it
    // has failed as well.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kFilters) == 2 && alert() != nullptr; }));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(screen->tbContents()->numberOfRowsInSection(0), 0);

    // Done is used with no rows at all; the list must accept the empty catalogue and still load
    // its two cars.
    screen->actionFilterDone();
    EXPECT_EQ(top<SearchListViewController>(), list);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->listStatue() == 2; }));
    EXPECT_EQ(list->allSelfDriveCar().size(), 2);
}

} // namespace
