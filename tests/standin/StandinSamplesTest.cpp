#include "OrderService.h"
#include "SampleReplies.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestPaths.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

// Where a reply's text is shown as HTML or stripped of its tags: the overseas terms page and the
// tips opened from step 1 are web views, a route step's instructions are flattened.
const QSet<QString> kStandinSamplesHtmlTexts
    = {QStringLiteral("requirements"), QStringLiteral("fuel_policy_tips.content"),
        QStringLiteral("cdw_excess_tips.content"), QStringLiteral("html_instructions")};

// Each text of the value that reaches a plain label but holds markup, by its path ("data.tips[].msg").
// The keys in lineBreaks are read as their screen reads them, "<br />" as a line break.
void markupInPlainTexts(
    const QJsonValue& value, const QString& path, const QSet<QString>& lineBreaks, QStringList& found)
{
    // Matches a tag or a character entity: "<br />" and "&amp;" are caught, while "3 < 5" is not,
    // as a tag needs a letter after the bracket. Being static, the pattern is built once for the
    // whole recursion.
    static const QRegularExpression markup(
        QStringLiteral("<\\s*/?\\s*[A-Za-z][^<>]*>|&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z]+);"));
    if (value.isObject()) {
        // Each key is added to the path with a dot, except at the top, where an empty path would
        // leave a leading dot.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            markupInPlainTexts(
                it.value(), path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(), lineBreaks, found);
        return;
    }
    if (value.isArray()) {
        // Elements get "[]" without their index, so one entry in lineBreaks covers the whole
        // array.
        for (const QJsonValue& element : value.toArray())
            markupInPlainTexts(element, path + QStringLiteral("[]"), lineBreaks, found);
        return;
    }
    // An HTML field is recognised as the whole path or as its last parts after a dot:
    // "data.requirements" is skipped, "data.my_requirements" is still checked.
    for (const QString& html : kStandinSamplesHtmlTexts) {
        if (path == html || path.endsWith(QLatin1Char('.') + html))
            return;
    }
    // Numbers, booleans and null turn into an empty string here and so cannot match.
    QString text = value.toString();
    // The path must be equal here, not just end alike, and only this exact spelling becomes a line
    // break; "<br>" would still be reported.
    if (lineBreaks.contains(path))
        text.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    if (text.contains(markup))
        found.append(path + QStringLiteral(": ") + text);
}

// The stand-in's fixed replies against the samples the tests and fuzz seeds read.
class StandinSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base address is valid only after a successful start, so the client is made
        // afterwards.
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
    }

    // The sample as the stand-in writes it: its own address put in, JSON made compact.
    QByteArray served(const QString& name, bool json) const
    {
        // The address is put in before the JSON is parsed and written compactly, so the result can
        // be compared byte for byte with an answer.
        const QByteArray text = SampleReplies::read(name).replace("$BASE", server.baseUrl().toUtf8());
        return json ? QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact) : text;
    }

    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

TEST_F(StandinSamplesTest, FixedRepliesAreTheirSamplesAsTheServiceWritesThem)
{
    struct Case {
        QString path;
        QString sample;
        bool json;
    };
    // The flag says whether the file is compacted before the comparison. The discount files are
    // compared raw, since compacting would not keep the line breaks inside their texts.
    const Case cases[] = {
        {"/activity/v130423/Activity.php?bi=3", "activity/v130423/Activity.php/bi=3.json", true},
        {"/activity/v130423/Activity.php?bi=6", "activity/v130423/Activity.php/bi=6.json", true},
        {"/Interface/GetDiscount.php?id=1", "Interface/GetDiscount.php/id=1.json", false},
        {"/Interface/GetDiscount.php?id=2", "Interface/GetDiscount.php/id=2.json", false},
        {"/Interface/GetDiscount.php?id=3", "Interface/GetDiscount.php/id=3.json", false},
        {"/Interface/GetDiscount.php?id=4", "Interface/GetDiscount.php/id=4.json", false},
        {"/parners_ios.htm", "parners_ios.htm/reply.html", false},
        {"/Interface/iOS/Notice.html", "Interface/iOS/Notice.html/reply.html", false},
        {"/Interface/v120906/WeddingMainCarColor.php", "Interface/v120906/WeddingMainCarColor.php/reply.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const StandinClient::Answer answer = client->get(c.path);
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(answer.body.isEmpty());
        EXPECT_EQ(answer.body, served(c.sample, c.json));
    }
    // A query that is no plain value reaches no other file.
    for (const char* query : {"bi=../bi=3", "bi=3.json", "bi="}) {
        // Comparing with QJsonValue(false) is stricter than toBool(): a reply without the key
        // gives an undefined value, which is not equal to false.
        const QJsonObject refused = client->get(QStringLiteral("/activity/v130423/Activity.php?") + query).json();
        EXPECT_EQ(refused.value(QStringLiteral("success")), QJsonValue(false)) << query;
    }
}

// A text the app puts into a plain label holds no markup, or the user reads the tags: the
// samples the stand-in serves, an overseas search with the booking preview of every car it
// lists (tips and all), and a supplier's discounts, whose "<br />" the screen reads as a line.
TEST_F(StandinSamplesTest, TextsForPlainLabelsHoldNoMarkup)
{
    QStringList found;
    QDirIterator samples(QStringLiteral(MOVANTA_TEST_FIXTURE_DIR "/replies"), {QStringLiteral("*.json")}, QDir::Files,
        QDirIterator::Subdirectories);
    int files = 0;
    while (samples.hasNext()) {
        const QString file = samples.next();
        QFile sample(file);
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList inFile;
        markupInPlainTexts(QJsonDocument::fromJson(sample.readAll()).object(), QString(), {}, inFile);
        // The last three parts of the file's path are put before the finding, enough to tell
        // endpoints with like-named samples apart.
        for (const QString& text : inFile)
            found.append(file.section(QLatin1Char('/'), -3) + QStringLiteral(" ") + text);
        ++files;
    }
    // Guards against a wrong or empty directory, where the loop would find nothing and the test
    // would pass without reading a sample.
    EXPECT_GE(files, 30);

    // The day is pinned before the search, so its fixed dates stay in the future: pick-up on 1
    // October is 11 days after 20 September.
    server.config().setToday(QDate(2025, 9, 20));
    QUrlQuery search(QStringLiteral("region=10158&city=101&pickup=1011&dropoff_region=10158&dropoff_city=101"
                                    "&from_date_0=2025-10-01&from_date_1=10:00&to_date_0=2025-10-04&to_date_1=10:00"));
    // The place name holds spaces and brackets, so it is added as an item and encoded with the
    // whole query below.
    search.addQueryItem(QStringLiteral("dropoff"), QStringLiteral("Los Angeles Airport (LAX)"));
    const QJsonObject list
        = client->get(QStringLiteral("/mobile/list.php?") + search.toString(QUrl::FullyEncoded)).json();
    markupInPlainTexts(list, QStringLiteral("list"), {}, found);
    const QJsonObject cars = list.value(QStringLiteral("data")).toObject();
    const QJsonArray carList = cars.value(QStringLiteral("car_list_arr")).toArray();
    ASSERT_GE(carList.size(), 10);
    QSet<int> flags;
    for (const QJsonValue& value : carList) {
        const QJsonObject car = value.toObject();
        const QString site = car.value(QStringLiteral("site")).toString();
        // Two sites have a booking page of their own; a car of any other site goes through "ct".
        const QString page = site == QLatin1String("tj") || site == QLatin1String("ha") ? site : QStringLiteral("ct");
        // The id passes through a variant, so it lands in the address whether the reply gives it
        // as a number or as a string.
        const QJsonObject preview = client
                                        ->get(QStringLiteral("/mobile/book_%1.php?clid=%2&id=%3")
                                                  .arg(page)
                                                  .arg(cars.value(QStringLiteral("clid")).toInt())
                                                  .arg(car.value(QStringLiteral("id")).toVariant().toString()))
                                        .json();
        ASSERT_TRUE(preview.value(QStringLiteral("success")).toBool()) << site.toStdString();
        for (const QJsonValue& tip : preview.value(QStringLiteral("data"))[QStringLiteral("tips")].toArray())
            flags.insert(tip[QStringLiteral("flag")].toInt());
        markupInPlainTexts(preview, QStringLiteral("preview ") + site, {}, found);
    }
    // Without this check, a set of previews that carried no tips would pass as free of markup.
    EXPECT_EQ(flags, (QSet<int>{1, 2, 3})) << "a tip of every kind was read";

    const QJsonObject discounts = client
                                      ->get(QStringLiteral("/Interface/v120906/GetSourceDiscounts.php?"
                                                           "o[i]=6-203-10301-310100&o[s]=2&o[l]=6&o[pci]=310100"))
                                      .json();
    ASSERT_EQ(discounts.value(QStringLiteral("data")).toArray().size(), 3);
    // The path starts empty here, so the field comes out as "data[].d", the form the line-break
    // set needs for a match.
    markupInPlainTexts(discounts, QString(), {QStringLiteral("data[].d")}, found);

    // Findings of all the sources are reported together, so one run shows every text to be
    // corrected.
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StandinSamplesTest, SampleOrdersLieTheirDaysAheadOfTodayInBeijing)
{
    struct Case {
        QString sn;
        int pickupDays;
        QString pickupTime;
        int returnDays;
        QString returnTime;
        QStringList priceDays; // days after today
        bool booked;
    };
    // The day is taken in Beijing time, as the machine's own date can differ: at 17:00 UTC it is
    // already 01:00 of the next day there.
    const QTimeZone beijing("Asia/Shanghai");
    const QDate today = QDateTime::currentDateTime().toTimeZone(beijing).date();
    // The self-drive order runs from day 3 to day 5 at the same hour, which is two rental days,
    // priced for days 3 and 4. The chauffeur order begins and ends on day 5 and has that single
    // price day.
    const Case cases[] = {
        {OrderService::kSelfDriveOrder, 3, "10:00", 5, "10:00", {"3", "4"}, true},
        {OrderService::kChauffeurOrder, 5, "15:30", 5, "17:30", {"5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn.toStdString());
        const QJsonObject reply = client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + c.sn).json();
        QJsonObject order = reply.value(QStringLiteral("data")).toObject();
        QJsonObject sample = QJsonDocument::fromJson(
            SampleReplies::read(QStringLiteral("orders/v121128/OrderDetails.php/sn=%1.json").arg(c.sn)))
                                 .object()
                                 .value(QStringLiteral("data"))
                                 .toObject();
        // A missing sample would otherwise surface only as a confusing difference at the end.
        ASSERT_FALSE(sample.isEmpty());

        const QJsonObject itinerary = order.value(QStringLiteral("li")).toObject();
        // The prefix selects three keys of one moment: "p" reads "pd", "pt" and "pts". The last
        // must be the same Beijing time in epoch seconds, so 10:00 counts as 02:00 UTC.
        const auto expectTime = [&](const QString& prefix, int days, const QString& time) {
            const QDate date = today.addDays(days);
            EXPECT_EQ(itinerary.value(prefix + "d").toString(), date.toString(Qt::ISODate));
            EXPECT_EQ(itinerary.value(prefix + "t").toString(), time);
            EXPECT_EQ(itinerary.value(prefix + "ts").toDouble(),
                QDateTime(date, QTime::fromString(time, "HH:mm"), beijing).toSecsSinceEpoch());
        };
        expectTime("p", c.pickupDays, c.pickupTime);
        expectTime("d", c.returnDays, c.returnTime);
        const QJsonArray priceDays = order.value(QStringLiteral("c"))[QStringLiteral("di")].toArray();
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(priceDays.size(), c.priceDays.size());
        for (int i = 0; i < priceDays.size(); ++i) {
            const QDate day = today.addDays(c.priceDays.at(i).toInt());
            // Month and day are written without leading zeros, so 3 October reads "10月3日".
            EXPECT_EQ(priceDays.at(i)["d"].toString(), QStringLiteral("%1月%2日").arg(day.month()).arg(day.day()));
        }
        if (c.booked) {
            // The booking time is the evening before today, so it moves with the day like the
            // itinerary.
            EXPECT_EQ(
                order.value(QStringLiteral("at")).toString(), today.addDays(-1).toString(Qt::ISODate) + " 21:12:40");
        }

        // Nothing but the dates differs from the sample.
        for (QJsonObject* each : {&order, &sample}) {
            // QJsonObject hands out copies, so the nested objects are changed apart and put back
            // below; without the inserts the dates would remain in the comparison.
            QJsonObject times = each->value(QStringLiteral("li")).toObject();
            for (const char* key : {"pd", "pt", "pts", "dd", "dt", "dts"})
                times.remove(QLatin1String(key));
            QJsonObject cost = each->value(QStringLiteral("c")).toObject();
            QJsonArray days = cost.value(QStringLiteral("di")).toArray();
            for (qsizetype i = 0; i < days.size(); ++i) {
                // Only the date goes from each price day; its other figures stay and are compared.
                QJsonObject day = days.at(i).toObject();
                day.remove(QStringLiteral("d"));
                days.replace(i, day);
            }
            cost.insert(QStringLiteral("di"), days);
            each->insert(QStringLiteral("li"), times);
            each->insert(QStringLiteral("c"), cost);
            each->remove(QStringLiteral("at"));
        }
        // With the moving dates gone from both, any other difference in the order fails here.
        EXPECT_EQ(order, sample);
    }
}

} // namespace
