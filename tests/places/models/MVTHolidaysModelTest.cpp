/*
 * Checks how a list of public holidays is fetched, filtered, kept and read back. A reply passes
 * from the loopback server through the model, which keeps named days from today to day 100 and
 * reports a result code to the recording delegate. A good list is also kept in the temporary
 * buffer and in a documents file, and a failed request falls back to that file and then to the
 * copy among the app's resources. Both stores outlive a single model, so the fixture clears them
 * around each test, and a pinned clock fixes which days count as near.
 */
#include "places/models/MVTHolidaysModel.h"

#include "FailedListReply.h"
#include "FuzzTexts.h"
#include "PinnedClock.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/storage/MVTBuffer.h"
#include "places/models/HolidayDate.h"
#include "platform/base/AppPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

const QString kMVTHolidaysModelPath = QStringLiteral("/Interface/Holidays.php");

// Builds a successful reply from day and name pairs, with a comma before each entry but the first.
// The texts go in unescaped, so a quote or backslash in a name would break the JSON.
QByteArray reply(const QList<std::pair<const char*, const char*>>& entries)
{
    QByteArray data;
    for (const auto& [day, name] : entries)
        data += QByteArray(data.isEmpty() ? "" : ",") + "{\"d\":\"" + day + "\",\"n\":\"" + name + "\"}";
    return "{\"success\":true,\"data\":[" + data + "]}";
}

// The place where the model keeps its last good reply. One test puts a folder at this very path.
QString storedCopy()
{
    return AppPaths::documentsFile(QStringLiteral("holidays.txt"));
}

// A description holds both the day and the shortened name, so comparing these texts checks the two
// together.
QStringList texts(const QList<HolidayDate>& holidays)
{
    QStringList result;
    for (const HolidayDate& holiday : holidays)
        result << holiday.description();
    return result;
}

TEST(HolidayDateTest, NamesKeepAtMostTwoCharacters)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("春"), QStringLiteral("春")},
        {QStringLiteral("春节"), QStringLiteral("春节")},
        {QStringLiteral("清明节"), QStringLiteral("清明")},
        {QStringLiteral("中秋国庆"), QStringLiteral("中秋")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HolidayDate::formatHolidayTo2Len(c.in), c.out) << c.in.toStdString();
        // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
        // apart. This line checks that null stays null and empty stays empty.
        EXPECT_EQ(HolidayDate::formatHolidayTo2Len(c.in).isNull(), c.out.isNull());
    }
}

TEST(HolidayDateTest, TextsOfADayAndOfAValueWithoutDate)
{
    PinnedClock pin(QDate(2025, 3, 1));
    // The month text keeps its leading zero, while the description drops it: "03月" against "3月".
    // The four-character name is cut to its first two.
    const HolidayDate sunday(QStringLiteral("2025-03-09"), QStringLiteral("植树节日"));
    EXPECT_EQ(sunday.yearString(), QStringLiteral("2025"));
    EXPECT_EQ(sunday.monthString(), QStringLiteral("03月"));
    EXPECT_EQ(sunday.dayString(), QStringLiteral("09"));
    EXPECT_EQ(sunday.weekString(), QStringLiteral("周日"));
    // Weekdays count from Sunday as 1, whatever the weekday text says.
    EXPECT_EQ(sunday.week(), 1u);
    EXPECT_EQ(sunday.dateString(), QStringLiteral("2025-03-09"));
    EXPECT_EQ(sunday.description(), QStringLiteral("2025年3月9日:植树"));
    EXPECT_EQ(HolidayDate(QStringLiteral("2025-12-05"), QString()).dayString(), QStringLiteral("05"));
    EXPECT_EQ(HolidayDate(QStringLiteral("2025-12-13"), QString()).weekString(), QStringLiteral("周六"));

    // The day after a holiday is an ordinary day.
    const HolidayDate next = sunday.holidayDateAfterDays(1);
    EXPECT_EQ(next.dateString(), QStringLiteral("2025-03-10"));
    EXPECT_FALSE(next.isHoliday());

    // None of these is exactly "yyyy-MM-dd" with a real month: a null text, slashes, month 13, a
    // time after the day, and a stray letter. The numbers then read 0 and the date falls back to
    // the present moment, which can be compared exactly because the clock stands still.
    for (const QString& bad : {QString(), QStringLiteral("2025/10/01"), QStringLiteral("2025-13-01"),
             QStringLiteral("2025-10-01 08:00"), QStringLiteral("x")}) {
        const HolidayDate value(bad, QStringLiteral("国庆"));
        EXPECT_FALSE(value.hasFields()) << bad.toStdString();
        EXPECT_EQ(value.year() + value.month() + value.day() + value.week(), 0u);
        EXPECT_EQ(value.date(), DeviceClock::now());
        EXPECT_EQ(value.weekString(), QStringLiteral(""));
    }
}

// Today and day 100 are in the window, yesterday and day 101 are not, counted in calendar
// days also across a change to summer time.
TEST(HolidayDateTest, RecentMeansFromTodayToDay100)
{
    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        // Half an hour before midnight, today's own start lies 23.5 hours back and must still
        // count. In New York, 100 times 86400 seconds from here would reach 00:30 on 1 June and
        // let day 101 in.
        PinnedClock pin(QDateTime(QDate(2025, 2, 20), QTime(23, 30), QTimeZone(zone)), zone);
        const QDate today(2025, 2, 20);
        const struct {
            int days;
            QString name;
            bool recent;
        } cases[] = {
            {-1, QStringLiteral("昨天"), false},
            {0, QStringLiteral("今天"), true},
            {100, QStringLiteral("百日"), true},
            {101, QStringLiteral("过头"), false},
            {5, QStringLiteral(""), false},
        };
        for (const auto& c : cases) {
            const HolidayDate day(today.addDays(c.days).toString(Qt::ISODate), c.name);
            EXPECT_EQ(day.isHolidayRecent(), c.recent) << zone << " day " << c.days;
        }
        const HolidayDate start(QStringLiteral("2025-02-20"), QStringLiteral("x"));
        // From 20 February, 8 days reach the end of the month, 39 the end of March, 69 the end of
        // April and 100 the 31st of May.
        EXPECT_EQ(start.holidayDateAfterDays(100).dateString(), QStringLiteral("2025-05-31"));
    }
}

// Gives each test an empty store, a server standing in for the interface host, and a delegate that
// collects the answers of the models it creates.
class MVTHolidaysModelTest : public ServiceModelTest<>
{
protected:
    MVTHolidaysModelTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        cleanUp();
    }
    void TearDown() override
    {
        cleanUp();
        ServiceModelTest::TearDown();
    }
    // Clears the list kept in memory as well as the one on disk, since either could answer a later
    // load. QFile::remove does not delete a folder, so a folder left at the path is removed
    // separately.
    static void cleanUp()
    {
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        QFile::remove(storedCopy());
        QDir(storedCopy()).removeRecursively();
    }
    int load(MVTHolidaysModel& model)
    {
        // Counted before the start, because one delegate serves several models and already holds
        // their earlier answers. Without an answer the result is -99, which is none of the model's
        // codes.
        const size_t before = delegate.answers.size();
        model.startAsyncLoading();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return delegate.answers.size() > before; }));
        return delegate.answers.empty() ? -99 : delegate.answers.back().resultCode;
    }

    // Day 100 from here is 29 December 2025. The dates in the replies below are chosen around
    // that, so moving the pin changes which entries survive.
    PinnedClock pin{QDate(2025, 9, 20)};
    RecordingModelDelegate delegate;
};

TEST_F(MVTHolidaysModelTest, KeepsTheHolidaysOfTheNext100DaysAndAnswersRangesOfThem)
{
    // Yesterday, a day without a name and day 101 must fall out, which leaves three of six
    // entries.
    const QByteArray body = reply({{"2025-09-19", "昨日"}, {"2025-10-01", "国庆节"}, {"2025-10-06", "中秋节"},
        {"2025-10-07", ""}, {"2025-12-29", "百日"}, {"2025-12-30", "过头"}});
    server.route(kMVTHolidaysModelPath, LoopbackResponse::json(body));
    MVTHolidaysModel model(&delegate);
    // Before a list is there, the description is the class name in brackets; afterwards it has one
    // line per holiday, each ending in a line break.
    EXPECT_EQ(model.description(), QStringLiteral("[MVTHolidaysModel]"));
    ASSERT_EQ(load(model), 0);
    EXPECT_EQ(delegate.answers.back().requestCode, 0);
    EXPECT_EQ(delegate.answers.back().data, &model);
    EXPECT_EQ(texts(*model.holidayDateAry()),
        QStringList({"2025年10月1日:国庆", "2025年10月6日:中秋", "2025年12月29日:百日"}));
    EXPECT_EQ(model.description(), QStringLiteral("2025年10月1日:国庆\n2025年10月6日:中秋\n2025年12月29日:百日\n"));
    const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    // Both ends belong to the range: holidays on the first and on the last day are returned. The
    // next range lies between the two and finds nothing.
    EXPECT_EQ(texts(model.holidayFromDate(QDateTime(QDate(2025, 10, 1), QTime(0, 0), shanghai),
                  QDateTime(QDate(2025, 10, 6), QTime(0, 0), shanghai))),
        QStringList({"2025年10月1日:国庆", "2025年10月6日:中秋"}));
    EXPECT_TRUE(model
                    .holidayFromDate(QDateTime(QDate(2025, 10, 2), QTime(0, 0), shanghai),
                        QDateTime(QDate(2025, 10, 5), QTime(23, 59), shanghai))
                    .isEmpty());
    // The list is stored and kept for the rest of the run.
    QFile stored(storedCopy());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The reply is stored byte for byte, including the entries the model left out, so the file
    // holds more than the list in memory.
    EXPECT_EQ(stored.readAll(), body);
    ASSERT_EQ(server.requestCount(kMVTHolidaysModelPath), 1);
    EXPECT_TRUE(server.lastRequest().hasQueryKey(QStringLiteral("terminal_type")));

    // A second picker in the same run reads the list without asking.
    MVTHolidaysModel second(&delegate);
    EXPECT_EQ(load(second), 0);
    EXPECT_EQ(second.holidayDateAry()->size(), 3);
    EXPECT_EQ(server.requestCount(kMVTHolidaysModelPath), 1);
}

TEST_F(MVTHolidaysModelTest, ANonEmptyListReplacesTheKeptOneEvenWhenNothingIsKeptAndAnEmptyOneKeepsIt)
{
    MVTHolidaysModel model(&delegate);
    // parseReply is called directly, with no server or stored copy involved. An empty or absent
    // list answers 0 and changes nothing.
    ASSERT_EQ(model.parseReply(reply({{"2025-10-01", "国庆节"}})), 0);
    EXPECT_EQ(model.holidayDateAry()->size(), 1);
    EXPECT_EQ(model.parseReply(R"({"success":true,"data":[]})"), 0);
    EXPECT_EQ(model.parseReply(R"({"success":true})"), 0);
    EXPECT_EQ(model.holidayDateAry()->size(), 1);
    // A day of the past year is a list with an entry, so it replaces the old one although the
    // filter then leaves nothing. The result is a list that is present and empty, unlike the
    // absent list of a model that never loaded.
    EXPECT_EQ(model.parseReply(reply({{"2024-10-01", "国庆节"}})), 0);
    ASSERT_TRUE(model.holidayDateAry().has_value());
    EXPECT_TRUE(model.holidayDateAry()->isEmpty());
}

// An entry whose day is missing or no "yyyy-MM-dd" would become a holiday dated now: today's
// tile marked and a "0年0月0日" row.
TEST_F(MVTHolidaysModelTest, EntriesWithoutAReadableDayAreSkipped)
{
    MVTHolidaysModel model(&delegate);
    // Two of the eight entries have a readable day. A number is accepted as a name and becomes the
    // text "12", but a number as day is not a date.
    const QByteArray body = R"({"success":true,"data":[{"n":"无日"},{"d":"2025/10/01","n":"斜杠"},
        {"d":20251001,"n":"数字"},{"d":null,"n":"空"},"2025-10-01",[1],{"d":"2025-10-02","n":12},
        {"d":"2025-10-03","n":"国庆节"}]})";
    ASSERT_EQ(model.parseReply(body), 0);
    EXPECT_EQ(texts(*model.holidayDateAry()), QStringList({"2025年10月2日:12", "2025年10月3日:国庆"}));
    const QDateTime todayStart = QDate(2025, 9, 20).startOfDay(DeviceClock::timeZone());
    EXPECT_TRUE(model.holidayFromDate(todayStart, todayStart.addDays(1)).isEmpty());
}

TEST_F(MVTHolidaysModelTest, RefusalsAndBrokenRepliesAnswerMinusOneAndAreNeverStored)
{
    // A refusal, a web page, JSON cut short, a bare array and an empty body. These requests do get
    // an answer, so the model reports -1 and does not turn to the resource copy.
    const QList<QByteArray> bodies = {R"({"success":false,"text":"忙"})", "<html><body>502</body></html>",
        R"({"success":true,"data":[{"d":"2025-10-0)", R"([{"d":"2025-10-01"}])", ""};
    for (const QByteArray& body : bodies) {
        // Without this, a list kept from an earlier round could answer in place of the body under
        // test.
        cleanUp();
        server.route(kMVTHolidaysModelPath, LoopbackResponse::json(body));
        MVTHolidaysModel model(&delegate);
        const int result = load(model);
        EXPECT_EQ(result, -1) << body.constData();
        EXPECT_FALSE(model.holidayDateAry().has_value());
        EXPECT_FALSE(QFile::exists(storedCopy())) << body.constData();
    }
    // An empty list is no list worth keeping either.
    cleanUp();
    // Starts the count afresh, so the 2 below stands for the two loads that follow: the empty
    // answer was not kept, and the second model had to ask again.
    server.clearRequests();
    server.route(kMVTHolidaysModelPath, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    MVTHolidaysModel model(&delegate);
    EXPECT_EQ(load(model), 0);
    EXPECT_FALSE(QFile::exists(storedCopy()));
    MVTHolidaysModel again(&delegate);
    load(again);
    EXPECT_EQ(server.requestCount(kMVTHolidaysModelPath), 2);
}

// A reply cut for its size holds no list either, though the service answered: it is read as the
// failed request it is, never as an empty answer that leaves the calendar without holidays.
TEST_F(MVTHolidaysModelTest, AFailedRequestReadsTheStoredCopyElseTheResourceCopy)
{
    // The kept list and the failed reply differ in day and name, so the text shown tells which one
    // was read.
    const QByteArray kept = reply({{"2025-10-01", "存档"}});
    for (const FailedListReply& failure : FailedListReply::both(reply({{"2025-10-02", "新"}}))) {
        SCOPED_TRACE(failure.what);
        cleanUp();
        failure.applyCap();
        server.route(kMVTHolidaysModelPath, failure.response);
        {
            // The inner block closes the file, and so writes it out, before the model reads it.
            QFile file(storedCopy());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        MVTHolidaysModel stored(&delegate);
        ASSERT_EQ(load(stored), 0);
        EXPECT_EQ(texts(*stored.holidayDateAry()), QStringList({"2025年10月1日:存档"}));

        // A stored copy without a list (a refusal written by an older build) and a folder in
        // its place both leave the resource copy to answer.
        for (bool folder : {false, true}) {
            // Also empties the memory, so the list from the load before cannot answer for the
            // resource copy.
            cleanUp();
            if (folder) {
                // A folder at the file's path exists but cannot be opened for reading as a file.
                ASSERT_TRUE(QDir().mkpath(storedCopy()));
            } else {
                QFile file(storedCopy());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(R"({"success":false,"text":"忙"})");
            }
            MVTHolidaysModel resource(&delegate);
            ASSERT_EQ(load(resource), 0);
            EXPECT_EQ(texts(*resource.holidayDateAry()).first(), QStringLiteral("2025年10月1日:国庆"));
            EXPECT_EQ(texts(*resource.holidayDateAry()).last(), QStringLiteral("2025年10月8日:中秋"));
        }
    }
}

TEST_F(MVTHolidaysModelTest, MangledRepliesNeverCrash)
{
    // The second text is well-formed JSON with unexpected types: success as text, a name as an
    // array, a day as an object. It leads the mangled variants into the type checks and not just
    // into syntax errors.
    const QList<QByteArray> good = {reply({{"2025-10-01", "国庆节"}, {"2025-10-06", "中秋节"}}),
        R"({"success":"1","data":[{"d":"2025-10-01","n":["x"]},{"d":{},"n":{}}]})"};
    for (const QByteArray& body : FuzzTexts::mangled(good, 3, 200, 13)) {
        MVTHolidaysModel model;
        const int result = model.parseReply(body);
        EXPECT_TRUE(result == 0 || result == -1);
        // Whatever the text was, an entry that got into the list has a date and a name.
        if (model.holidayDateAry()) {
            for (const HolidayDate& holiday : *model.holidayDateAry())
                EXPECT_TRUE(holiday.hasFields() && holiday.isHoliday());
        }
    }
}

} // namespace
