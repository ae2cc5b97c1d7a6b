/*
 * Drives the chauffeur filter screen against a loopback server and checks what it shows, what it
 * hands to its opener and what it leaves on disk. The fixture pins the archive clock, clears the
 * kept sets and preferences around each test, and pushes the screen onto a navigation stack with a
 * selector that collects the set passed on by done. Tests then tap group buttons, rows and the
 * picker, and read the results back through the table cells, the screen's model or a second model
 * loaded from the archive file. A screen is destroyed only after it has been popped and the
 * deferred deletes have been flushed, so checks on the kept file come after both steps.
 */
#include "chauffeur/DaijiaFilterViewController.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "core/storage/SharedPreference.h"
#include "core/ui/IndicatorView.h"
#include "platform/base/AppPaths.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterCell.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString kFilters = QStringLiteral("/Interface/Filters.php");
// The reply carries an empty list, so the rows the tests expect do not come from it: brand rows
// come from kBrands and the other groups' rows from the model itself.
const QByteArray kYes = R"({"success":true,"data":{"cl":[]}})";
const QDateTime kNow(QDate(2030, 5, 1), QTime(12, 0), Qt::UTC);
// QMap iterates in key order, so "1" comes before "9" and the brand rows are expected as 大众, then
// 奥迪.
const QMap<QString, QString> kBrands{{"1", "大众"}, {"9", "奥迪"}};
// The order matters: the test of the exits pairs each position with a file name and picks the way
// out from the index.
const QStringList kDaijiaFilterViewControllerTypes = {"4", "6", "7", "8"};

// Receives the set of done, as the quote list does.
class Opener : public QObject
{
public:
    // Shared pointers keep a received set alive after the screen that produced it is gone, so a
    // test can still inspect it then.
    QList<std::shared_ptr<DaijiaFiltersModel>> received;
};

class DaijiaFilterViewControllerTest : public ScreenServerTest
{
protected:
    DaijiaFilterViewControllerTest()
        : ScreenServerTest({"host.interface"}, {})
    {
    }
    void SetUp() override
    {
        // Runs before the base set-up, so files left by an interrupted run are gone before any
        // screen or preference object can read them.
        forget();
        ScreenServerTest::SetUp();
        FilterArchive::setNowForTesting(kNow);
    }
    void TearDown() override
    {
        ScreenServerTest::TearDown();
        // The indicator is shared by the whole process, so a test that ends in mid-load would
        // otherwise leave it running for the next one.
        IndicatorView::stopShared();
        FilterArchive::setNowForTesting(QDateTime());
        // Comes last so that files written while the base class tears down are removed too.
        forget();
    }
    // Also called inside a test to start a loop pass from nothing. A missing file is no problem,
    // because QFile::remove just returns false. The registry is reset as well as the file, so that
    // values already loaded into memory do not outlive it.
    static void forget()
    {
        for (const QString& type : kDaijiaFilterViewControllerTypes)
            QFile::remove(archivePath(type));
        QFile::remove(AppPaths::documentsFile(QStringLiteral("pref_movanta.plist")));
        SharedPreference::resetRegistryForTesting();
    }
    static QString archivePath(const QString& type)
    {
        return AppPaths::documentsFile(DaijiaFiltersModel::archiveFileName(type));
    }
    // A fresh kept set of the type: "7座" on and the body type at "MPV" (index 3), switched off.
    static void keep(const QString& type)
    {
        DaijiaFiltersModel saved;
        saved.setIsDaiJia(type);
        saved.setBrandsDic(kBrands);
        // ASSERT_EQ returns from this helper only, not from the calling test. After a failure here
        // no file is written, and the test goes on without a kept set.
        ASSERT_EQ(saved.parseReply(kYes), 0);
        saved.obtainSeatsData().at(1)->setEnable(true);
        saved.obtainCarriageData().at(0)->setIndex(3);
        saved.cacheFile();
    }
    // The kept set of the type as the list reads it; nothing without a file.
    static std::unique_ptr<DaijiaFiltersModel> kept(const QString& type)
    {
        auto read = std::make_unique<DaijiaFiltersModel>();
        read->setIsDaiJia(type);
        read->setIsFiltersBrand(true);
        // Callers get null when there is no file to load, so they assert the result before
        // dereferencing it.
        if (!read->archiveLocalFile())
            return nullptr;
        read->loadDataFormArchiver();
        return read;
    }
    // All inputs are set before the push, because the push itself starts the load: the overlay is
    // already running when this returns. The returned pointer is good only until the screen is
    // popped and deferred deletes are processed.
    DaijiaFilterViewController* open(const QString& type = QStringLiteral("6"), bool readKept = true)
    {
        auto* screen = new DaijiaFilterViewController;
        screen->setIsDaiJia(type);
        screen->setBrandsDic(kBrands);
        screen->setIsFiltersBrand(readKept);
        screen->setTarget(&opener);
        screen->setSelector(
            [this](const std::shared_ptr<DaijiaFiltersModel>& filters) { opener.received.append(filters); });
        navigation->pushViewController(screen, false);
        return screen;
    }
    // Opened on a set the service builds.
    DaijiaFilterViewController* openLoaded(const QString& type = QStringLiteral("6"))
    {
        // The answer has to be registered before open, which sends the request straight away.
        answer(kFilters, LoopbackResponse::json(kYes));
        DaijiaFilterViewController* screen = open(type, false);
        // The screen opens on a group that has rows once loaded, so a non-zero row count marks the
        // end of the load. EXPECT is used because the ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return screen->tbContents()->numberOfRowsInSection(0) > 0; }));
        return screen;
    }
    static FilterCell* row(DaijiaFilterViewController* screen, int index)
    {
        return qobject_cast<FilterCell*>(screen->tbContents()->cellForRowAtIndexPath({0, index}));
    }
    static QStringList rowTitles(DaijiaFilterViewController* screen)
    {
        QStringList titles;
        for (int i = 0; i < screen->tbContents()->numberOfRowsInSection(0); ++i)
            titles << row(screen, i)->lblName()->text();
        return titles;
    }
    void leave()
    {
        navigation->popToRootViewControllerAnimated(false);
        // Qt runs deleteLater only when its event is delivered, which would normally wait for the
        // event loop. Sending the events by hand destroys the popped screen before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Opener opener;
};

TEST_F(DaijiaFilterViewControllerTest, OpensOnTransmissionAndEachGroupButtonShowsItsRows)
{
    DaijiaFilterViewController* screen = openLoaded();
    EXPECT_EQ(screen->title(), QStringLiteral("筛选条件"));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(screen->intGroupIndex(), 5);
    EXPECT_EQ(screen->tbContents()->rectForRowAtIndexPath({0, 0}).height(), 45);
    TestSupport::savePicture(&window, QStringLiteral("daijia_filter_screen"));

    struct Case {
        UIButton* button;
        int group;
        QStringList rows;
    };
    // Transmission is the group shown at opening, so its button comes last: by then another group
    // is showing and the tap has to bring 5 back.
    const Case cases[] = {
        {screen->btSeats(), 6, {"5座", "7座", "其他"}},
        {screen->btCarriage(), 7, {"车型"}},
        {screen->btCarGrade(), 8, {"档次"}},
        {screen->btBrand(), 9, {"大众", "奥迪"}},
        {screen->btPrice(), 10, {"100-300", "300-500", "500-800", "800以上"}},
        {screen->btTransmission(), 5, {"自动档/AT", "手动挡/MT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(ViewExt::tag(c.button), c.group);
        c.button->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(screen->intGroupIndex(), c.group);
        EXPECT_EQ(rowTitles(screen), c.rows);
        // Walks all six tags, so a button left selected from the previous case fails as surely as
        // one that was not selected.
        for (int group = 5; group <= 10; ++group)
            EXPECT_EQ(screen->groupButton(group)->isSelected(), group == c.group);
    }
}

TEST_F(DaijiaFilterViewControllerTest, TheKeptSetIsShownAsStoredUnlessSavedFiltersAreOff)
{
    struct Case {
        QVariant saveFilters; // invalid: absent
        bool asStored;
    };
    // An absent preference has to behave like true. Only an explicit false drops the stored
    // choices, which puts "7座" off and the body type back to its first option, 两厢.
    for (const Case& c : {Case{QVariant(), true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.saveFilters.toString().toStdString());
        // Each pass writes the kept file again on leaving and may store the preference, so both
        // are cleared before the next case.
        forget();
        keep(QStringLiteral("7"));
        if (c.saveFilters.isValid())
            SharedPreference::mainSharedPreference()->putBOOL(c.saveFilters.toBool(), QStringLiteral("SaveFilters"));
        DaijiaFilterViewController* screen = open(QStringLiteral("7"));
        // A fresh kept set answers at once: no request, no overlay left.
        EXPECT_EQ(server.requestCount(kFilters), 0);
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        screen->btSeats()->sendActionsForControlEvents(UIControl::TouchUpInside);
        // Stops here if the rows are missing, since row() would give null for index 1 and the next
        // line dereferences it.
        ASSERT_EQ(screen->tbContents()->numberOfRowsInSection(0), 3);
        EXPECT_EQ(row(screen, 1)->btCheck()->isSelected(), c.asStored);
        screen->btCarriage()->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(
            row(screen, 0)->btType()->currentTitle(), c.asStored ? QStringLiteral("MPV") : QStringLiteral("两厢"));
        leave();
        // Leaving writes the set as shown, so the list applies what the screen showed.
        ASSERT_NE(kept(QStringLiteral("7")), nullptr);
        // In the false case the file held "7座" switched on before the screen opened, so reading it
        // as off shows that leaving overwrote the file.
        EXPECT_EQ(kept(QStringLiteral("7"))->obtainSeatsData().at(1)->enable(), c.asStored);
    }
}

TEST_F(DaijiaFilterViewControllerTest, ThePickerOffersARowsOptionsAndConfirmSwitchesItOn)
{
    DaijiaFilterViewController* screen = openLoaded();
    // The tall screen's frames: the bar flush with the page's bottom, the panel 130 below it.
    const qreal bottom = screen->view()->height();
    EXPECT_EQ(ViewExt::frame(screen->vSuerView()), QRectF(0, bottom - 56, 320, 56));
    EXPECT_EQ(ViewExt::frame(screen->vContainer()), QRectF(0, bottom + 130, 320, 348));
    screen->btCarriage()->sendActionsForControlEvents(UIControl::TouchUpInside);
    FilterCell* body = row(screen, 0);
    FilterItem* item = body->item();
    item->setIndex(2);
    // The index was changed on the item directly, so the cell is told to redraw from it.
    body->updateView();

    body->btType()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(screen->isShowingPicker());
    EXPECT_EQ(screen->currentCell(), body);
    EXPECT_EQ(screen->pickerTitleLbl()->text(), QStringLiteral("车型"));
    // The panel rises by its own height: its top goes from bottom + 130 to bottom - 218, and its
    // lowest 130 stay below the page's edge.
    EXPECT_EQ(ViewExt::y(screen->vContainer()), bottom + 130 - 348);
    EXPECT_EQ(screen->pickerView()->numberOfRowsInComponent(0), 7);
    EXPECT_EQ(screen->pickerView()->selectedRowInComponent(0), 2);
    auto* label = qobject_cast<UILabel*>(screen->pickerView()->viewForRowForComponent(3, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("MPV"));
    EXPECT_EQ(label->font(), UIFont::boldSystemFontOfSize(16));
    EXPECT_EQ(label->textAlignment(), UITextAlignmentCenter);
    TestSupport::savePicture(&window, QStringLiteral("daijia_filter_screen_picker_up"));

    // Another row's option button while the panel is up retargets it where it is.
    screen->btCarGrade()->sendActionsForControlEvents(UIControl::TouchUpInside);
    FilterCell* grade = row(screen, 0);
    grade->btType()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(screen->currentCell(), grade);
    EXPECT_EQ(screen->pickerTitleLbl()->text(), QStringLiteral("档次"));
    EXPECT_EQ(ViewExt::y(screen->vContainer()), bottom + 130 - 348);
    EXPECT_EQ(screen->pickerView()->numberOfRowsInComponent(0), 5);

    // Cancel changes nothing.
    screen->pickerView()->selectRow(3, 0, false);
    screen->actionHideValues();
    EXPECT_FALSE(screen->isShowingPicker());
    EXPECT_EQ(ViewExt::y(screen->vContainer()), bottom + 130);
    EXPECT_EQ(grade->item()->index(), 0);
    EXPECT_FALSE(grade->item()->enable());

    // Confirming sets the option and switches the row on, the same option as before too.
    for (int option : {3, 3}) {
        grade->btType()->sendActionsForControlEvents(UIControl::TouchUpInside);
        screen->pickerView()->selectRow(option, 0, false);
        // Switched off while the picker is up, so that confirming has to switch it on. In the
        // second pass the index is already 3, which shows that switching on does not depend on the
        // option changing.
        grade->setEnable(false);
        screen->actionValueSet();
        EXPECT_FALSE(screen->isShowingPicker());
        EXPECT_EQ(grade->item()->index(), option);
        EXPECT_TRUE(grade->item()->enable());
        EXPECT_TRUE(grade->btCheck()->isSelected());
        EXPECT_EQ(grade->btType()->currentTitle(), QStringLiteral("豪华"));
    }
    EXPECT_EQ(screen->model()->obtainGradeParametersStr(), QStringLiteral("3"));

    // Reset brings every row back to its default.
    screen->actionFilterReset();
    // Fetches the row again instead of using grade, so the check holds even if the reset rebuilt
    // the cells.
    EXPECT_FALSE(row(screen, 0)->btCheck()->isSelected());
    EXPECT_EQ(row(screen, 0)->btType()->currentTitle(), QStringLiteral("入门"));
    EXPECT_EQ(screen->model()->obtainGradeParametersStr(), QString());
}

TEST_F(DaijiaFilterViewControllerTest, DoneHandsTheSetOverAndEveryExitKeepsItForItsType)
{
    // Matched by position with kDaijiaFilterViewControllerTypes: "4" goes with the first name and
    // "8" with the last.
    const QStringList files
        = {"Dailyfilters_.plist", "Airportfilters_.plist", "UnAirportfilters_.plist", "Weddingfilters_.plist"};
    for (int i = 0; i < kDaijiaFilterViewControllerTypes.size(); ++i) {
        const QString type = kDaijiaFilterViewControllerTypes.at(i);
        SCOPED_TRACE(type.toStdString());
        ASSERT_EQ(DaijiaFiltersModel::archiveFileName(type), files.at(i));
        // Types "4" and "7" leave through done, "6" and "8" by going back, so both exits are
        // covered twice.
        const bool done = i % 2 == 0;
        DaijiaFilterViewController* screen = openLoaded(type);
        // Holding the set allows a check after the screen is gone that done passed on this very
        // object and not a copy.
        const std::shared_ptr<DaijiaFiltersModel> held = screen->model();
        screen->btPrice()->sendActionsForControlEvents(UIControl::TouchUpInside);
        row(screen, 2)->btCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
        // Each type leaves at its own second, from 12:10:00 to 12:10:03, while loading happened at
        // 12:00. The stored timestamp therefore shows that the file was written on leaving.
        const QDateTime leftAt = kNow.addSecs(600 + i);
        FilterArchive::setNowForTesting(leftAt);
        // The opener collects across all passes, so the checks compare against the count before
        // this exit.
        const int received = static_cast<int>(opener.received.size());
        if (done) {
            screen->actionFilterDone();
            ASSERT_EQ(opener.received.size(), received + 1);
            EXPECT_EQ(opener.received.last(), held);
            EXPECT_EQ(opener.received.last()->obtainPricesParametersStr(), QStringLiteral("500-800"));
            EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().first());
        } else {
            navigation->popViewControllerAnimated(false);
            EXPECT_EQ(opener.received.size(), received);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FilterArchive::setNowForTesting(kNow);
        // Files pile up as the loop goes on: after the second pass those of "4" and "6" exist and
        // those of "7" and "8" do not. A screen writing under another type's name would fail here.
        for (const QString& other : kDaijiaFilterViewControllerTypes)
            EXPECT_EQ(QFile::exists(archivePath(other)), kDaijiaFilterViewControllerTypes.indexOf(other) <= i)
                << other.toStdString();
        const auto stored = kept(type);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->timestamp(), leftAt);
        EXPECT_EQ(stored->obtainPricesParametersStr(), QStringLiteral("500-800"));
    }
}

TEST_F(DaijiaFilterViewControllerTest, AFailedLoadOffersARetryAndCancelLeavesAnEmptyScreenThatKeepsNothing)
{
    // Two kinds of failure are queued, a dropped connection and then a reply that reports no
    // success. Both have to end in the same alert.
    answerOnce(kFilters, LoopbackResponse::dropped());
    answerOnce(kFilters, LoopbackResponse::json(R"({"success":false})"));
    DaijiaFilterViewController* screen = open(QStringLiteral("8"));
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("加载可用筛选信息..."));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(alert()->title(), QStringLiteral("抱歉"));
    EXPECT_EQ(alertMessage(), QStringLiteral("加载数据失败了，是否重试？"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("重试"));
    TestSupport::savePicture(&window, QStringLiteral("daijia_filter_screen_failure_alert"));
    alert()->tapButtonAtIndex(1);
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    // Waiting for the second request as well ties the alert to the retry and not to the first
    // failure.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kFilters) == 2 && alert() != nullptr; }));
    alert()->tapButtonAtIndex(0);
    EXPECT_EQ(server.requestCount(kFilters), 2);
    EXPECT_EQ(screen->tbContents()->numberOfRowsInSection(0), 0);
    screen->btSeats()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(screen->tbContents()->numberOfRowsInSection(0), 0);

    // An empty set hands over nothing to keep: no file is written.
    screen->actionFilterDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(opener.received.size(), 1);
    // Done still calls the opener after a failed load, so a receiver has to cope with a set that
    // has no data.
    EXPECT_TRUE(opener.received.first()->data().isEmpty());
    EXPECT_FALSE(QFile::exists(archivePath(QStringLiteral("8"))));
}

TEST_F(DaijiaFilterViewControllerTest, LeavingWhileLoadingStopsTheOverlayAndALateAnswerReachesNothing)
{
    LoopbackResponse late = LoopbackResponse::json(kYes);
    // Long enough for the screen to be left first: the answer is held for 300 ms, and the 500 ms
    // wait below outlasts it.
    late.delayMs = 300;
    answer(kFilters, late);
    open(QStringLiteral("4"));
    ASSERT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    // Makes sure the request has reached the server before leaving, so that an answer really is
    // outstanding when the screen goes away.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kFilters) == 1; }));
    leave();
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    QTest::qWait(500);
    EXPECT_EQ(alert(), nullptr);
    // The set was never filled, so leaving has nothing to keep, and the late answer must not
    // create the file either.
    EXPECT_FALSE(QFile::exists(archivePath(QStringLiteral("4"))));
}

} // namespace
