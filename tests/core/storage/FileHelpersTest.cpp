/*
 * Checks the path helpers against real files, folders and symbolic links in a temporary directory
 * that is removed with each test. The cases centre on links, hidden entries and paths that are
 * missing or empty, where a mistake would delete the wrong things.
 */
#include "core/storage/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

void touch(const QString& path)
{
    QFile file(path);
    // A failure here leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(FileHelpersTest, TellsFilesFromDirectories)
{
    QTemporaryDir root;
    const QString file = root.filePath("file");
    touch(file);
    // The link points to a directory and is expected to count as one, so the type check follows
    // links, unlike the clearing below.
    QFile::link(root.path(), root.filePath("link"));
    struct Row {
        QString path;
        bool directory;
        bool file;
    };
    const Row rows[] = {
        {root.path(), true, false},
        {file, false, true},
        {root.filePath("link"), true, false},
        {root.filePath("missing"), false, false},
        {QString(), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.path));
        EXPECT_EQ(FileHelpers::isDirectoryAtPath(row.path), row.directory);
        EXPECT_EQ(FileHelpers::isFileAtPath(row.path), row.file);
    }
}

TEST(FileHelpersTest, ClearDirectoryEmptiesOnlyThatDirectory)
{
    QTemporaryDir root;
    const QString folder = root.filePath("folder");
    const QString outside = root.filePath("outside");
    QDir().mkpath(folder + "/sub/deeper");
    QDir().mkpath(outside);
    touch(folder + "/a");
    touch(folder + "/.hidden");
    touch(folder + "/sub/deeper/b");
    touch(outside + "/keep");
    QFile::link(outside, folder + "/link");

    EXPECT_TRUE(FileHelpers::clearDirectoryAtPath(folder));
    EXPECT_TRUE(QDir(folder).exists());
    // QDir leaves out hidden entries and broken links unless asked, so without these flags a
    // leftover .hidden would go unnoticed.
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFile::exists(outside + "/keep")) << "a link is removed, not followed";
}

TEST(FileHelpersTest, ClearDirectoryOnAFileOrMissingPathRemovesNothing)
{
    QTemporaryDir root;
    const QString file = root.filePath("file");
    touch(file);
    EXPECT_FALSE(FileHelpers::clearDirectoryAtPath(file));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(FileHelpers::clearDirectoryAtPath(root.filePath("missing")));
    // QDir takes an empty path as the current directory, so this case guards against clearing the
    // folder the tests run in.
    EXPECT_FALSE(FileHelpers::clearDirectoryAtPath(QString()));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{"file"});
}

} // namespace
