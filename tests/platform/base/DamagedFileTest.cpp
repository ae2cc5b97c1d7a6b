#include "platform/base/DamagedFile.h"

#include "NoFileAtPath.h"

#include "platform/base/BoundedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The path itself goes aside, whatever it is, in place of what an earlier one left there; a link
// is never followed, so what it leads to stays where it is. A regular file or nothing stays.
TEST(DamagedFileTest, SetsAsideWhatIsNoRegularFileAndOnlyThat)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kept.lock"));
    const QString aside = path + QStringLiteral(".corrupt");
    NoFileAtPath things;
    for (const NoFileAtPath::Kind kind : NoFileAtPath::kLeftBehind) {
        SCOPED_TRACE(NoFileAtPath::nameOf(kind));
        ASSERT_TRUE(things.make(kind, path));
        EXPECT_TRUE(DamagedFile::setAsideUnlessRegular(path));
        const bool regular = kind == NoFileAtPath::Kind::Empty;
        EXPECT_EQ(BoundedFile::kindAt(path), regular ? BoundedFile::Kind::Regular : BoundedFile::Kind::Missing);
        if (!regular) {
            const QFileInfo setAside(aside);
            EXPECT_EQ(setAside.isSymLink(), kind == NoFileAtPath::Kind::DanglingLink);
            EXPECT_EQ(setAside.isDir(), kind == NoFileAtPath::Kind::Folder);
        }
        NoFileAtPath::remove(path);
    }
    EXPECT_TRUE(DamagedFile::setAsideUnlessRegular(path));
    EXPECT_TRUE(things.outsideKept());
}

} // namespace
