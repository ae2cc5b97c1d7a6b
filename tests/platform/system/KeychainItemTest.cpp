#include "platform/system/KeychainItem.h"

#include "NoFileAtPath.h"

#include "platform/base/BoundedFile.h"
#include "platform/base/PlistCodec.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>

namespace
{

class KeychainItemTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(KeychainItem::storePath()); }
    void TearDown() override { QFile::remove(KeychainItem::storePath()); }
};

} // namespace

TEST_F(KeychainItemTest, MissingItemHasNoAccount)
{
    bool ok = false;
    EXPECT_TRUE(KeychainItem("uniqueId").account(&ok).isNull());
    EXPECT_TRUE(ok);
}

TEST_F(KeychainItemTest, AccountIsStoredUnderTheGenericAttribute)
{
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(KeychainItem("other").setAccount("x"));
    bool ok = false;
    EXPECT_EQ(KeychainItem("uniqueId").account(&ok), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(ok);
    EXPECT_EQ(KeychainItem("other").account(), "x");
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("second"));
    EXPECT_EQ(KeychainItem("uniqueId").account(), "second");

    const QVariantMap store = PlistCodec::dictionaryFromFile(KeychainItem::storePath());
    const QVariantMap item = store.value("uniqueId").toMap();
    EXPECT_EQ(item.value("class").toString(), "genp");
    EXPECT_EQ(item.value("gena").toString(), "uniqueId");
    EXPECT_EQ(item.value("acct").toString(), "second");
}

TEST_F(KeychainItemTest, ResetDeletesOnlyThatItem)
{
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("a"));
    ASSERT_TRUE(KeychainItem("other").setAccount("b"));
    EXPECT_TRUE(KeychainItem("uniqueId").reset());
    EXPECT_TRUE(KeychainItem("uniqueId").account().isNull());
    EXPECT_EQ(KeychainItem("other").account(), "b");
    EXPECT_TRUE(KeychainItem("never").reset());
}

TEST_F(KeychainItemTest, StoreIsPrivateToTheUser)
{
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("a"));
    struct stat file {
    };
    ASSERT_EQ(stat(QFile::encodeName(KeychainItem::storePath()).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    struct stat folder {
    };
    ASSERT_EQ(stat(QFile::encodeName(QFileInfo(KeychainItem::storePath()).absolutePath()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    // Rewriting keeps the mode.
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("b"));
    ASSERT_EQ(stat(QFile::encodeName(KeychainItem::storePath()).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_FALSE(QFile::exists(KeychainItem::storePath() + ".lock"));
}

TEST_F(KeychainItemTest, UnreadableStoreReadsAsMissingAndIsReplacedOnWrite)
{
    {
        QFile file(KeychainItem::storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a property list");
    }
    bool ok = true;
    EXPECT_TRUE(KeychainItem("uniqueId").account(&ok).isNull());
    EXPECT_FALSE(ok);
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("fresh"));
    EXPECT_EQ(KeychainItem("uniqueId").account(&ok), "fresh");
    EXPECT_TRUE(ok);
}

// A pipe in the store's place once held every start, waiting for a writer that never came; a
// folder there failed every write. Each reads as damaged and gives way to the next write.
TEST_F(KeychainItemTest, WhatIsNoStoreInTheStoresPlaceReadsAsDamagedAndIsReplacedOnWrite)
{
    NoFileAtPath things;
    for (const NoFileAtPath::Kind kind : NoFileAtPath::kLeftBehind) {
        ASSERT_TRUE(things.make(kind, KeychainItem::storePath())) << NoFileAtPath::nameOf(kind);
        bool ok = true;
        EXPECT_TRUE(KeychainItem("uniqueId").account(&ok).isNull()) << NoFileAtPath::nameOf(kind);
        EXPECT_FALSE(ok) << NoFileAtPath::nameOf(kind);
        ASSERT_TRUE(KeychainItem("uniqueId").setAccount("fresh")) << NoFileAtPath::nameOf(kind);
        EXPECT_EQ(BoundedFile::kindAt(KeychainItem::storePath()), BoundedFile::Kind::Regular)
            << NoFileAtPath::nameOf(kind);
        EXPECT_EQ(KeychainItem("uniqueId").account(&ok), "fresh");
        EXPECT_TRUE(ok);
        QFile::remove(KeychainItem::storePath());
    }
    QDir(KeychainItem::storePath() + ".corrupt").removeRecursively();
}

// A kill between the lock's making and its owner's writing leaves it empty: once it is older than
// the moment a live one stays empty, it holds nothing back. One made just before the write turns
// that old while the write waits, and is taken then.
TEST_F(KeychainItemTest, AnOwnerlessLockLeftByAKillIsTakenOnceItIsASecondOld)
{
    const QString lockPath = KeychainItem::storePath() + ".lock";
    const std::pair<int, qint64> cases[] = {{-2, 1000}, {0, 2000}};
    for (const auto& [ageSeconds, withinMs] : cases) {
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.close();
            ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                lock.setFileTime(QDateTime::currentDateTime().addSecs(ageSeconds), QFileDevice::FileModificationTime));
        }
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(KeychainItem("uniqueId").setAccount("first")) << ageSeconds;
        EXPECT_LT(took.elapsed(), withinMs) << ageSeconds;
        EXPECT_EQ(KeychainItem("uniqueId").account(), "first");
        EXPECT_FALSE(QFile::exists(lockPath));
    }
}

// No writer locks through anything but a regular file. A pipe in the lock's place once held every
// write, reading who owned it until some writer came; a folder, a socket or a link failed each
// after five seconds. Each goes aside now, and the write goes through at once.
TEST_F(KeychainItemTest, WhatIsNoLockInTheLocksPlaceIsSetAsideAndTheWriteGoesThrough)
{
    const QString lockPath = KeychainItem::storePath() + ".lock";
    NoFileAtPath things;
    for (const NoFileAtPath::Kind kind : NoFileAtPath::kLeftBehind) {
        if (kind == NoFileAtPath::Kind::Empty)
            continue;
        ASSERT_TRUE(things.make(kind, lockPath)) << NoFileAtPath::nameOf(kind);
        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(KeychainItem("uniqueId").setAccount(NoFileAtPath::nameOf(kind))) << NoFileAtPath::nameOf(kind);
        EXPECT_LT(took.elapsed(), 1000) << NoFileAtPath::nameOf(kind);
        EXPECT_EQ(KeychainItem("uniqueId").account(), NoFileAtPath::nameOf(kind));
        EXPECT_EQ(BoundedFile::kindAt(lockPath), BoundedFile::Kind::Missing) << NoFileAtPath::nameOf(kind);
        const QString aside = lockPath + ".corrupt";
        EXPECT_NE(BoundedFile::kindAt(aside), BoundedFile::Kind::Missing) << NoFileAtPath::nameOf(kind);
        QDir(aside).removeRecursively();
        QFile::remove(aside);
    }
}

TEST_F(KeychainItemTest, NoGenericAttributeNoItem)
{
    EXPECT_FALSE(KeychainItem(QString()).setAccount("x"));
    EXPECT_TRUE(KeychainItem(QString()).account().isNull());
}
