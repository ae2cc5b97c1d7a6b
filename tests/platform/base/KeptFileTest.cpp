/*
 * Checks which files a sweep for stale copies deletes and how long a declaration counts. Each test
 * points one shared root at a fresh temporary folder, then builds KeptFile objects whose folder
 * functions read that root. The sweep takes no arguments and goes by the declarations alive at
 * that moment, so the objects' scope decides what it may touch.
 */
#include "platform/base/KeptFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The folder functions take no arguments, so the root reaches them through this static. Set it
// before declaring any KeptFile.
QString& keptFileTestRoot()
{
    static QString root;
    return root;
}

QString keptFileTestStores()
{
    return keptFileTestRoot();
}

QString keptFileTestCache()
{
    return keptFileTestRoot() + QStringLiteral("/cache");
}

// A killed run's copies beside the declared files go; whatever only looks like one stays: the
// files of the user or of another program, names one letter off, and every folder that holds no
// declared file, which is never looked into.
TEST(KeptFileTest, TheStartRemovesOnlyTheCopiesBesideDeclaredFiles)
{
    QTemporaryDir root;
    keptFileTestRoot() = root.path();
    // These objects must outlive the sweep, even those not named again: their lifetime is the
    // declaration.
    const KeptFile store(keptFileTestStores, QStringLiteral("PendingSubmissions.plist"));
    const KeptFile hidden(keptFileTestStores, QStringLiteral(".record.plist"));
    const KeptFile entries(keptFileTestCache, KeptFile::isDigestName);
    const QString digest = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");

    const QStringList copies = {"PendingSubmissions.plist.Ab12Cd", "PendingSubmissions.plist.zzzzzz",
        ".record.plist.q1W2e3", "cache/" + digest + ".x1Y2z3", "cache/" + digest + ".000000"};
    // "sqlite", "backup" and "config" are six letters, like a copy's ending, so only their
    // undeclared stems save those files. "Ab12C" is one short, "Ab-2Cd" has a hyphen, and left(31)
    // cuts a digit off the digest.
    const QStringList kept = {"PendingSubmissions.plist", ".record.plist", "movanta.sqlite", "orders.backup",
        "app.config", "PendingSubmissions.plist.Ab12C", "PendingSubmissions.plist.Ab12Cd.bak",
        "PendingSubmissions.plist.Ab-2Cd", "Submissions.plist.Ab12Cd", "PendingSubmissions.Ab12Cd", "cache/" + digest,
        "cache/" + digest.toUpper() + ".x1Y2z3", "cache/" + digest.left(31) + ".x1Y2z3",
        "cache/PendingSubmissions.plist.Ab12Cd", "cache/map/" + digest + ".x1Y2z3",
        "other/PendingSubmissions.plist.Ab12Cd"};
    for (const QString& name : copies + kept) {
        ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(root.filePath(name)).path()));
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("13800138000");
    }

    // Only a lower bound; the listing below proves exactly which files went.
    EXPECT_GE(KeptFile::removeStaleCopies(), copies.size());

    QStringList left;
    // Without Hidden, the dot files would be missing from the listing.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(root.path()).relativeFilePath(it.next());
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(KeptFileTest, ADeclarationGivesItsPathsAndGoesWithItsObject)
{
    QTemporaryDir root;
    keptFileTestRoot() = root.path();
    {
        const KeptFile entries(keptFileTestCache, KeptFile::isDigestName);
        EXPECT_EQ(entries.pathOf("0cc175b9c0f1b6a831c399e269772661"),
            root.path() + "/cache/0cc175b9c0f1b6a831c399e269772661");
        EXPECT_TRUE(entries.name().isEmpty());
        const KeptFile store(keptFileTestStores, QStringLiteral("UserDefaults.plist"));
        EXPECT_EQ(store.path(), root.path() + "/UserDefaults.plist");
        EXPECT_TRUE(store.declares(u"UserDefaults.plist"));
        EXPECT_FALSE(store.declares(u"UserDefaults"));
    }
    // Once the declarations are gone their folders are no longer looked into.
    QFile copy(root.filePath("UserDefaults.plist.Ab12Cd"));
    // The same ending was removed in the test above, so only the ended declaration can spare this
    // file.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    KeptFile::removeStaleCopies();
    EXPECT_TRUE(copy.exists());
}

} // namespace
