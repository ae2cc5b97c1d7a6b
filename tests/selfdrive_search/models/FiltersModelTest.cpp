/*
 * Checks the catalogue of search filters: reading it from the server's reply, turning the chosen
 * options into request texts, and keeping it in an archive file with a time stamp. FilterItem is
 * tested first without a file or server, as the model's groups consist of such items. The model
 * tests share one archive path and one clock held by the class, so the fixture clears the file and
 * fixes the time before a test and undoes both after it. Archives for a test are written by a real
 * model and then altered.
 */
#include "selfdrive_search/models/FiltersModel.h"

#include "RecordingModelDelegate.h"
#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{

const QString kFiltersModelPath = QStringLiteral("/Interface/Filters.php");

// Holds three firms, which the freshness test counts.
const QByteArray kCatalogue = SampleReplies::read(QStringLiteral("Interface/Filters.php/three-firms.json"));

// Fixed, so that the age of an archive is exact to the second.
const QDateTime kNow = QDateTime(QDate(2013, 5, 1), QTime(12, 0), Qt::UTC);

QString archivePath()
{
    return AppPaths::documentsFile(FiltersModel::archiveFileName());
}

// One test puts a folder at the archive's path. QFile::remove does not delete folders, so both
// kinds are cleared.
void removeArchive()
{
    QFile::remove(archivePath());
    QDir(archivePath()).removeRecursively();
}

// A catalogue written at the given time.
void writeArchive(const QDateTime& when)
{
    FiltersModel model;
    model.setIsCache(true);
    ASSERT_EQ(model.parseReply(kCatalogue), 0);
    // The clock is set only for the write, which stamps the archive with it, and goes back to kNow
    // so that the reader sees the intended age.
    FiltersModel::setNowForTesting(when);
    model.cacheFile();
    FiltersModel::setNowForTesting(kNow);
}

// Leaves no archive behind on either side of a test, because a fresh one would keep a model from
// asking the server.
class FiltersModelTest : public ServiceModelTest<>
{
protected:
    FiltersModelTest()
        : ServiceModelTest({"host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        removeArchive();
        FiltersModel::setNowForTesting(kNow);
    }
    void TearDown() override
    {
        // The clock belongs to the class, not to a model, so a time left here would reach later
        // tests.
        FiltersModel::setNowForTesting(QDateTime());
        removeArchive();
        ServiceModelTest::TearDown();
    }
};

} // namespace

TEST(FilterItemTest, OptionsDefaultsAndTheObservableIndex)
{
    // The last two arguments are the default index and switch. The index is 1 before any option
    // exists, and asking for an option then gives a null text.
    FilterItem item(QStringLiteral("档次"), QString(), QVariantList(), 1, true);
    EXPECT_TRUE(item.obtainOptionName(0).isNull());
    // An option needs both a name and a value; with either one null it is dropped.
    item.addOptionName(QStringLiteral("入门"), QString());
    item.addOptionName(QString(), QStringLiteral("0"));
    EXPECT_EQ(item.optionCount(), 0);
    item.addOptionName(QStringLiteral("入门"), QStringLiteral("0"));
    // An empty value is not a null one: it is a real choice, meaning no restriction, and must be
    // kept.
    item.addOptionName(QStringLiteral("不限"), QStringLiteral(""));
    // Without an argument the current index counts, here 1.
    EXPECT_EQ(item.obtainOptionName(), QStringLiteral("不限"));
    EXPECT_EQ(item.obtainValue(), QStringLiteral(""));
    EXPECT_FALSE(item.obtainValue().isNull());
    EXPECT_TRUE(item.obtainOptionName(-1).isNull());
    EXPECT_TRUE(item.obtainOptionName(2).isNull());
    EXPECT_TRUE(item.obtainOptionValue(2).isNull());

    QSignalSpy spy(&item, &FilterItem::indexChanged);
    item.setIndex(0);
    item.setEnable(false);
    // One signal for the index going from 1 to 0, none for the switch.
    EXPECT_EQ(spy.count(), 1);
    item.reset();
    EXPECT_EQ(item.index(), 1);
    EXPECT_TRUE(item.enable());
    // The reset brings the index back to 1, which is a change and signals again.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(item.description().startsWith(QStringLiteral("FilterItem: {\ntitle=档次,")));

    FilterItem plain;
    EXPECT_TRUE(plain.title().isNull());
    EXPECT_EQ(plain.index(), 0);
    EXPECT_FALSE(plain.enable());
}

// Takes the items through XML text and back, as the archive file does, and not just through the
// encoded map.
TEST(FilterItemTest, ListsRoundTripThroughAPropertyList)
{
    auto item
        = std::make_shared<FilterItem>(QStringLiteral("一号租车"), QStringLiteral("Toponecn"), QVariantList(), 1, true);
    item->addOptionName(QStringLiteral("普通会员"), QStringLiteral("1"));
    item->addOptionName(QStringLiteral("金卡会员"), QStringLiteral("2"));
    // "不限" is sent as the empty text; it must come back as an option.
    item->addOptionName(QStringLiteral("不限"), QStringLiteral(""));
    // Index and switch are moved away from their defaults, so a mix-up of current and default
    // values would show.
    item->setIndex(0);
    item->setEnable(false);
    // Has no title at all, which must come back as null and not as an empty text.
    auto bare = std::make_shared<FilterItem>();
    const QByteArray xml = PlistCodec::toXml(QVariantMap{{"cl", FilterItem::encodeList({item, bare})}});
    const QVariantMap read = PlistCodec::fromData(xml).toMap();
    const FiltersModel::FilterList items = FilterItem::decodeList(read.value("cl"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->title(), item->title());
    EXPECT_EQ(items[0]->key(), item->key());
    EXPECT_EQ(items[0]->options(), item->options());
    EXPECT_EQ(items[0]->index(), 0);
    EXPECT_FALSE(items[0]->enable());
    EXPECT_EQ(items[0]->defIndex(), 1);
    EXPECT_TRUE(items[0]->defEnable());
    EXPECT_TRUE(items[1]->title().isNull());
    EXPECT_TRUE(items[1]->options().isEmpty());
    // The seven keys, with their kinds, are what other subsystems' archives read.
    const QVariantMap coded = item->encodeWithCoder();
    EXPECT_EQ(coded.keys(), QStringList({"defEnable", "defIndex", "enable", "index", "key", "options", "title"}));
    EXPECT_EQ(coded.value("enable").typeId(), QMetaType::Bool);
    EXPECT_EQ(coded.value("index").typeId(), QMetaType::Int);
    // Broken entries read as far as they go.
    EXPECT_EQ(
        FilterItem::decodeList(QVariantList{5, QVariantMap{{"options", "x"}, {"index", "2"}}}).value(0)->index(), 2);
    // In the call above, the 5 is no map and is skipped, so the entry with the text index "2"
    // comes first and reads as 2. A text in place of the list gives no items.
    EXPECT_TRUE(FilterItem::decodeList(QStringLiteral("x")).isEmpty());
}

// What counts is the distance in time, in either direction: 604740 seconds are fresh, 604800 are
// not. An archive from the future can appear when the device's clock is set back.
TEST_F(FiltersModelTest, TheArchiveIsFreshForSevenDaysEitherWay)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool fresh;
    };
    // Returns the preparation as a function to be run inside the loop; a negative number of
    // seconds gives a time after kNow.
    const auto writtenAgo = [](qint64 seconds) { return [seconds] { writeArchive(kNow.addSecs(-seconds)); }; };
    const Case cases[] = {
        {"6 d 23 h 59 m old", writtenAgo(7 * 86400 - 60), true},
        {"exactly 7 days old", writtenAgo(7 * 86400), false},
        {"one day in the future", writtenAgo(-86400), true},
        {"7 days in the future", writtenAgo(-7 * 86400), false},
        {"no Timestamp",
            [] {
                // Starts from a good archive and takes out one entry, so nothing else can be the
                // reason for the refusal.
                writeArchive(kNow);
                QVariantMap archive = FiltersModel::archiveLocalFile();
                archive.remove(QStringLiteral("Timestamp"));
                FileHelpers::writeAtomically(archivePath(), PlistCodec::toXml(archive));
            },
            false},
        {"no firm",
            [] {
                writeArchive(kNow);
                QVariantMap archive = FiltersModel::archiveLocalFile();
                archive.insert(QStringLiteral("cl"), QVariantList());
                FileHelpers::writeAtomically(archivePath(), PlistCodec::toXml(archive));
            },
            false},
        {"a corrupt file",
            [] { FileHelpers::writeAtomically(archivePath(), "<?xml version=\"1.0\"?><plist><dict><key>"); }, false},
        {"a folder of that name", [] { QDir().mkpath(archivePath()); }, false},
        {"no file", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so what the case before left there must go first.
        removeArchive();
        c.prepare();
        FiltersModel model(true, nullptr);
        EXPECT_EQ(model.loadDataFormArchiver(), c.fresh);
        EXPECT_EQ(model.success(), c.fresh);
        // A stale or broken archive must leave the model empty, not half filled.
        EXPECT_EQ(model.obtainCompanyData().size(), c.fresh ? 3 : 0);
    }
}

TEST_F(FiltersModelTest, TheSixTextsFollowTheSwitchesAndChosenOptions)
{
    FiltersModel model;
    // Before a catalogue is read there are no firms, and the text is empty.
    EXPECT_EQ(model.obtainCompanyParametersStr(), QString());
    ASSERT_EQ(model.parseReply(kCatalogue), 0);
    // Every firm: its level when on, "0" when off, and "0" when the index names no level.
    EXPECT_EQ(model.obtainCompanyParametersStr(), QStringLiteral("Toponecn|2|Apin|0|Bpin|0"));
    // Airline, then bank, then other cards; the bank group whose index is -1 counts as off.
    EXPECT_EQ(model.obtainAllCardsParametresStr(), QStringLiteral("8,2,19"));
    EXPECT_EQ(model.obtainCarriageParametersStr(), QString());
    EXPECT_EQ(model.obtainGradeParametersStr(), QString());
    EXPECT_EQ(model.obtainTransMissionParametersStr(), QString());
    EXPECT_EQ(model.obtainSeatsParametersStr(), QString());
    EXPECT_EQ(model.obtainOtherCardsData().size(), 2);

    const auto seats = model.obtainSeatsData();
    // Seats are three items with a switch each, so several can be sent, joined by commas.
    ASSERT_EQ(seats.size(), 3);
    seats[0]->setEnable(true);
    seats[2]->setEnable(true);
    EXPECT_EQ(model.obtainSeatsParametersStr(), QStringLiteral("5,Other"));
    model.obtainTransMissionData()[1]->setEnable(true);
    EXPECT_EQ(model.obtainTransMissionParametersStr(), QStringLiteral("MT"));
    // Body type is a single item whose index picks the value, so one choice at most is sent.
    const auto carriage = model.obtainCarriageData()[0];
    carriage->setEnable(true);
    carriage->setIndex(2);
    EXPECT_EQ(model.obtainCarriageParametersStr(), QStringLiteral("SUV"));
    // The item is still on, but index 9 names no option, so nothing is sent.
    carriage->setIndex(9);
    EXPECT_EQ(model.obtainCarriageParametersStr(), QString());
    const auto grade = model.obtainGradeData()[0];
    grade->setEnable(true);
    grade->setIndex(3);
    EXPECT_EQ(model.obtainGradeParametersStr(), QStringLiteral("3"));
    EXPECT_EQ(grade->obtainOptionName(), QStringLiteral("豪华"));

    // Switches go back to off, and the first firm stands at its default index 1, not at 0.
    model.reset();
    EXPECT_EQ(model.obtainSeatsParametersStr(), QString());
    EXPECT_EQ(model.obtainGradeParametersStr(), QString());
    EXPECT_EQ(model.obtainCompanyData()[0]->index(), 1);
}

// The archived choice is carried over by index when the item can still be matched and the index
// names one of its options; otherwise the server's own value stands.
TEST_F(FiltersModelTest, ALoadTakesOverArchivedChoicesOnlyWhereTheyStillFit)
{
    // Too old to be used instead of the server, yet its choices are still taken over.
    writeArchive(kNow.addDays(-30));
    QVariantMap archive = FiltersModel::archiveLocalFile();
    // Archived choices: first firm at level 0 (off), second with an index beyond its options,
    // the bank card at index 1, the grade at "豪华".
    FiltersModel::FilterGroups groups;
    for (const QString& group : {QStringLiteral("cl"), QStringLiteral("bc"), QStringLiteral("ge")})
        groups.insert(group, FilterItem::decodeList(archive.value(group)));
    groups["cl"][0]->setIndex(0);
    groups["cl"][0]->setEnable(false);
    groups["cl"][1]->setIndex(1);
    groups["bc"][0]->setIndex(1);
    // A changed title breaks the match with the server's group of cards.
    groups["bc"][1]->setTitle(QStringLiteral("改名"));
    groups["ge"][0]->setIndex(3);
    // The altered groups go back into the full archive, whose other groups stay as written.
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
        archive.insert(it.key(), FilterItem::encodeList(it.value()));
    FileHelpers::writeAtomically(archivePath(), PlistCodec::toXml(archive));

    FiltersModel model(false, nullptr);
    QByteArray renamed = kCatalogue;
    // Closes the card's object and opens another one, which the original closing brace then ends.
    // The group thus has two options, and the archived index 1 fits.
    renamed.replace("\"龙卡\"", "\"龙卡\"},{\"cn\":\"第二张\",\"ci\":\"6\"");
    ASSERT_EQ(model.parseReply(renamed), 0);
    EXPECT_EQ(model.obtainCompanyData()[0]->index(), 0);
    // The switch stays as the server says.
    EXPECT_TRUE(model.obtainCompanyData()[0]->enable());
    // The archived index 1 lies beyond this firm's options, so the server's 0 stays.
    EXPECT_EQ(model.obtainCompanyData()[1]->index(), 0);
    EXPECT_EQ(model.obtainBankCardsData()[0]->index(), 1);
    // The renamed group finds no partner and keeps -1, no choice.
    EXPECT_EQ(model.obtainBankCardsData()[1]->index(), -1);
    EXPECT_EQ(model.obtainGradeData()[0]->index(), 3);
    // The takeover moves the current index to 3 but not the default, so a reset would go back to
    // 0.
    EXPECT_EQ(model.obtainGradeData()[0]->defIndex(), 0);
    // Not cached: the archive is as it was.
    EXPECT_EQ(FiltersModel::archiveLocalFile(), archive);
}

// The first model finds no archive, asks the server and writes one; the second lives on that file.
TEST_F(FiltersModelTest, TheServerIsAskedOnlyWithoutAFreshArchive)
{
    server.route(kFiltersModelPath, LoopbackResponse::json(kCatalogue));
    RecordingModelDelegate delegate;

    FiltersModel loaded(true, &delegate);
    loaded.loading();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    EXPECT_EQ(delegate.answers[0].requestCode, 0);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, kFiltersModelPath);
    EXPECT_EQ(request.queryValue(QStringLiteral("vlm")), QStringLiteral("1"));
    EXPECT_TRUE(request.hasQueryKey(QStringLiteral("terminal_type")));
    EXPECT_TRUE(request.hasQueryKey(QStringLiteral("hashcode")));
    EXPECT_EQ(loaded.timestamp(), kNow);
    EXPECT_EQ(FiltersModel::archiveLocalFile().value(QStringLiteral("Timestamp")).toDateTime(), kNow);
    // The eight groups of the catalogue; the map gives its keys in alphabetical order.
    EXPECT_EQ(loaded.data().keys(), QStringList({"ac", "bc", "ce", "cl", "ge", "oc", "ss", "ts"}));

    FiltersModel cached(true, &delegate);
    cached.loading();
    // No waiting here: with a fresh archive the delegate is told before loading returns.
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[1].resultCode, 0);
    // Still the one request of the first model.
    EXPECT_EQ(server.requestCount(kFiltersModelPath), 1);
    EXPECT_EQ(cached.obtainCompanyData()[0]->title(), QStringLiteral("一号租车"));
}

// A refusal gives 1 and keeps the server's words, taken from data or from message. A reply that
// cannot be used gives -1 without words, and so does a catalogue without a readable firm.
TEST_F(FiltersModelTest, RefusalsKeepTheirWordsAndUnusableRepliesFailAndWriteNothing)
{
    struct Case {
        const char* name;
        bool cache;
        QByteArray body;
        int result;
        QString message;
    };
    // The whole catalogue except that its list of firms goes by another name, so the other groups
    // alone must not count as success.
    QByteArray halfCatalogue = kCatalogue;
    halfCatalogue.replace("\"cl\"", "\"gone\"");
    const Case cases[] = {
        {"refused", true, R"({"success":false,"data":"忙"})", 1, QStringLiteral("忙")},
        {"refused under message", true, R"({"success":0,"message":"维护中"})", 1, QStringLiteral("维护中")},
        {"refused without words", true, R"({"success":false})", 1, QString()},
        {"not JSON", true, "<html>502</html>", -1, QString()},
        {"data null", true, R"({"success":true,"data":null})", -1, QString()},
        {"data a text", true, R"({"success":true,"data":"abc"})", -1, QString()},
        {"firms not a list", true, R"({"success":true,"data":{"cl":{"c":"A"},"bc":[],"ac":[],"oc":[]}})", -1,
            QString()},
        {"no firm", true, R"({"success":true,"data":{"cl":[],"bc":[],"ac":[],"oc":[]}})", -1, QString()},
        {"no firm readable", true, R"({"success":true,"data":{"cl":[1,"A",null,[]],"bc":[],"ac":[],"oc":[]}})", -1,
            QString()},
        {"firms missing", true, halfCatalogue, -1, QString()},
        {"success, not cached", false, kCatalogue, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiltersModel model(c.cache, nullptr);
        EXPECT_EQ(model.parseReply(c.body), c.result);
        EXPECT_EQ(model.success(), c.result == 0);
        EXPECT_EQ(model.message(), c.message);
        // Holds for the successful case too, as that model has caching off. Nothing clears the
        // file between cases, so one unwanted write would also fail those after it.
        EXPECT_FALSE(QFile::exists(archivePath()));
    }
    // An empty catalogue is not written either.
    FiltersModel empty(true, nullptr);
    // Caching is on here, so it is the lack of data that must stop the write.
    empty.cacheFile();
    EXPECT_FALSE(QFile::exists(archivePath()));
}
