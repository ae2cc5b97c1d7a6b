#include "platform/system/KeychainItem.h"

#include "platform/base/PlistCodec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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

// A pipe in the store's place once held every start, waiting for a writer that never came.
TEST_F(KeychainItemTest, APipeInTheStoresPlaceReadsAsDamagedAndIsReplacedOnWrite)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(KeychainItem::storePath()).constData(), 0600), 0);
    bool ok = true;
    EXPECT_TRUE(KeychainItem("uniqueId").account(&ok).isNull());
    EXPECT_FALSE(ok);
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("fresh"));
    EXPECT_TRUE(QFileInfo(KeychainItem::storePath()).isFile());
    EXPECT_EQ(KeychainItem("uniqueId").account(&ok), "fresh");
    EXPECT_TRUE(ok);
}

// A kill between the lock's making and its owner's writing leaves it empty: once it is older than
// the moment a live one stays empty, it holds nothing back.
TEST_F(KeychainItemTest, AnOwnerlessLockLeftByAKillIsTakenAtOnce)
{
    const QString lockPath = KeychainItem::storePath() + ".lock";
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(KeychainItem("uniqueId").setAccount("first"));
    EXPECT_EQ(KeychainItem("uniqueId").account(), "first");
    EXPECT_FALSE(QFile::exists(lockPath));
}

TEST_F(KeychainItemTest, NoGenericAttributeNoItem)
{
    EXPECT_FALSE(KeychainItem(QString()).setAccount("x"));
    EXPECT_TRUE(KeychainItem(QString()).account().isNull());
}
