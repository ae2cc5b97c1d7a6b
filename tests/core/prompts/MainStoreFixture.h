#pragma once

#include "core/prompts/MVTBadgeManager.h"
#include "core/prompts/PromptDialogManager.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"

#include <QFile>

#include <gtest/gtest.h>

// Each test starts as the first launch of a fresh installation: no main store file.
class MainStoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(mainStorePath());
        restart();
    }
    void TearDown() override
    {
        QFile::remove(mainStorePath());
        restart();
    }
    static QString mainStorePath() { return AppPaths::documentsFile(QStringLiteral("pref_movanta.plist")); }
    // What a new launch sees: the stores and both services read the files again.
    static void restart()
    {
        SharedPreference::resetRegistryForTesting();
        PromptDialogManager::resetSharedForTesting();
        MVTBadgeManager::resetSharedForTesting();
    }
};
