/*
 * Checks the overseas rental inquiry form: its first-start defaults, the one-way switch, the
 * restoring of a stored search, the links between places, days and times, and the checks before a
 * search. Tests push the form with the clock pinned, feed it through the callbacks that the
 * region, calendar and time pickers use, and read back labels, selected values, the pushed screen
 * or the preference file. Choices are written to that file as they are made and read when the form
 * opens, so stored values and the clock must be in place before `open()`. Loops that open several
 * forms start each round with a fresh install and pop back to the root.
 */
#include "overseas/InquireOViewController.h"

#include "OverseasScreenFixture.h"
#include "PinnedClock.h"
#include "TestSupport.h"

#include "core/ui/CheckboxView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/CountryViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListWViewController.h"
#include "places/CalendarViewController.h"
#include "places/models/RegionType.h"
#include "platform/base/PlistCodec.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{

const QTimeZone kBeijing(QByteArrayLiteral("Asia/Shanghai"));
// The process runs on New York time, twelve hours behind Beijing in September.
const QByteArray kDeviceZone = QByteArrayLiteral("America/New_York");

// Builds a moment in 2025 on Beijing's clock, whatever zone the process runs in. `beijing(9, 21,
// 1)` is 17:00 UTC on 20 September.
QDateTime beijing(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), kBeijing);
}

const Region kUsa(QStringLiteral("10158"), QStringLiteral("美国"));
// Shares the id "102" with San Francisco below: ids are distinct within one kind of place, not
// across countries and cities.
const Region kCanada(QStringLiteral("102"), QStringLiteral("加拿大"));

// Adds the English name that the plain constructor leaves out. Points are shown and stored by it,
// so a point built without it would have nothing to show.
Region place(const QString& id, const QString& name, const QString& nameEn)
{
    Region region(id, name);
    region.setNameEn(nameEn);
    return region;
}

const Region kLosAngeles = place(QStringLiteral("101"), QStringLiteral("洛杉矶"), QStringLiteral("Los Angeles"));
const Region kSanFrancisco = place(QStringLiteral("102"), QStringLiteral("旧金山"), QStringLiteral("San Francisco"));
// Chinese and English names differ on purpose, so the label checks show which of the two the form
// uses.
const Region kLax
    = place(QStringLiteral("1011"), QStringLiteral("洛杉矶机场"), QStringLiteral("Los Angeles Airport (LAX)"));
const Region kSfo
    = place(QStringLiteral("1021"), QStringLiteral("旧金山机场"), QStringLiteral("San Francisco Airport (SFO)"));

class InquireOViewControllerTest : public OverseasScreenFixture
{
protected:
    // Beijing has passed midnight of the 21st; New York is still on the 20th, at 13:00.
    PinnedClock pin{beijing(9, 21, 1), kDeviceZone};

    // No waiting is needed: tests read the form right after the push. Stored values must be
    // written beforehand, as the form takes them up while opening.
    InquireOViewController* open()
    {
        auto* screen = new InquireOViewController;
        navigation->pushViewController(screen, false);
        return screen;
    }
    // A search as an earlier visit stored it: Los Angeles airport, one-way to San Francisco.
    static void store(
        const QString& rentDate, const QString& rentTime, bool isOff = true, const QString& returnPoint = kSfo.nameEn())
    {
        // Writes the keys the form reads at opening. The return point has a name but no id key,
        // just as the form itself stores it, and the return stays on 2025-10-09 at 16:30 whatever
        // pick-up day is passed. The commit comes before the registry reset, so the values are
        // written before the store is let go.
        SharedPreference* main = mainStore();
        const QList<std::pair<QString, QString>> values{{"国际租车-取车国家ID", "10158"},
            {"国际租车-取车国家名", "美国"}, {"国际租车-取车城市ID", "101"}, {"国际租车-取车城市名", "洛杉矶"},
            {"国际租车-取车点ID", "1011"}, {"国际租车-取车点名", kLax.nameEn()}, {"国际租车-还车国家ID", "10158"},
            {"国际租车-还车国家名", "美国"}, {"国际租车-还车城市ID", "102"}, {"国际租车-还车城市名", "旧金山"},
            {"国际租车-还车点名", returnPoint}, {"国际租车-取车日期", rentDate}, {"国际租车-还车日期", "2025-10-09"},
            {"国际租车-取车时间", rentTime}, {"国际租车-还车时间", "16:30"}};
        for (const auto& [key, value] : values)
            main->putString(value, key);
        main->putBOOL(isOff, QStringLiteral("isoff"));
        main->commit();
        SharedPreference::resetRegistryForTesting();
    }
    static QString places(const InquireOViewController* screen)
    {
        // Pick-up country, city and point, then the same three for the return, joined with "|".
        // One string comparison thus covers all six rows.
        QStringList texts;
        for (UILabel* label : {screen->rentCountryLabel(), screen->rentCityLabel(), screen->rentPiontLabel(),
                 screen->returnCountryLabel(), screen->returnCityLabel(), screen->returnPiontLabel()})
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    static QString days(const InquireOViewController* screen)
    {
        // Days come from the selected date objects and times from the labels, giving for example
        // "2025-10-20 10:00 | 2025-10-25 10:00".
        return QStringLiteral("%1 %2 | %3 %4")
            .arg(screen->selectedRentDate()->dateString(), screen->rentTimeLabel()->text(),
                screen->selectedReturnDate()->dateString(), screen->returnTimeLabel()->text());
    }
    // The time picker's done, as a finger on "完成" would give it.
    static void pickTime(InquireOViewController* screen, bool rent, const QString& time)
    {
        // Pick-up and return share one time picker. Opening it through the matching row tells the
        // form which time the following `actionSheetDone` is for, so the row must be called first.
        if (rent)
            screen->go2SelectRentTime();
        else
            screen->go2SelectReturnTime();
        screen->timeActionSheetPicker()->setSelectedTime(time);
        screen->actionSheetDone(screen->timeActionSheetPicker());
        screen->timeActionSheetPicker()->dismissWithClickedButtonIndex(0, false);
    }
    // What the store's file holds now.
    static QVariantMap storedFile()
    {
        // Reads the file rather than the store object, so a value found here has really been
        // written out and not just set in memory.
        return PlistCodec::dictionaryFromFile(AppPaths::documentsFile(QStringLiteral("pref_movanta.plist")));
    }
    static void chooseEveryPlace(InquireOViewController* screen)
    {
        // Country, then city, then point: choosing a country clears the city and point below it,
        // so another order would lose choices.
        screen->didSelectedRegion(kUsa, RegionTypePickupCountry);
        screen->didSelectedRegion(kLosAngeles, RegionTypePickupCity);
        screen->didSelectedRegion(kLax, RegionTypePickupPoint);
    }
};

TEST_F(InquireOViewControllerTest, FirstStartOffersTheUnitedStatesAMonthAheadAtTen)
{
    InquireOViewController* screen = open();
    EXPECT_EQ(screen->title(), QStringLiteral("国际租车"));
    // The return country already equals the pick-up country and so reads "同取车国家", while cities and
    // points still show their prompts.
    EXPECT_EQ(places(screen), QStringLiteral("美国|选择取车城市|选择取车地点|同取车国家|选择还车城市|选择还车地点"));
    EXPECT_EQ(screen->selectedRentCountry()->regionId(), QStringLiteral("10158"));
    EXPECT_EQ(screen->selectedReturnCountry()->regionId(), QStringLiteral("10158"));
    // Thirty days after New York's 20 September, the return five days later.
    EXPECT_EQ(days(screen), QStringLiteral("2025-10-20 10:00 | 2025-10-25 10:00"));
    // The default day is counted from the device's date: 20 September plus 30 days is 20 October,
    // a Monday. Counting from Beijing's date would give the 21st.
    EXPECT_EQ(screen->rentDayLabel()->text(), QStringLiteral("20"));
    EXPECT_EQ(screen->rentMonthLabel()->text(), QStringLiteral("10月"));
    EXPECT_EQ(screen->rentWeekLabel()->text(), QStringLiteral("周一"));
    EXPECT_FALSE(screen->isOff());
    EXPECT_FALSE(screen->isOffsiteCBox()->isSelected());
    // The picker itself must stand at the default time too, not just the two labels.
    EXPECT_EQ(screen->timeActionSheetPicker()->obtainTimeString(), QStringLiteral("10:00"));
    TestSupport::savePicture(&window, QStringLiteral("inquiry-first-start"));
}

TEST_F(InquireOViewControllerTest, TheSwitchLaysTheFormOutWithOrWithoutTheReturnRows)
{
    InquireOViewController* screen = open();
    CheckboxView* box = screen->isOffsiteCBox();
    EXPECT_EQ(box->label()->text(), QStringLiteral("我要异地还车"));
    // Compared as images because the check is about the pixels shown, not about which pixmap
    // object holds them.
    EXPECT_EQ(box->button()->backgroundImageForState(UIControlStateNormal).toImage(),
        ImageLibrary::imageNamed(QStringLiteral("switch_off.png")).toImage());
    EXPECT_EQ(box->button()->backgroundImageForState(UIControlStateSelected).toImage(),
        ImageLibrary::imageNamed(QStringLiteral("switch_on.png")).toImage());
    // What is expected of the form in one switch position. `rowsAlpha` is the opacity of the
    // return rows, which are faded rather than removed.
    struct Layout {
        QRectF returnBlock;
        QRectF timeBlock;
        QRectF prompt;
        QRectF search;
        QColor title;
        qreal content;
        double rowsAlpha;
    };
    // The blocks stack downwards: the return block ends at 166 and the time block starts at 172,
    // ends at 302 where the prompt begins, and the search button at 330 ends at 367, which is also
    // the content height.
    const Layout off{QRectF(10, 136, 300, 30), QRectF(10, 172, 300, 130), QRectF(24, 302, 250, 22),
        QRectF(10, 330, 300, 37), QColor(136, 136, 136), 367, 0};
    // The return block grows from 30 to 150, so everything beneath moves down by 120: 172 becomes
    // 292, 302 becomes 422, 330 becomes 450. The content height grows by 130, to 497, leaving 10
    // under the search button.
    const Layout on{QRectF(10, 136, 300, 150), QRectF(10, 292, 300, 130), QRectF(24, 422, 250, 22),
        QRectF(10, 450, 300, 37), QColor(57, 171, 211), 497, 1};
    const auto check = [&](const Layout& expected) {
        EXPECT_EQ(ViewExt::frame(screen->returnconditionsView()), expected.returnBlock);
        EXPECT_EQ(ViewExt::frame(screen->timeconditionsView()), expected.timeBlock);
        EXPECT_EQ(ViewExt::frame(screen->prompt()), expected.prompt);
        EXPECT_EQ(ViewExt::frame(screen->search()), expected.search);
        EXPECT_EQ(box->label()->textColor(), expected.title);
        EXPECT_EQ(screen->scrollView()->contentSize(), QSizeF(320, expected.content));
        EXPECT_EQ(ViewAlpha::alpha(screen->returnCountryLabel()), expected.rowsAlpha);
        // The switch sits with the rows that fade, so its own opacity must stay at 1 in both
        // positions, or it couldn't be turned back on.
        EXPECT_EQ(ViewAlpha::alpha(box), 1);
    };
    check(off);
    box->onClick();
    EXPECT_TRUE(screen->isOff());
    check(on);
    TestSupport::savePicture(&window, QStringLiteral("inquiry-one-way"));
    // Turning the switch stores nothing by itself; the next choice stores it.
    EXPECT_FALSE(storedFile().contains(QStringLiteral("isoff")));
    // Choosing the country that is already selected changes no country, yet it still saves the
    // form, and the switch position goes along with it.
    screen->didSelectedRegion(kUsa, RegionTypePickupCountry);
    EXPECT_EQ(storedFile().value(QStringLiteral("isoff")), QVariant(true));
    box->onClick();
    check(off);
}

TEST_F(InquireOViewControllerTest, TheSwitchStartsOnOnlyForAStoredOneWaySearch)
{
    struct Case {
        bool isOff;
        QString returnPoint;
        bool on;
    };
    // The switch comes up on if one-way was stored and the stored return point's name differs from
    // the pick-up point's. The same airport turns it off despite the stored flag, while an empty
    // return point counts as different.
    const Case cases[] = {
        {true, kSfo.nameEn(), true},
        {true, kLax.nameEn(), false},
        {false, kSfo.nameEn(), false},
        {true, QString(), true},
    };
    for (const Case& c : cases) {
        // Wipes what the previous round stored. It has to come before `store`, or it would take
        // the new values away as well.
        freshInstall();
        store(QStringLiteral("2025-10-07"), QStringLiteral("09:00"), c.isOff, c.returnPoint);
        InquireOViewController* screen = open();
        EXPECT_EQ(screen->isOffsiteCBox()->isSelected(), c.on) << c.returnPoint.toStdString();
        EXPECT_EQ(screen->isOff(), c.on) << c.returnPoint.toStdString();
        EXPECT_EQ(ViewExt::height(screen->returnconditionsView()), c.on ? 150 : 30);
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The switch carries no English "ON"/"OFF": beside the knob its track is one colour.
TEST_F(InquireOViewControllerTest, TheSwitchSaysNoEnglishWord)
{
    InquireOViewController* screen = open();
    UIButton* toggle = screen->isOffsiteCBox()->button();
    for (int state : {int(UIControlStateNormal), int(UIControlStateSelected)}) {
        // A fixed 32-bit format makes the pixel reads independent of how the picture was loaded.
        const QImage track = toggle->backgroundImageForState(state).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(track.isNull());
        // The areas below are given for a track 39 wide and scaled to the real image, so a picture
        // 78 pixels wide has a scale of 2 and its coordinates double.
        const double scale = track.width() / 39.0;
        const bool on = state == UIControlStateSelected;
        // The half of the track the knob leaves free, inside its border.
        const int from = static_cast<int>((on ? 4 : 21) * scale);
        const int to = static_cast<int>((on ? 18 : 35) * scale);
        int white = 0;
        for (int y = static_cast<int>(4 * scale); y < static_cast<int>(15 * scale); ++y) {
            for (int x = from; x < to; ++x) {
                const QColor pixel = track.pixelColor(x, y);
                // Adds one for a pixel whose three channels all exceed 240. White letters would
                // leave such pixels on the coloured track, so a count of zero means there are
                // none.
                white += pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 240;
            }
        }
        EXPECT_EQ(white, 0) << (on ? "on" : "off");
    }
    TestSupport::savePicture(screen->view(), QStringLiteral("InquireO-switch-without-words"));
}

TEST_F(InquireOViewControllerTest, AStoredDayCountsWhileItStartsFourHoursAhead)
{
    struct Case {
        QDateTime now;
        QString days;
    };
    // The stored pick-up day, 7 October, starts at 00:00 Beijing time.
    const Case cases[] = {
        {beijing(10, 6, 19, 59), QStringLiteral("2025-10-07 09:00 | 2025-10-09 16:30")},
        {beijing(10, 6, 20, 1), QStringLiteral("2025-11-05 10:00 | 2025-11-10 10:00")},
    };
    for (const Case& c : cases) {
        freshInstall();
        store(QStringLiteral("2025-10-07"), QStringLiteral("09:00"));
        // The clock moves before the form opens, because the stored day is judged during opening.
        PinnedClock::moveTo(c.now);
        InquireOViewController* screen = open();
        EXPECT_EQ(days(screen), c.days) << c.now.toString().toStdString();
        // The places come back either way, points by their English names.
        EXPECT_EQ(places(screen),
            QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|同取车国家|旧金山|San Francisco Airport (SFO)"));
        // No id is stored for a return point, so the restored region carries its English name in
        // the id's place.
        EXPECT_EQ(screen->selectedReturnPoint()->regionId(), kSfo.nameEn());
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(InquireOViewControllerTest, ChoicesMoveTheirPartnersAndReachTheFile)
{
    InquireOViewController* screen = open();
    chooseEveryPlace(screen);
    // Choosing the pick-up places fills the return ones as well, hence the three "same as pick-up"
    // texts.
    EXPECT_EQ(places(screen), QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|同取车国家|同取车城市|同取车点"));
    // Another return country drops the return city and point that belonged to the old one, and
    // leaves the pick-up side alone.
    screen->didSelectedRegion(kCanada, RegionTypeReturnCountry);
    EXPECT_EQ(places(screen), QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|加拿大|选择还车城市|选择还车地点"));
    EXPECT_FALSE(screen->selectedReturnCity().has_value());
    // Going back to the first country doesn't bring the dropped city and point back; they have to
    // be chosen again.
    screen->didSelectedRegion(kUsa, RegionTypeReturnCountry);
    screen->didSelectedRegion(kSanFrancisco, RegionTypeReturnCity);
    EXPECT_EQ(places(screen), QStringLiteral("美国|洛杉矶|Los Angeles Airport (LAX)|同取车国家|旧金山|选择还车地点"));
    screen->didSelectedRegion(kSfo, RegionTypeReturnPoint);
    EXPECT_EQ(screen->returnPiontLabel()->text(), kSfo.nameEn());
    // Picking the pick-up city and point by hand ends in the same text as never having changed
    // them: the label depends on whether the places are equal, not on how they were chosen.
    screen->didSelectedRegion(kLosAngeles, RegionTypeReturnCity);
    screen->didSelectedRegion(kLax, RegionTypeReturnPoint);
    EXPECT_EQ(screen->returnPiontLabel()->text(), QStringLiteral("同取车点"));

    // The file holds every choice; an absent place has no keys.
    QVariantMap file = storedFile();
    // The pick-up point is stored with id and name, the return point by name alone.
    EXPECT_EQ(file.value("国际租车-取车点ID").toString(), QStringLiteral("1011"));
    EXPECT_EQ(file.value("国际租车-取车点名").toString(), kLax.nameEn());
    EXPECT_EQ(file.value("国际租车-还车点名").toString(), kLax.nameEn());
    EXPECT_FALSE(file.contains("国际租车-还车点ID"));
    // The days and times were never touched here, but each save writes the whole form, defaults
    // included.
    EXPECT_EQ(file.value("国际租车-取车日期").toString(), QStringLiteral("2025-10-20"));
    EXPECT_EQ(file.value("国际租车-还车时间").toString(), QStringLiteral("10:00"));
    // Even the same pick-up country, chosen again, clears the cities and points on both sides, and
    // their keys must leave the file too. Otherwise the next visit would restore places the form
    // no longer shows.
    screen->didSelectedRegion(kUsa, RegionTypePickupCountry);
    EXPECT_EQ(places(screen), QStringLiteral("美国|选择取车城市|选择取车地点|同取车国家|选择还车城市|选择还车地点"));
    file = storedFile();
    for (const char* gone : {"国际租车-取车城市ID", "国际租车-取车城市名", "国际租车-取车点ID", "国际租车-取车点名",
             "国际租车-还车城市ID", "国际租车-还车城市名", "国际租车-还车点名"})
        EXPECT_FALSE(file.contains(QString::fromUtf8(gone))) << gone;
    EXPECT_EQ(file.value("国际租车-还车国家ID").toString(), QStringLiteral("10158"));
}

TEST_F(InquireOViewControllerTest, APickUpDayBringsTheReturnTwoDaysLaterAndTheTimeAlong)
{
    InquireOViewController* screen = open();
    screen->go2SelectReturnDate();
    auto* calendar = top<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    // The overseas form gives the calendar its own range of days, and type 1 marks the return day.
    // The same 1 and 0 tell the two days apart in `didSelectedHolidayDate` below.
    EXPECT_EQ(calendar->maxInterval(), CalendarViewController::kOverseasWindow);
    EXPECT_EQ(calendar->calendarType(), 1);
    navigation->popViewControllerAnimated(false);

    // The return day is set far off first. The pick-up day chosen next must pull it back from 20
    // November to 3 October, two days after the 1st, even though it was already later than the
    // pick-up.
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-11-20"), QString()), 1);
    screen->didSelectedHolidayDate(HolidayDate(QStringLiteral("2025-10-01"), QStringLiteral("国庆节")), 0);
    EXPECT_EQ(days(screen), QStringLiteral("2025-10-01 10:00 | 2025-10-03 10:00"));
    // The holiday label drops the final "节" of "国庆节". The return day was derived, not picked as a
    // holiday, so its label is empty.
    EXPECT_EQ(screen->rentHolidyLabel()->text(), QStringLiteral("国庆"));
    EXPECT_EQ(screen->returnHolidyLabel()->text(), QString());

    // A return time changes the return alone, whereas the pick-up time chosen next sets both,
    // replacing 18:45 with 09:15.
    pickTime(screen, false, QStringLiteral("18:45"));
    EXPECT_EQ(days(screen), QStringLiteral("2025-10-01 10:00 | 2025-10-03 18:45"));
    pickTime(screen, true, QStringLiteral("09:15"));
    EXPECT_EQ(screen->timeActionSheetPicker()->obtainTitle(), QStringLiteral("取车时间"));
    EXPECT_EQ(days(screen), QStringLiteral("2025-10-01 09:15 | 2025-10-03 09:15"));
    EXPECT_EQ(screen->timeFlag(), 1);
    EXPECT_EQ(storedFile().value("国际租车-还车时间").toString(), QStringLiteral("09:15"));
}

TEST_F(InquireOViewControllerTest, RowsRefuseWhileThePlaceTheyDependOnIsMissing)
{
    InquireOViewController* screen = open();
    // Member function pointers let one loop press six different rows and compare what each does.
    struct Case {
        void (InquireOViewController::*row)();
        QString message; // empty: the picker is pushed
    };
    const Case cases[] = {
        {&InquireOViewController::go2SelectRentPiont, QStringLiteral("请选择取车城市")},
        {&InquireOViewController::go2SelectReturnCountry, QStringLiteral("请选择取车点")},
        {&InquireOViewController::go2SelectReturnCity, QStringLiteral("请选择还车国家")},
        {&InquireOViewController::go2SelectReturnPiont, QStringLiteral("请选择还车城市")},
        {&InquireOViewController::go2SelectRentCountry, QString()},
        {&InquireOViewController::go2SelectRentCity, QString()},
    };
    for (const Case& c : cases) {
        (screen->*c.row)();
        if (c.message.isEmpty()) {
            EXPECT_NE(top<RegionViewController>(), nullptr);
            navigation->popViewControllerAnimated(false);
        } else {
            EXPECT_EQ(alert()->title(), QString());
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
            // Taking the alert also clears it away, so the next row's message can't be mistaken
            // for this one.
            EXPECT_EQ(takeAlert(), c.message);
            EXPECT_EQ(top<InquireOViewController>(), screen);
        }
    }
}

TEST_F(InquireOViewControllerTest, EachRowOpensItsPickerOnThePlacesItDependsOn)
{
    InquireOViewController* screen = open();
    chooseEveryPlace(screen);
    // Changing the return city clears the return point, which is why the last case below expects
    // no selected id.
    screen->didSelectedRegion(kSanFrancisco, RegionTypeReturnCity);
    struct Case {
        void (InquireOViewController::*row)();
        const QMetaObject* picker;
        int type;
        QString relative, returnCountry, returnCity, selected;
    };
    // For pick-up rows the relative id is the place one level up: country 10158 for the city, city
    // 101 for the point. For return rows it is the pick-up point 1011, and the return country and
    // city are passed alongside as far down as the row needs them.
    const Case cases[] = {
        {&InquireOViewController::go2SelectRentCountry, &CountryViewController::staticMetaObject, 0, "", "", "",
            "10158"},
        {&InquireOViewController::go2SelectRentCity, &CityOutLandViewController::staticMetaObject, 2, "10158", "", "",
            "101"},
        {&InquireOViewController::go2SelectRentPiont, &PointOutLandViewController::staticMetaObject, 3, "101", "", "",
            "1011"},
        {&InquireOViewController::go2SelectReturnCountry, &CountryViewController::staticMetaObject, 1, "1011", "", "",
            "10158"},
        {&InquireOViewController::go2SelectReturnCity, &CityOutLandViewController::staticMetaObject, 5, "1011", "10158",
            "", "102"},
        {&InquireOViewController::go2SelectReturnPiont, &PointOutLandViewController::staticMetaObject, 6, "1011",
            "10158", "102", ""},
    };
    for (const Case& c : cases) {
        (screen->*c.row)();
        auto* picker = top<RegionViewController>();
        ASSERT_NE(picker, nullptr);
        // Compares the exact class, since `top<RegionViewController>()` would accept any picker
        // derived from that base.
        EXPECT_EQ(picker->metaObject(), c.picker);
        EXPECT_EQ(picker->regionType(), c.type);
        EXPECT_EQ(picker->relativeRegionId(), c.relative);
        EXPECT_EQ(picker->sleReturnCountryId(), c.returnCountry);
        EXPECT_EQ(picker->sleReturnPiontId(), c.returnCity);
        EXPECT_EQ(picker->selectedRegionId(), c.selected);
        EXPECT_EQ(picker->delegate(), screen);
        // Each picker is popped before the next row is pressed, so `top` can't find the one from
        // the round before.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(InquireOViewControllerTest, SearchChecksPlacesDaysAndFourHoursOfNotice)
{
    struct Case {
        QString name;
        std::function<void(InquireOViewController*)> prepare;
        QString message; // empty: the list is pushed
    };
    // A picked day without a holiday name. The cases that use it capture by reference, which holds
    // because they run inside this test.
    const auto day = [](const char* text) { return HolidayDate(QString::fromLatin1(text), QString()); };
    const Case cases[] = {
        {"no city", [](InquireOViewController*) {}, QStringLiteral("请选择取车城市")},
        {"no point",
            [](InquireOViewController* s) {
                s->didSelectedRegion(kUsa, RegionTypePickupCountry);
                s->didSelectedRegion(kLosAngeles, RegionTypePickupCity);
            },
            QStringLiteral("请选择取车地点")},
        {"one way without return point",
            [](InquireOViewController* s) {
                // With every place chosen the return point equals the pick-up point. Choosing the
                // return country and city again clears it, leaving it as the single thing missing.
                chooseEveryPlace(s);
                s->isOffsiteCBox()->onClick();
                s->didSelectedRegion(kUsa, RegionTypeReturnCountry);
                s->didSelectedRegion(kSanFrancisco, RegionTypeReturnCity);
            },
            QStringLiteral("请选择还车点")},
        {"one day early",
            [&](InquireOViewController* s) {
                chooseEveryPlace(s);
                // The pick-up day goes first, because choosing it moves the return to 12 October;
                // the return day is then set one day before the pick-up.
                s->didSelectedHolidayDate(day("2025-10-10"), 0);
                s->didSelectedHolidayDate(day("2025-10-09"), 1);
            },
            QStringLiteral("还车时间必须晚于取车时间")},
        {"picked days on one day",
            [&](InquireOViewController* s) {
                chooseEveryPlace(s);
                s->didSelectedHolidayDate(day("2025-10-10"), 0);
                s->didSelectedHolidayDate(day("2025-10-10"), 1);
                // Picked days compare as equal and pass, although the return at 08:00 is earlier
                // than the pick-up at 18:00: the order check looks at the days. The pick-up time
                // goes first since it would overwrite the return time.
                pickTime(s, true, QStringLiteral("18:00"));
                pickTime(s, false, QStringLiteral("08:00"));
            },
            QString()},
        {"the untouched default day made at 13:00",
            [&](InquireOViewController* s) {
                chooseEveryPlace(s);
                // The default pick-up day carries the 13:00 at which it was made, while a picked
                // day starts at midnight. The return on the same 20 October is thus thirteen hours
                // earlier and is refused.
                s->didSelectedHolidayDate(day("2025-10-20"), 1);
            },
            QStringLiteral("还车时间必须晚于取车时间")},
        {"three hours ahead without places",
            [&](InquireOViewController* s) {
                // It is 01:00 in Beijing, so 04:00 leaves three hours. No place is chosen either,
                // so the message also shows that notice is checked before the places.
                s->didSelectedHolidayDate(day("2025-09-21"), 0);
                pickTime(s, true, QStringLiteral("04:00"));
            },
            QStringLiteral("请至少提前4小时订车")},
        {"four hours ahead",
            [&](InquireOViewController* s) {
                chooseEveryPlace(s);
                // Exactly four hours after the pinned 01:00, and accepted: the limit itself still
                // counts as enough notice.
                s->didSelectedHolidayDate(day("2025-09-21"), 0);
                pickTime(s, true, QStringLiteral("05:00"));
            },
            QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        freshInstall();
        InquireOViewController* screen = open();
        c.prepare(screen);
        screen->actionDoSearching();
        if (c.message.isEmpty()) {
            EXPECT_NE(top<SearchListWViewController>(), nullptr);
            // The list being pushed isn't enough; a search that went through must not have raised
            // a message as well.
            EXPECT_EQ(alert(), nullptr);
        } else {
            EXPECT_EQ(top<InquireOViewController>(), screen);
            if (c.message == QStringLiteral("请至少提前4小时订车"))
                TestSupport::savePicture(&window, QStringLiteral("inquiry-prompt"));
            EXPECT_EQ(takeAlert(), c.message);
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(InquireOViewControllerTest, TheListGetsThePickUpPlacesAsReturnWhileTheSwitchIsOff)
{
    for (const bool oneWay : {false, true}) {
        freshInstall();
        // The stored return places are San Francisco's in both rounds and just the flag differs,
        // so what reaches the list depends on the switch alone.
        store(QStringLiteral("2025-10-07"), QStringLiteral("09:00"), oneWay);
        InquireOViewController* screen = open();
        ASSERT_EQ(screen->isOff(), oneWay);
        screen->actionDoSearching();
        auto* list = top<SearchListWViewController>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rentCountry().regionId(), QStringLiteral("10158"));
        EXPECT_EQ(list->rentRegion().name(), QStringLiteral("洛杉矶"));
        EXPECT_EQ(list->rentPiont().regionId(), QStringLiteral("1011"));
        // With the switch off the pick-up city 101 is handed over in place of the stored 102, and
        // likewise for the point below.
        EXPECT_EQ(list->returnRegion().regionId(), oneWay ? QStringLiteral("102") : QStringLiteral("101"));
        // Points are compared by English name because a restored return point has no stored id of
        // its own.
        EXPECT_EQ(list->returnPiont().nameEn(), oneWay ? kSfo.nameEn() : kLax.nameEn());
        // Day and time reach the list joined into one string, separated by a space.
        EXPECT_EQ(list->rentDate(), QStringLiteral("2025-10-07 09:00"));
        EXPECT_EQ(list->returnDate(), QStringLiteral("2025-10-09 16:30"));
        navigation->popToRootViewControllerAnimated(false);
    }
}

} // namespace
