/*
 * Checks a key-value store that keeps its values in memory, one store per file name, and saves
 * them as a property list in Documents. The usual path is to fetch a store by name, put values,
 * commit, drop the registry as a new launch would, then fetch again and read what came from the
 * file. Tests of damaged files put the bad content in place first, because a store reads its file
 * when it is first fetched after a reset. The registry and the replace hook outlive a single test,
 * so the fixture resets both.
 */
#include "core/storage/SharedPreference.h"

#include "BinaryPlistFiles.h"

#include "core/storage/FileHelpers.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/PlistCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

#include <sys/stat.h>

namespace
{

// The resources hold a seed under this name, with "city" and "days" in it, so its store is not
// empty even when Documents has no such file.
const QString kSeeded = QStringLiteral("seedtest_movanta.plist");

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result is void because ASSERT_TRUE returns from the function it stands in: a failed open is
// reported, but the calling test goes on. The file is closed, and so flushed, when the helper
// returns.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// Mode 0600 passes and 0640 fails on the group's read bit. A missing file has no permissions at
// all, so it fails on the owner's bits. The owner's execute bit is not looked at.
bool isPrivateFile(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & others) == 0 && (permissions & QFileDevice::ReadOwner)
        && (permissions & QFileDevice::WriteOwner);
}

// Each test starts as a fresh launch with none of the files it uses in Documents.
class SharedPreferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture object is new for each test, so m_names is still empty here and only the two
        // fixed names are removed. Files from uniqueName are removed in TearDown, while their
        // names are still known.
        removeFiles();
        SharedPreference::resetRegistryForTesting();
    }
    void TearDown() override
    {
        // A test that stops early may leave its hook set, and a hook that ends the process would
        // end the whole run at the next commit.
        FileHelpers::setBeforeReplaceHookForTesting({});
        removeFiles();
        SharedPreference::resetRegistryForTesting();
    }
    // Stands for a new launch within one process. Values that were not committed are lost to the
    // next fetch, so the tests fetch the store again afterwards and read through the new pointer.
    static void restart() { SharedPreference::resetRegistryForTesting(); }
    static QString path(const QString& name) { return AppPaths::documentsFile(name); }

    // The name depends on the tag alone: "one" gives test_one.plist on each run. Two tests with
    // the same tag would share a file. The name is noted so that TearDown can remove the file.
    QString uniqueName(const char* tag)
    {
        const QString name = QStringLiteral("test_%1.plist").arg(QLatin1String(tag));
        m_names << name;
        return name;
    }

private:
    void removeFiles()
    {
        // Only the file itself and its ".corrupt" neighbour are covered; a test that makes files
        // with other endings has to remove them itself.
        for (const QString& name : m_names + QStringList{kSeeded, QStringLiteral("loginpref_movanta.plist")}) {
            for (const QString& file : {path(name), path(name) + QStringLiteral(".corrupt")}) {
                // Tests leave plain files, links, pipes or folders under these names. The first
                // call removes all but a folder, the second a folder with its contents, and the
                // one that does not apply does nothing harmful.
                QFile::remove(file);
                QDir(file).removeRecursively();
            }
        }
    }
    QStringList m_names;
};

// Reading must work from the seed alone, without creating a file; the first commit then makes the
// file that later launches read.
TEST_F(SharedPreferenceTest, StartsFromTheResourceSeedAndTheFirstCommitWritesDocuments)
{
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(kSeeded);
    EXPECT_EQ(store->obtainString("city"), QString::fromUtf8("北京"));
    EXPECT_EQ(store->obtainInt("days"), 3);
    EXPECT_FALSE(QFile::exists(path(kSeeded))) << "nothing is written before a commit";

    store->putInt(5, "days");
    ASSERT_TRUE(store->commit());
    ASSERT_TRUE(QFile::exists(path(kSeeded)));
    EXPECT_TRUE(isPrivateFile(path(kSeeded)));

    // From now on the Documents file wins over the seed.
    restart();
    SharedPreference* again = SharedPreference::sharedPreferenceWithFileName(kSeeded);
    // A different object shows that the registry was really emptied, so the values below are not
    // the ones left in the first store's memory.
    EXPECT_NE(again, store);
    EXPECT_EQ(again->obtainInt("days"), 5);
    // The test never put "city", so this shows that a commit of one changed key does not lose the
    // seed's other values.
    EXPECT_EQ(again->obtainString("city"), QString::fromUtf8("北京"));
}

TEST_F(SharedPreferenceTest, OneStorePerFileName)
{
    const QString name = uniqueName("one");
    SharedPreference* first = SharedPreference::sharedPreferenceWithFileName(name);
    SharedPreference* second = SharedPreference::sharedPreferenceWithFileName(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    first->putString("shared", "key");
    EXPECT_EQ(second->obtainString("key"), "shared") << "seen without a commit";
    EXPECT_EQ(first->fileName(), name);

    // Pairs each named accessor with the file it must open, so that a mixed-up name shows in the
    // trace. None of these stores is committed here, so the loop leaves no files to remove.
    struct Accessor {
        SharedPreference* (*get)();
        const char* fileName;
    };
    const Accessor accessors[] = {
        {&SharedPreference::mainSharedPreference, "pref_movanta.plist"},
        {&SharedPreference::isSelectedSearSharedPreference, "isSear_movanta.plist"},
        {&SharedPreference::airMainSharedPreference, "airpref_movanta.plist"},
        {&SharedPreference::unairMainSharedPreference, "unairpref_movanta.plist"},
        {&SharedPreference::dailyMainSharedPreference, "dailypref_movanta.plist"},
        {&SharedPreference::weddingMainSharedPreference, "weddingpref_movanta.plist"},
        {&SharedPreference::loginMainSharedPreference, "loginpref_movanta.plist"},
        {&SharedPreference::kNewTrackCodeSharedPreference, "kNewTrackCode.plist"},
    };
    for (const Accessor& accessor : accessors) {
        SCOPED_TRACE(accessor.fileName);
        SharedPreference* store = accessor.get();
        EXPECT_EQ(store->fileName(), QLatin1String(accessor.fileName));
        // The same pointer, not just the same file: an accessor and a fetch by name must share
        // unsaved values too, or the later commit of one would undo the other's.
        EXPECT_EQ(store, SharedPreference::sharedPreferenceWithFileName(QLatin1String(accessor.fileName)));
    }

    // Names that are no plain file name would reach outside Documents.
    for (const char* bad : {"", ".", "..", "../escape.plist", "sub/inner.plist"})
        EXPECT_EQ(SharedPreference::sharedPreferenceWithFileName(QLatin1String(bad)), nullptr) << bad;
}

TEST_F(SharedPreferenceTest, TypedReadsWithDefaults)
{
    // One stored value with the reading expected from each typed getter.
    struct Row {
        const char* what;
        QVariant stored; // invalid: the key is absent
        bool asBool;
        int asInt;
        qint64 asLong;
        float asFloat;
        QString asString; // null: the default
    };
    const int intMax = std::numeric_limits<int>::max();
    const QString noText;
    // Number readings of text skip leading blanks and stop at the first character that does not
    // fit. For "  -3.7e1x" the integer getters stop at the point and give -3, while the float
    // getter takes the exponent and gives -37. Values past the int range are held at its end:
    // 99999999999 reads as 2147483647 through obtainInt but whole through obtainLong. "YES" is
    // true although its number is 0, and "000" is false.
    const Row rows[] = {
        {"text with a number first", QStringLiteral("12abc"), true, 12, 12, 12.0f, QStringLiteral("12abc")},
        {"text without number", QStringLiteral("abc"), false, 0, 0, 0.0f, QStringLiteral("abc")},
        {"negative real text", QStringLiteral("  -3.7e1x"), true, -3, -3, -37.0f, QStringLiteral("  -3.7e1x")},
        {"YES text", QStringLiteral("YES"), true, 0, 0, 0.0f, QStringLiteral("YES")},
        {"zeros text", QStringLiteral("000"), false, 0, 0, 0.0f, QStringLiteral("000")},
        {"text beyond int", QStringLiteral("99999999999"), true, intMax, 99999999999LL, 99999999999.0f,
            QStringLiteral("99999999999")},
        {"real is cut toward zero", -3.9, true, -3, -3, -3.9f, QStringLiteral("-3.9")},
        {"boolean", true, true, 1, 1, 1.0f, QStringLiteral("1")},
        {"zero", 0, false, 0, 0, 0.0f, QStringLiteral("0")},
        {"long beyond int", qlonglong(1) << 40, true, intMax, qlonglong(1) << 40, float(qlonglong(1) << 40),
            QStringLiteral("1099511627776")},
    };
    const QString name = uniqueName("typed");
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    // The row's description is also its key, so descriptions must differ; a repeated one would
    // overwrite the earlier row's value.
    for (const Row& row : rows)
        store->putObject(row.stored, QLatin1String(row.what));
    store->putObject(QVariantList{1, 2}, "list");

    // The same readings from memory and after the values went through the file.
    for (const char* phase : {"memory", "file"}) {
        if (QLatin1String(phase) == QLatin1String("file")) {
            // Without a written file the second pass would open an empty store and every row would
            // fail, so the test stops here instead.
            ASSERT_TRUE(store->commit());
            restart();
            store = SharedPreference::sharedPreferenceWithFileName(name);
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(phase) + ": " + row.what);
            const QString key = QLatin1String(row.what);
            EXPECT_EQ(store->obtainBOOL(key), row.asBool);
            // The default of 77 must not show for any row: "abc" is present and reads as 0, since
            // text without a number still counts as a value.
            EXPECT_EQ(store->obtainInt(key, 77), row.asInt);
            EXPECT_EQ(store->obtainLong(key), row.asLong);
            EXPECT_FLOAT_EQ(store->obtainFloat(key), row.asFloat);
            EXPECT_EQ(store->obtainString(key, "default"), row.asString);
        }
        SCOPED_TRACE(phase);
        // Absent keys give the zero values, or the default when one is given.
        EXPECT_FALSE(store->obtainBOOL("absent"));
        EXPECT_TRUE(store->obtainBOOL("absent", true));
        EXPECT_EQ(store->obtainInt("absent"), 0);
        EXPECT_EQ(store->obtainInt("absent", 7), 7);
        EXPECT_EQ(store->obtainLong("absent", -8), -8);
        EXPECT_FLOAT_EQ(store->obtainFloat("absent", 1.5f), 1.5f);
        // Stricter than a check for an empty string: the result must be null, so QString("") would
        // not pass.
        EXPECT_TRUE(store->obtainString("absent").isNull());
        EXPECT_EQ(store->obtainString("absent", "d"), "d");
        EXPECT_FALSE(store->obtainObject("absent").isValid());
        EXPECT_EQ(store->obtainObject("absent", 3).toInt(), 3);
        // A value without a number or text form reads as absent; as an object it is itself.
        EXPECT_EQ(store->obtainInt("list", 9), 9);
        EXPECT_EQ(store->obtainString("list", "d"), "d");
        EXPECT_EQ(store->obtainObject("list").toList(), (QVariantList{1, 2}));
    }
}

TEST_F(SharedPreferenceTest, WritesOfNothingKeepTheValueAndOnlyCommitTouchesTheFile)
{
    const QString name = uniqueName("writes");
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    store->putString("first", "text");
    // A null string and an invalid variant are ignored. They neither overwrite "first" nor remove
    // the key; removing takes an explicit remove or clear.
    store->putString(QString(), "text");
    store->putObject(QVariant(), "text");
    EXPECT_EQ(store->obtainString("text"), "first");

    store->putBOOL(true, "flag");
    store->putFloat(0.25f, "ratio");
    store->putLong(qlonglong(1) << 40, "big");
    // The four are "text", "flag", "ratio" and "big"; the two ignored writes added nothing.
    EXPECT_EQ(store->count(), 4);
    store->remove("flag");
    EXPECT_EQ(store->count(), 3);
    EXPECT_FALSE(QFile::exists(path(name)));

    ASSERT_TRUE(store->commit());
    // Empties the memory only. The three values committed just before must come back after the
    // restart.
    store->clear();
    EXPECT_EQ(store->count(), 0);
    restart();
    store = SharedPreference::sharedPreferenceWithFileName(name);
    EXPECT_EQ(store->count(), 3) << "clear without commit leaves the file as it was";
    // 0.25 is a power of two, so it has an exact binary form.
    EXPECT_FLOAT_EQ(store->obtainFloat("ratio"), 0.25f);
    EXPECT_EQ(store->obtainLong("big"), qlonglong(1) << 40);
}

TEST_F(SharedPreferenceTest, CommitIsAllOrNothing)
{
    const QString name = uniqueName("atomic");
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    // Gives the file a committed state for the interrupted commit to spare.
    store->putString("old", "state");
    ASSERT_TRUE(store->commit());
    const QByteArray before = readAll(path(name));

    // The process dies after the new content is written but before it replaces the file.
    store->putString(QString(5000, QLatin1Char('n')), "state");
    // _Exit runs no destructors or exit handlers, so nothing tidies up after the commit, much as
    // when a process is killed.
    FileHelpers::setBeforeReplaceHookForTesting([](const QString&) { std::_Exit(0); });
    // The commit runs in a child process, which works on the same files as this one. Exit code 0
    // comes from the hook; a commit that returned without reaching it would fail the check.
    EXPECT_EXIT(store->commit(), ::testing::ExitedWithCode(0), "");
    // The hook was set in this process too, and would end the test run at the next commit here.
    FileHelpers::setBeforeReplaceHookForTesting({});

    EXPECT_EQ(readAll(path(name)), before);
    // The store in this process still holds the 5000 letters in memory, so only a new one shows
    // what the file says.
    restart();
    SharedPreference* reread = SharedPreference::sharedPreferenceWithFileName(name);
    EXPECT_EQ(reread->obtainString("state"), "old");
    EXPECT_FALSE(QFile::exists(path(name) + QStringLiteral(".corrupt")));
}

TEST_F(SharedPreferenceTest, FailedCommitReportsFalseAndKeepsMemory)
{
    // A folder where the file should be: the write cannot happen.
    const QString name = uniqueName("blocked");
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    // The folder has to come after the store is fetched. Were it there before, opening the store
    // would move it aside and the commit would succeed.
    ASSERT_TRUE(AppPaths::makePrivateDirectory(path(name)));
    store->putInt(1, "kept");
    EXPECT_FALSE(store->commit());
    // The value stays in memory after the failure, so a later commit can still save it.
    EXPECT_EQ(store->obtainInt("kept"), 1);
    QDir(path(name)).removeRecursively();
}

TEST_F(SharedPreferenceTest, UnreadableFileIsSetAsideAndTheStoreWorks)
{
    // In turn: no plist, an empty file, a dictionary cut off in the middle, and a well-formed
    // plist whose root is an array. The last one parses, but a store needs a dictionary at the
    // root.
    const QByteArray badContents[] = {
        "not a plist at all",
        "",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
    };
    const QString name = uniqueName("unreadable");
    for (const QByteArray& bad : badContents) {
        SCOPED_TRACE(bad.constData());
        // An older set-aside file is in the way on each pass. The new one has to take its place,
        // since a rename that refuses an existing target would leave the bad file where it is.
        writeAll(path(name) + QStringLiteral(".corrupt"), "an older bad file");
        writeAll(path(name), bad);
        restart();
        SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
        EXPECT_EQ(store->count(), 0);
        // The bad bytes are kept unchanged under the new name, not thrown away.
        EXPECT_EQ(readAll(path(name) + QStringLiteral(".corrupt")), bad);
        EXPECT_FALSE(QFile::exists(path(name)));

        // After the damage the store must be usable at once, and the new file must be readable on
        // the next launch.
        store->putString("fresh", "state");
        ASSERT_TRUE(store->commit());
        restart();
        EXPECT_EQ(SharedPreference::sharedPreferenceWithFileName(name)->obtainString("state"), "fresh");
    }
}

// A file's size is decided before a byte of it is read: sparse files, which cost the disk
// nothing, at the bound and past it; past it, or claiming an object for every byte (which once
// ended the app at every start), a file is set aside as a damaged one.
TEST_F(SharedPreferenceTest, FilesPastTheBoundOrClaimingAnObjectPerByteAreSetAside)
{
    // Three objects of a binary plist: a dictionary entry that points to objects 1 and 2, then its
    // key and value. The marker byte of a short text is 0x50 plus its length, so "T" (0x54) opens
    // the four letters "kept" and "S" (0x53) the three letters "yes".
    const QList<QByteArray> keptObjects{BinaryPlistFiles::entry(1, 2), "Tkept", "Syes"};
    const qint64 bound = PlistCodec::kMaxFileBytes;
    // The first two rows sit on either side of the size bound, so the bound itself must still be
    // accepted. The third has an allowed size and must be refused for the number of objects it
    // claims.
    const struct {
        const char* what;
        bool claimingEveryByte;
        qint64 size;
        bool readable;
    } files[] = {
        {"a store at the bound", false, bound, true},
        {"a store a byte past it", false, bound + 1, false},
        {"an object per byte, at the bound", true, bound, false},
        {"an object per byte, a gigabyte", true, qint64(1) << 30, false},
    };
    const QString name = uniqueName("sparse");
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        // A file set aside on an earlier pass would otherwise be measured below as if it came from
        // this one.
        QFile::remove(path(name) + QStringLiteral(".corrupt"));
        ASSERT_TRUE(file.claimingEveryByte ? BinaryPlistFiles::writeClaimingEveryByte(path(name), file.size)
                                           : BinaryPlistFiles::writeSparse(path(name), keptObjects, file.size));
        restart();
        SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
        EXPECT_EQ(store->obtainString("kept"), file.readable ? "yes" : QString());
        // QFileInfo gives size 0 for a missing file, so 0 means "not there". On each pass one of
        // the two paths has the full size and the other nothing: the file is moved whole or left
        // alone.
        EXPECT_EQ(QFileInfo(path(name) + QStringLiteral(".corrupt")).size(), file.readable ? 0 : file.size);
        EXPECT_EQ(QFileInfo(path(name)).size(), file.readable ? file.size : 0);
    }
}

// A mebibyte of attributes on the plist's tag once held every start for more than 90 s, read in
// time that grows with the square of their number: now it is set aside before it is parsed.
TEST_F(SharedPreferenceTest, AStoreOfManyAttributesIsSetAsideUnparsed)
{
    const QString name = uniqueName("attributes");
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"";
    // Attribute names must differ within a tag, so a running hexadecimal number is used: a0, a1,
    // up to five digits. At ten bytes or fewer each, a mebibyte holds more than a hundred thousand
    // of them.
    for (int i = 0; file.size() < 1024 * 1024; ++i)
        file += " a" + QByteArray::number(i, 16) + "=\"\"";
    // The rest is a valid store with one key. Had the file been parsed, the count below would be
    // 1.
    file += "><dict><key>kept</key><string>yes</string></dict></plist>\n";
    writeAll(path(name), file);
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    EXPECT_EQ(store->count(), 0);
    EXPECT_EQ(readAll(path(name) + QStringLiteral(".corrupt")), file);
}

// A pipe in the store's place once held every start waiting for a writer; a link led the store's
// read, and its commit, to a file outside. Each is damaged: set aside, and the commit writes the
// store in its place.
TEST_F(SharedPreferenceTest, APipeOrALinkInPlaceOfTheFileIsSetAsideAndTheCommitWritesTheFile)
{
    const QString name = uniqueName("odd");
    const QString outside = path(name) + QStringLiteral(".outside");
    // A readable store with one key, so that following the link would show as a count of 1 instead
    // of 0.
    writeAll(outside, PlistCodec::toXml(QVariantMap{{QStringLiteral("kept"), QStringLiteral("outside")}}));
    const QByteArray before = readAll(outside);
    // A pipe, a link to a real file and a link to a missing one. QFile::link takes the target
    // first and the new link's name second.
    const std::function<bool()> places[] = {
        [&] { return ::mkfifo(QFile::encodeName(path(name)).constData(), 0600) == 0; },
        [&] { return QFile::link(outside, path(name)); },
        [&] { return QFile::link(path(name) + QStringLiteral(".nowhere"), path(name)); },
    };
    for (const std::function<bool()>& place : places) {
        // Takes away the regular file committed on the pass before; neither mkfifo nor QFile::link
        // replaces something that exists.
        QFile::remove(path(name));
        ASSERT_TRUE(place());
        restart();
        SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
        EXPECT_EQ(store->count(), 0);
        EXPECT_FALSE(QFile::exists(path(name)));
        store->putString("fresh", "state");
        ASSERT_TRUE(store->commit());
        EXPECT_EQ(BoundedFile::kindAt(path(name)), BoundedFile::Kind::Regular);
    }
    // The commits after the link was set aside must not have written through it.
    EXPECT_EQ(readAll(outside), before);
    // The fixture does not know this ending, so the file would stay behind in Documents.
    QFile::remove(outside);
    QFile::remove(path(name) + QStringLiteral(".corrupt"));
}

TEST_F(SharedPreferenceTest, AFolderInPlaceOfTheFileIsSetAsideAndTheNextCommitWritesTheFile)
{
    const QString name = uniqueName("folder");
    // Here the folder exists before the store is first fetched, so opening finds it and moves it;
    // a folder that appears later makes the commit fail instead.
    ASSERT_TRUE(AppPaths::makePrivateDirectory(path(name)));
    writeAll(path(name) + QStringLiteral("/inside"), "kept for a look");
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
    EXPECT_EQ(store->count(), 0);
    // The folder is moved with its contents, so nothing a user had in it is lost.
    EXPECT_EQ(readAll(path(name) + QStringLiteral(".corrupt/inside")), "kept for a look");

    store->putString("fresh", "state");
    ASSERT_TRUE(store->commit());
    EXPECT_TRUE(FileHelpers::isFileAtPath(path(name)));
    restart();
    EXPECT_EQ(SharedPreference::sharedPreferenceWithFileName(name)->obtainString("state"), "fresh");
}

TEST_F(SharedPreferenceTest, AnInterruptedCommitsTemporaryFileGoesWhenTheStoreOpens)
{
    const QString name = uniqueName("leftover");
    const QString other = uniqueName("other");
    // What an interrupted commit leaves, next to files that only look alike.
    const QStringList leftovers = {name + ".Ab12Cd", name + ".zzzzzz"};
    const QStringList kept = {name + ".corrupt", name + ".Ab12C", name + ".Ab12Cd.bak", other + ".Ab12Cd"};
    for (const QString& file : leftovers + kept)
        writeAll(path(file), "log_cookie copy");
    // Fetching the store is enough to start the clean-up; no value is read and nothing is
    // committed.
    SharedPreference::sharedPreferenceWithFileName(name);
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFile::exists(path(file))) << file.toStdString();
    for (const QString& file : kept) {
        EXPECT_TRUE(QFile::exists(path(file))) << file.toStdString();
        QFile::remove(path(file));
    }
}

TEST_F(SharedPreferenceTest, BigUnsignedIntegersStayExactAndFractionalDatesKeepTheirSecondInXml)
{
    // Written by another tool as a binary plist: {"big": 2^64-1, "neg": -1,
    // "date": 2000-12-31T23:59:58.5Z, "late": 2013-05-09T10:30:00.25Z}.
    const QByteArray binary = QByteArray::fromHex(
        "62706c6973743030d40102030405060708536269675464617465546c617465536e6567140000000000000000ffffffffffffffff33"
        "bff80000000000003341b73bb22840000013ffffffffffffffff0811151a1f23343d4600000000000001010000000000000009000000"
        "0000000000000000000000004f");
    // 2^64-1 is beyond the signed 64-bit range. Forced into it, the value would turn into -1,
    // which is what "neg" holds, so the two must stay apart.
    const QVariant big(std::numeric_limits<qulonglong>::max());
    // Binary plists count seconds from the start of 2001 in UTC, so this date is -1.5. Cutting
    // toward zero would give -1, which is 23:59:59; the whole second must be rounded down to -2,
    // which is 23:59:58. The second date lies after 2001, where both ways agree.
    const QDateTime date(QDate(2000, 12, 31), QTime(23, 59, 58, 500), QTimeZone::utc());
    const QDateTime late(QDate(2013, 5, 9), QTime(10, 30, 0, 250), QTimeZone::utc());
    const QString name = uniqueName("exact");
    writeAll(path(name), binary);
    // The first pass reads the binary file and its commit rewrites it as XML; the second pass
    // reads that XML.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "as read" : "as written back");
        restart();
        SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(name);
        EXPECT_EQ(store->obtainObject("big"), big);
        EXPECT_EQ(store->obtainObject("neg").toLongLong(), -1);
        // The binary form keeps the fraction; XML, as written back, has whole seconds.
        const auto second = [run](const QDateTime& at) { return run == 0 ? at : at.addMSecs(-at.time().msec()); };
        // On the second pass 23:59:58.500 loses its 500 ms and 23:59:58.000 is expected.
        EXPECT_EQ(store->obtainObject("date").toDateTime(), second(date));
        EXPECT_EQ(store->obtainObject("late").toDateTime(), second(late));
        ASSERT_TRUE(store->commit());
    }
    const QByteArray written = readAll(path(name));
    // The text itself is checked as well, since a reader and a writer with matching mistakes would
    // agree with each other.
    EXPECT_TRUE(written.contains("<integer>18446744073709551615</integer>")) << written.toStdString();
    EXPECT_TRUE(written.contains("<integer>-1</integer>"));
    EXPECT_TRUE(written.contains("<date>2000-12-31T23:59:58Z</date>"));
    EXPECT_TRUE(written.contains("<date>2013-05-09T10:30:00Z</date>"));
}

TEST_F(SharedPreferenceTest, SignInStoreIsReadableByTheUserAlone)
{
    SharedPreference* login = SharedPreference::loginMainSharedPreference();
    login->putString("session=abc;", "log_cookie");
    ASSERT_TRUE(login->commit());
    EXPECT_TRUE(isPrivateFile(path("loginpref_movanta.plist")));
    // Also when an earlier file was readable by others.
    QFile::setPermissions(path("loginpref_movanta.plist"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Nothing was put since the last commit, yet the file must be private again: a commit may not
    // skip its work because the values are unchanged, nor take over the old file's permissions.
    ASSERT_TRUE(login->commit());
    EXPECT_TRUE(isPrivateFile(path("loginpref_movanta.plist")));
    // Read straight from the file, past the store's memory, to show that the value is really
    // there.
    EXPECT_EQ(PlistCodec::dictionaryFromFile(path("loginpref_movanta.plist")).value("log_cookie"), "session=abc;");
}

} // namespace
