/*
 * Common ground for the report tests. A test routes a reply on the loopback server, starts a model
 * with the delegate, calls answer() to wait for the callback and then looks at the request the
 * server recorded. Preference stores and settings belong to the process, so they are emptied
 * before and after each test. A test that sends more than once clears the delegate's answers in
 * between, because answer() expects exactly one.
 */
#pragma once

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/foundation/DeviceExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/model/MVTModelDelegate.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/BundleInfo.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <vector>

// The model pointer is recorded but not owned. Models are often local to a loop or a test, so use
// it while that model is alive.
struct ReportAnswer {
    int requestCode;
    int resultCode;
    MVTModel* data;
};

class ReportDelegate : public MVTModelDelegate
{
public:
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override
    {
        answers.push_back({requestCode, resultCode, data});
    }
    std::vector<ReportAnswer> answers;
};

// A loopback server standing in for both report services, the object container that the
// application delegate owns, and a clean slate of stores and process settings around every test.
class ReportTest : public ServiceModelTest<>
{
protected:
    ReportTest()
        : ServiceModelTest({"host.statistics", "host.interface"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        forgetStoredState();
    }
    void TearDown() override
    {
        // An app type set by a test would otherwise carry over into the next one, and many tests
        // rely on the default 301.
        BundleInfo::clearOverridesForTesting();
        forgetStoredState();
        ServiceModelTest::TearDown();
    }

    static void forgetStoredState()
    {
        SharedPreference* mainStore = SharedPreference::mainSharedPreference();
        mainStore->remove(QStringLiteral("app_ver"));
        mainStore->remove(QStringLiteral("Installation"));
        // Committed, not just removed, so the values are gone from the files too and a test that
        // rereads them starts empty.
        mainStore->commit();
        SharedPreference* trackStore = SharedPreference::kNewTrackCodeSharedPreference();
        trackStore->remove(QStringLiteral("TrackCode"));
        trackStore->commit();
        MVTSetting& setting = MVTSetting::instance();
        setting.setCurrHashCode(QStringLiteral(""));
        setting.setCurrDeviceToken(QStringLiteral(""));
        setting.setCurrOnlineType(QStringLiteral(""));
        setting.setCurrUserPosition(QStringLiteral(""));
    }
    static void setAppType(const QString& type)
    {
        // Stays in force until TearDown() or the next call, so a test may switch types between
        // models.
        BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), type);
    }

    bool waitForAnswers(size_t count)
    {
        return TestSupport::waitUntil([&] { return delegate.answers.size() >= count; });
    }
    // The single answer, once it has come.
    ReportAnswer answer()
    {
        EXPECT_TRUE(waitForAnswers(1));
        // Runs on for a moment after the first answer, so that a second, unwanted one arrives in
        // time to fail the count below.
        TestSupport::spin(50);
        EXPECT_EQ(delegate.answers.size(), 1u);
        // With no answer the result is 99, a code no report test expects, so the caller's check
        // fails without reading from an empty vector.
        return delegate.answers.empty() ? ReportAnswer{0, 99, nullptr} : delegate.answers.front();
    }
    // The common parameters every report begins its query with.
    static void expectCommonParameters(const RecordedRequest& request)
    {
        // Checked on the raw text because the order matters here, and a lookup by key wouldn't
        // show it.
        EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=2&imei=")) << request.rawQuery.toStdString();
        EXPECT_EQ(request.queryValue(QStringLiteral("imei")), DeviceExt::uniqueDeviceIdentifier());
        // Compares with the hash code as it is now, not as it was when the request left. It
        // therefore doesn't suit a request whose reply changes the code, as the older installation
        // report does.
        EXPECT_EQ(request.queryValue(QStringLiteral("hashcode")), MVTSetting::instance().currHashCode());
        EXPECT_TRUE(request.hasQueryKey(QStringLiteral("app_type")));
    }

    ReportDelegate delegate;
    AppObjectContainer container;
};
