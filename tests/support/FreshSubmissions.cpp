/*
 * Deletes the kept PendingSubmissions.plist at the start of each test, through a googletest
 * listener that install() registers.
 */
#include "FreshSubmissions.h"

#include "platform/base/AppPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{
class FreshSubmissionsListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // PendingSubmissions::fileName(), which this layer of the support cannot name.
        QFile::remove(AppPaths::documentsFile(QStringLiteral("PendingSubmissions.plist")));
    }
};
} // namespace

// googletest takes ownership of the listener; a second call would only repeat the removal.
void FreshSubmissions::install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSubmissionsListener);
}
