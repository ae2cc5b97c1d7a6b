#include "BookingRoadTest.h"
#include "MachineZone.h"

#include "core/booking/RentalInfoView.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "platform/system/BeijingTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/models/SelfDriveInfo.h"

#include <gtest/gtest.h>

namespace
{
// The app on a machine in New York, whose clocks skip 02:00 to 03:00 on 14 March 2027: a
// pick-up at 02:30 Beijing time that day is searched and shown as the user chose it.
class BeijingTimeEndToEndTest : public BookingRoadTest
{
protected:
    void SetUp() override
    {
        BookingRoadTest::SetUp();
        standin.config().setToday(QDate(2027, 3, 7));
        // A week ahead, the inquiry's first pick-up day is 14 March.
        PinnedClock::moveTo(BeijingTime::at(QDate(2027, 3, 7), QTime(12, 0)));
    }

    // A member of the derived class, so it is built after the base's home window but before SetUp
    // runs.
    MachineZone machine{"America/New_York"};
};

TEST_F(BeijingTimeEndToEndTest, APickUpTheMachinesClockSkipsShowsOnTheQuotesDetail)
{
    SearchListViewController* list
        = EndToEndSteps::searchFromHome(app.home, navigation, kWaitMs, [](InquireIViewController* inquiry) {
              inquiry->go2SelectRentTime();
              TimeActionSheetPicker* times = inquiry->timeActionSheetPicker();
              times->setSelectedTime(QStringLiteral("02:30"));
              times->itemClicked(
                  qobject_cast<UIButton*>(ViewExt::viewWithTag(times->toolbar(), ActionSheetPicker::kDoneTag)));
          });
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->allSelfDriveCar().isEmpty());
    const QList<QUrlQuery> searches = EndToEndSteps::logged(standin, QStringLiteral("/Interface/SelfDriveList.php"));
    ASSERT_FALSE(searches.isEmpty());
    // The text carries no zone. Read as New York time, 02:30 would fall in the skipped hour and
    // could come out as 03:30.
    EXPECT_EQ(searches.first().queryItemValue(QStringLiteral("rt"), QUrl::FullyDecoded),
        QStringLiteral("2027-03-14 02:30:00"));
    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    OrderDetailController* detail = EndToEndSteps::openDetail(navigation, quotes, 0, kWaitMs);
    ASSERT_NE(detail, nullptr);
    auto* rental = detail->view()->findChild<RentalInfoView*>();
    ASSERT_NE(rental, nullptr);
    EXPECT_EQ(rental->lblRentTime()->text(), QStringLiteral("02:30"));
    EXPECT_EQ(rental->lblReturnTime()->text(), QStringLiteral("02:30"));
    TestSupport::savePicture(detail->view(), QStringLiteral("BeijingTime-QuoteDetail-NewYorkMachine"));
}
} // namespace
