#include "platform/base/BoundedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
