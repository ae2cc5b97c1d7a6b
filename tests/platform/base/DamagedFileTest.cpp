#include "platform/base/DamagedFile.h"

#include "OddFile.h"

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
    for (const OddFile::Kind kind : OddFile::kKinds) {
        SCOPED_TRACE(OddFile::name(kind));
        ASSERT_TRUE(OddFile::make(kind, path));
        EXPECT_TRUE(DamagedFile::setAsideUnlessRegular(path));
        const bool regular = kind == OddFile::Kind::Empty;
        EXPECT_EQ(BoundedFile::kindAt(path), regular ? BoundedFile::Kind::Regular : BoundedFile::Kind::Missing);
        if (!regular) {
            const QFileInfo setAside(aside);
            EXPECT_EQ(setAside.isSymLink(), kind == OddFile::Kind::Link);
            EXPECT_EQ(setAside.isDir(), kind == OddFile::Kind::Folder);
        }
        QFile::remove(path);
    }
    EXPECT_TRUE(DamagedFile::setAsideUnlessRegular(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".nowhere")));
}

} // namespace
