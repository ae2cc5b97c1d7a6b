#include "core/storage/MVTBuffer.h"

#include "core/foundation/StringExt.h"
#include "core/storage/BufferArchiveCheck.h"
#include "core/storage/BufferWriteException.h"
#include "platform/base/NotificationCenter.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

// One of the app's own types whose reader reads texts and numbers alone, as a place's does.
struct BufferTestPlace {
    QString name;
    qint32 rank = 0;
    bool operator==(const BufferTestPlace& other) const = default;
};
QDataStream& operator<<(QDataStream& out, const BufferTestPlace& place)
{
    return out << place.name << place.rank;
}
QDataStream& operator>>(QDataStream& in, BufferTestPlace& place)
{
    return in >> place.name >> place.rank;
}
Q_DECLARE_METATYPE(BufferTestPlace)

// One whose reader makes something each time it reads, as the platform form's view entry does.
struct BufferTestView {
    qint32 field = 0;
    bool operator==(const BufferTestView& other) const = default;
};
int bufferTestViewsMade = 0;
QDataStream& operator<<(QDataStream& out, const BufferTestView& view)
{
    return out << view.field;
}
QDataStream& operator>>(QDataStream& in, BufferTestView& view)
{
    ++bufferTestViewsMade;
    return in >> view.field;
}
Q_DECLARE_METATYPE(BufferTestView)

namespace
{

struct Unarchivable {
    int value = 0;
};

QString md5(const char* key)
{
    return StringExt::stringFromMD5(QString::fromUtf8(key));
}

// An entry file as the cache writes one: the mark, the format, the archive and its digest.
QByteArray entryFile(const QByteArray& payload)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x4D565442) << quint16(2) << payload << QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    return bytes;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Each test gets a cache over a folder of its own.
class MVTBufferTest : public ::testing::Test
{
protected:
    QString folder() const { return m_root.path() + QStringLiteral("/buffer"); }
    QString fileOf(const char* key) const { return folder() + QLatin1Char('/') + md5(key); }
    // The archive, written as an entry file under its own digest, reads as no entry.
    bool readsAsNoEntry(const QByteArray& payload)
    {
        QDir().mkpath(folder());
        QFile file(fileOf("written"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(entryFile(payload));
        file.close();
        return !m_cache.objectForKey("written").isValid();
    }

    QTemporaryDir m_root;
    MVTBuffer m_cache{folder()};
};

TEST_F(MVTBufferTest, EntriesStayInMemoryUntilAMemoryWarningThenComeBackFromTheirFiles)
{
    QVariantMap regions;
    regions.insert(QStringLiteral("name"), QString::fromUtf8("上海"));
    regions.insert(QStringLiteral("ids"), QVariantList{1, 2, 3});
    const QVariant values[] = {
        QVariant(regions),
        QVariant(QByteArray("\x00\xff", 2)),
        QVariant(QDateTime(QDate(2013, 5, 9), QTime(8, 0), QTimeZone::utc())),
    };
    const std::pair<const char*, std::function<void(MVTBuffer&)>> warnings[] = {
        {"notification",
            [](MVTBuffer&) {
                NotificationCenter::defaultCenter().postNotificationName(
                    QString::fromLatin1(NotificationCenter::kMemoryWarning));
            }},
        {"flush", [](MVTBuffer& cache) { cache.flush(); }},
    };
    ASSERT_EQ(m_cache.bufferPath(), folder());
    for (const auto& [how, warn] : warnings) {
        for (const QVariant& value : values) {
            SCOPED_TRACE(std::string(how) + " " + value.metaType().name());
            ASSERT_TRUE(m_cache.setObjectForKey(value, "regions"));
            EXPECT_FALSE(QFile::exists(fileOf("regions")));
            EXPECT_EQ(m_cache.objectForKey("regions"), value);

            warn(m_cache);
            EXPECT_TRUE(m_cache.buffer().isEmpty());
            ASSERT_TRUE(QFile::exists(fileOf("regions")));

            EXPECT_EQ(m_cache.objectForKey("regions"), value);
            EXPECT_TRUE(m_cache.buffer().contains(md5("regions"))) << "read back into memory";
            // A later launch finds the entry in the same folder.
            MVTBuffer relaunched(folder());
            EXPECT_EQ(relaunched.objectForMD5(md5("regions")), value);
            m_cache.removeObjectForKey("regions");
        }
    }
}

TEST_F(MVTBufferTest, RemovalDeletesTheEntryAndItsFile)
{
    m_cache.setObjectForKey(1, "gone");
    m_cache.flush();
    ASSERT_TRUE(QFile::exists(fileOf("gone")));
    m_cache.removeObjectForKey("gone");
    EXPECT_FALSE(QFile::exists(fileOf("gone")));
    EXPECT_FALSE(m_cache.objectForKey("gone").isValid());

    // Setting nothing removes too.
    m_cache.setObjectForKey(2, "unset");
    m_cache.flush();
    m_cache.objectForKey("unset");
    EXPECT_TRUE(m_cache.setObjectForKey(QVariant(), "unset"));
    EXPECT_FALSE(QFile::exists(fileOf("unset")));
    EXPECT_FALSE(m_cache.objectForKey("unset").isValid());
}

TEST_F(MVTBufferTest, RemoveAllObjectsDeletesEntriesInMemoryAndOnDisk)
{
    m_cache.setObjectForKey(1, "written");
    m_cache.flush();
    m_cache.setObjectForKey(2, "in memory");
    m_cache.removeAllObjects();
    EXPECT_TRUE(filesIn(folder()).isEmpty());
    EXPECT_FALSE(m_cache.objectForKey("written").isValid());
    EXPECT_FALSE(m_cache.objectForKey("in memory").isValid());
    EXPECT_TRUE(QDir(folder()).exists());
}

TEST_F(MVTBufferTest, ClearLeavesAMemoryOnlyCache)
{
    m_cache.setObjectForKey(1, "old");
    m_cache.flush();
    m_cache.clear();
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(m_cache.bufferPath().isNull());
    EXPECT_FALSE(m_cache.objectForKey("old").isValid());

    m_cache.setObjectForKey(2, "new");
    m_cache.flush();
    EXPECT_FALSE(QDir(folder()).exists()) << "nothing is written again";
    EXPECT_EQ(m_cache.objectForKey("new").toInt(), 2) << "an entry that could not be written stays in memory";
    EXPECT_TRUE(m_cache.objectPath(md5("new")).isNull());
}

TEST_F(MVTBufferTest, FailedWriteKeepsTheEntryInMemory)
{
    // A folder in the place of one entry's file makes only that write fail.
    ASSERT_TRUE(QDir().mkpath(fileOf("blocked")));
    m_cache.setObjectForKey(QStringLiteral("kept"), "blocked");
    m_cache.setObjectForKey(QStringLiteral("written"), "free");
    m_cache.flush();
    EXPECT_EQ(m_cache.buffer().keys(), QStringList{md5("blocked")});
    EXPECT_EQ(m_cache.objectForKey("blocked").toString(), "kept");
    EXPECT_TRUE(QFile::exists(fileOf("free")));
}

TEST_F(MVTBufferTest, EmptyKeyStoresAndFindsNothing)
{
    EXPECT_FALSE(m_cache.setObjectForKey(1, QString()));
    EXPECT_FALSE(m_cache.setObjectForKey(1, ""));
    EXPECT_TRUE(m_cache.buffer().isEmpty());
    EXPECT_FALSE(m_cache.objectForKey("").isValid());
    m_cache.flush();
    EXPECT_TRUE(filesIn(folder()).isEmpty());
}

TEST_F(MVTBufferTest, ValueThatCannotBeArchivedThrows)
{
    try {
        m_cache.setObjectForKey(QVariant::fromValue(Unarchivable{}), "bad");
        FAIL() << "no exception";
    } catch (const BufferWriteException& exception) {
        EXPECT_EQ(exception.name(), "Buffer write exception");
        EXPECT_TRUE(exception.reason().endsWith(" didn't conforms to NSCoding")) << qPrintable(exception.reason());
        EXPECT_TRUE(exception.reason().contains("Unarchivable"));
    }
    EXPECT_TRUE(m_cache.buffer().isEmpty());
}

TEST_F(MVTBufferTest, UnreadableOrForeignFilesAreNoEntries)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("garbage"), QByteArray(64, '\xff')}) {
        QFile file(fileOf("broken"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(m_cache.objectForKey("broken").isValid());
    }
    // Entry names never reach outside the folder.
    for (const char* name : {"", ".", "..", "../outside"}) {
        EXPECT_TRUE(m_cache.objectPath(QLatin1String(name)).isNull()) << name;
        EXPECT_FALSE(m_cache.setObjectForMD5(1, QLatin1String(name))) << name;
    }
}

TEST_F(MVTBufferTest, DamagedEntryFilesAreNoEntries)
{
    m_cache.setObjectForKey(QVariantList{QStringLiteral("北京"), QStringLiteral("上海")}, "cities");
    m_cache.flush();
    QFile file(fileOf("cities"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // Every single byte changed, and the file cut anywhere, reads as a missing entry.
    for (qsizetype at = 0; at < written.size(); ++at) {
        QByteArray damaged = written;
        damaged[at] = static_cast<char>(damaged.at(at) ^ 0x5a);
        for (const QByteArray& bytes : {damaged, written.left(at)}) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            EXPECT_FALSE(m_cache.objectForKey("cities").isValid()) << at;
        }
    }
}

// An entry whose digest is right may still claim what it does not hold: Qt's list reader makes
// room for the count before it reads an item, and 4G items once asked for 128 GiB. A count is
// believed only as far as the bytes after it go, and nesting only as deep as a stack walks.
TEST_F(MVTBufferTest, ArchivesClaimingMoreThanTheyHoldAreNoEntries)
{
    const auto variantHead = [](QMetaType::Type type) {
        QByteArray head;
        QDataStream out(&head, QIODevice::WriteOnly);
        out << quint32(type) << qint8(0);
        return head;
    };
    const auto count = [](quint32 items) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << items;
        return bytes;
    };
    QByteArray nested = variantHead(QMetaType::Bool) + '\1';
    for (int level = 0; level < 100000; ++level)
        nested = variantHead(QMetaType::QVariantList) + count(1) + nested;
    const struct {
        const char* what;
        QByteArray payload;
    } claims[] = {
        {"a list of 4G items", variantHead(QMetaType::QVariantList) + count(0xFFFFFFFE)},
        {"a list of more items than bytes left",
            variantHead(QMetaType::QVariantList) + count(3) + variantHead(QMetaType::Bool) + '\1'},
        {"texts of 4G items", variantHead(QMetaType::QStringList) + count(0xFFFFFFFE)},
        {"a map of 4G entries", variantHead(QMetaType::QVariantMap) + count(0xFFFFFFFE)},
        {"a list inside a map",
            variantHead(QMetaType::QVariantMap) + count(1) + count(0) + variantHead(QMetaType::QVariantList)
                + count(0xFFFFFFFE)},
        {"lists nested 100,000 deep", nested},
        {"a type no entry holds", variantHead(QMetaType::QPolygon) + count(0xFFFFFFFE)},
    };
    for (const auto& claim : claims)
        EXPECT_TRUE(readsAsNoEntry(claim.payload)) << claim.what;
    // What the cache writes, nested as deep as any object the app keeps, reads back.
    const QVariant kept = QVariantMap{{QStringLiteral("cities"),
        QVariantList{QStringList{QStringLiteral("北京")}, QVariantHash{{QStringLiteral("n"), 1}}, QVariant(),
            QByteArray("x"), QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc())}}};
    m_cache.setObjectForKey(kept, "kept");
    m_cache.flush();
    EXPECT_EQ(m_cache.objectForKey("kept"), kept);
}

// The app's own types in an entry: one whose reader reads texts and numbers is read as data and
// the check goes on after it (a place followed by a list claiming 4G items once passed, and Qt's
// reader made room for them); one whose reader makes something is believed as the whole entry
// alone, and inside a list or a map is no entry, its reader never run.
TEST_F(MVTBufferTest, TheAppsOwnTypesAreReadAsDataOrOnlyAsTheWholeEntry)
{
    using OwnType = BufferArchiveCheck::OwnType;
    BufferArchiveCheck::declareOwnType(QMetaType(qRegisterMetaType<BufferTestPlace>()), OwnType::Data);
    BufferArchiveCheck::declareOwnType(QMetaType(qRegisterMetaType<BufferTestView>()), OwnType::WholeEntry);
    qRegisterMetaType<QList<BufferTestPlace>>();
    qRegisterMetaType<QMap<QString, BufferTestPlace>>();
    qRegisterMetaType<QList<BufferTestView>>();
    const BufferTestPlace place{QStringLiteral("上海"), 3};
    const auto archived = [](const std::function<void(QDataStream&)>& write) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        write(out);
        return payload;
    };
    // A list's head claiming 4G items, with nothing after it.
    const auto hugeList
        = [](QDataStream& out) { out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(0xFFFFFFFF); };
    const struct {
        const char* what;
        QByteArray payload;
    } refused[] = {
        {"a place, then a list of 4G items", archived([&](QDataStream& out) {
             out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(2) << QVariant::fromValue(place);
             hugeList(out);
         })},
        {"a map holding a place, then a list of 4G items", archived([&](QDataStream& out) {
             out << quint32(QMetaType::QVariantMap) << qint8(0) << quint32(2) << QStringLiteral("a")
                 << QVariant::fromValue(place) << QStringLiteral("b");
             hugeList(out);
         })},
        {"places claiming 4G items", archived([&](QDataStream& out) {
             out << quint32(QMetaType::User) << qint8(0) << "QList<BufferTestPlace>" << quint32(0xFFFFFFFF) << place;
         })},
        {"a view inside a list",
            archived([](QDataStream& out) { out << QVariantList{QVariant::fromValue(BufferTestView{7})}; })},
        {"a view inside a map", archived([](QDataStream& out) {
             out << QVariantMap{{QStringLiteral("v"), QVariant::fromValue(BufferTestView{7})}};
         })},
        {"a list of views",
            archived([](QDataStream& out) { out << QVariant::fromValue(QList<BufferTestView>{BufferTestView{7}}); })},
    };
    for (const auto& entry : refused)
        EXPECT_TRUE(readsAsNoEntry(entry.payload)) << entry.what;
    EXPECT_EQ(bufferTestViewsMade, 0) << "no view was made for a refused entry";

    // What the cache writes of them reads back, a view as the whole entry made once.
    const QVariant kept[] = {
        QVariantList{QVariant::fromValue(place), QVariantList{1, QStringLiteral("x")}, QVariant::fromValue(place)},
        QVariant::fromValue(QList<BufferTestPlace>{place, BufferTestPlace{}}),
        QVariant::fromValue(QMap<QString, BufferTestPlace>{{QStringLiteral("p"), place}}),
        QVariant::fromValue(BufferTestView{7}),
    };
    for (const QVariant& value : kept) {
        SCOPED_TRACE(value.metaType().name());
        m_cache.setObjectForKey(value, "own");
        m_cache.flush();
        EXPECT_EQ(m_cache.objectForKey("own"), value);
        m_cache.removeObjectForKey("own");
    }
    EXPECT_EQ(bufferTestViewsMade, 1);
}

TEST_F(MVTBufferTest, FolderFallsBackToTheDefaultAndTheSharedCachesHaveTheirs)
{
    EXPECT_FALSE(m_cache.readyBufferPath(QString()));
    MVTBuffer fallback{QString()};
    EXPECT_EQ(fallback.bufferPath(), MVTBuffer::defaultBufferPath());

    EXPECT_EQ(MVTBuffer::sharedBuffer(), MVTBuffer::sharedBuffer());
    EXPECT_EQ(MVTBuffer::sharedBuffer()->bufferPath(), MVTBuffer::defaultBufferPath());
    EXPECT_EQ(MVTBuffer::temporaryBuffer()->bufferPath(), MVTBuffer::tmpBufferPath());
    EXPECT_NE(MVTBuffer::defaultBufferPath(), MVTBuffer::tmpBufferPath());

    m_cache.setObjectForKey(QStringLiteral("v"), "k");
    const QString text = m_cache.description();
    EXPECT_TRUE(text.startsWith("MVTBuffer: {\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains(md5("k") + " = v"));
    EXPECT_TRUE(text.contains("bufferPath=" + folder()));
}

} // namespace
