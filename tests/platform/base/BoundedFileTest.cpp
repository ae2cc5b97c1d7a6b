#include "platform/base/BoundedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

// Sizes are told by the file, not by what could be read: sparse files of any size cost nothing.
TEST(BoundedFileTest, ReadsAFileWholeUpToItsBoundAndNothingPastIt)
{
    constexpr qint64 bound = 1024;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kept"));
    const struct {
        qint64 size;
        bool read;
    } files[] = {{0, true}, {bound - 1, true}, {bound, true}, {bound + 1, false}, {qint64(1) << 40, false}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.size);
        {
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write("k");
            ASSERT_TRUE(kept.resize(file.size));
        }
        const std::optional<QByteArray> bytes = BoundedFile::read(path, bound);
        ASSERT_EQ(bytes.has_value(), file.read);
        EXPECT_EQ(bytes.value_or(QByteArray()).size(), file.read ? file.size : 0);
    }
    EXPECT_FALSE(BoundedFile::read(folder.filePath(QStringLiteral("missing")), bound));
    // A device tells no size and never ends.
    EXPECT_FALSE(BoundedFile::read(QStringLiteral("/dev/zero"), bound));
}

// Only a regular file is read. A pipe once held every start, waiting for a writer; a link led the
// read, and the write after it, outside the app's folders. Each is damaged, told at once.
TEST(BoundedFileTest, AnythingButARegularFileIsDamagedAndNeverWaitedOn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString outside = folder.filePath(QStringLiteral("outside"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<plist version=\"1.0\"><dict/></plist>");
    }
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(outside, link));
    const QString dangling = folder.filePath(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("nowhere")), dangling));
    const struct {
        QString path;
        BoundedFile::Kind kind;
    } rows[] = {{outside, BoundedFile::Kind::Regular}, {pipe, BoundedFile::Kind::Other},
        {link, BoundedFile::Kind::Other}, {dangling, BoundedFile::Kind::Other},
        {folder.path(), BoundedFile::Kind::Folder}, {QStringLiteral("/dev/null"), BoundedFile::Kind::Other},
        {folder.filePath(QStringLiteral("missing")), BoundedFile::Kind::Missing},
        {outside + QStringLiteral("/below"), BoundedFile::Kind::Missing}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(BoundedFile::kindAt(row.path), row.kind);
        EXPECT_EQ(BoundedFile::read(row.path, 1024).has_value(), row.kind == BoundedFile::Kind::Regular);
    }
    // The app's own resources are no files on disk, and are read as ever.
    EXPECT_EQ(BoundedFile::kindAt(QStringLiteral(":/Info.plist")), BoundedFile::Kind::Regular);
}

} // namespace
