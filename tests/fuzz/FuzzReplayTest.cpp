#include "FuzzEnvironment.h"
#include "FuzzTarget.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// What the fuzzers ever found (a crash, a hang, a leak, a broken property) is kept as a small
// file under fixtures/fuzz/<target>/ and replayed here through the same entry point, so it
// stays mended in every build, with or without clang.

namespace
{
QDir fixtureRoot()
{
    return QDir(QStringLiteral(MOVANTA_FUZZ_FIXTURES));
}

QStringList targetNames()
{
    QStringList names;
    for (const FuzzTarget* target : FuzzTarget::all())
        names << target->name();
    return names;
}

class FuzzReplayTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { FuzzEnvironment::setUp(); }
    void TearDown() override { FuzzEnvironment::settle(); }

    const FuzzTarget& target() const { return *FuzzTarget::find(GetParam()); }
};
} // namespace

TEST(FuzzFixtures, EveryFolderNamesATarget)
{
    const QStringList names = targetNames();
    for (const QString& folder : fixtureRoot().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(names.contains(folder)) << "no fuzz target " << folder.toStdString();
}

TEST_P(FuzzReplayTest, TakesTheEmptyInputAndEveryKeptOne)
{
    target().run(QByteArray());
    FuzzEnvironment::settle();
    const QDir folder(fixtureRoot().filePath(GetParam()));
    for (const QFileInfo& kept : folder.entryInfoList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(kept.fileName().toStdString());
        QFile file(kept.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        target().run(file.readAll());
        FuzzEnvironment::settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(targetNames()),
    [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
