#include "platform/base/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace
{

// A disk that takes no more than the given bytes per file, for as long as it lives: the
// process's file size limit, with the signal that limit sends ignored, so writes past it fail.
class SmallDisk
{
public:
    explicit SmallDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedSignal)(int) = SIG_DFL;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(AtomicFileTest, WritesTheFileForTheUserAlone)
{
    QTemporaryDir root;
    const QString path = root.filePath("store.plist");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(std::filesystem::status(path.toStdString()).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(AtomicFile::write(root.filePath("missing/store.plist"), "x"));
}

TEST(AtomicFileTest, OnAFullDiskKeepsTheOldFileAndAnswersFalse)
{
    QTemporaryDir root;
    const QString path = root.filePath("store.plist");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    {
        SmallDisk disk(1024);
        // Less than the write buffer holds, and more.
        for (const qsizetype size : {4 * 1024, 64 * 1024}) {
            EXPECT_FALSE(AtomicFile::write(path, QByteArray(size, 'x'))) << size;
            EXPECT_EQ(contentOf(path), "old") << size;
        }
        // What fits is written as ever.
        EXPECT_TRUE(AtomicFile::write(path, "new"));
    }
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{"store.plist"}) << "no temporary file is left";
}

// A link in a kept file's place once had the write replace what it led to: run as root, a store
// took the place of the machine's /dev/zero. The link goes, what it leads to stays as it was.
TEST(AtomicFileTest, ALinkAtThePathIsReplacedItselfNeverWhatItLeadsTo)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("notes.txt");
    ASSERT_TRUE(AtomicFile::write(outside, "the user's own"));
    for (const QString& target : {outside, elsewhere.filePath("missing")}) {
        SCOPED_TRACE(target.toStdString());
        const QString path = root.filePath("keychain.plist");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        ASSERT_TRUE(AtomicFile::write(path, "ours"));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(contentOf(path), "ours");
    }
    EXPECT_EQ(contentOf(outside), "the user's own");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

// A run killed while it wrote leaves the old file whole.
TEST(AtomicFileTest, AKillBeforeTheCopyTakesItsPlaceLeavesTheOldFile)
{
    QTemporaryDir root;
    const QString path = root.filePath("PendingSubmissions.plist");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    AtomicFile::setBeforeReplaceHookForTesting([](const QString&) { std::raise(SIGKILL); });
    EXPECT_EXIT(AtomicFile::write(path, "13800138000"), ::testing::KilledBySignal(SIGKILL), "");
    AtomicFile::setBeforeReplaceHookForTesting({});
    EXPECT_EQ(contentOf(path), "old");
}

} // namespace
