#include "platform/base/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

mode_t appPathsTestMode(const QString& path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

} // namespace

// Whatever state the folder was left in, asking for it leaves it a folder only its owner can
// enter, since it holds the sign-in cookie and the device identifier.
TEST(AppPathsPrivateDirectory, LeavesEveryFolderToItsOwnerAlone)
{
    struct Case {
        const char* what;
        int modeBefore; // -1: no folder yet
    };
    const Case cases[] = {
        {"no folder", -1},
        {"already private", 0700},
        {"readable by all", 0755},
        {"open to the group", 0770},
        {"writable by others only", 0702},
        {"the owner shut out", 0500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("a/Documents"));
        if (c.modeBefore >= 0) {
            ASSERT_TRUE(QDir().mkpath(path));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.modeBefore)), 0);
        }
        EXPECT_TRUE(AppPaths::makePrivateDirectory(path));
        EXPECT_EQ(appPathsTestMode(path), 0700u);
    }
}

TEST(AppPathsPrivateDirectory, FailsWhereAFileStandsInItsPlace)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("Documents"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(AppPaths::makePrivateDirectory(path));
}
