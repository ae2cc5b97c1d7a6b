#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/AccountModel.h"
#include "account/models/EditPasswordModel.h"
#include "account/models/Login.h"
#include "account/models/MessageSubmitter.h"
#include "account/models/Register.h"
#include "account/models/SignInRecord.h"
#include "account/models/UserDriverSaveModel.h"
#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"
#include "chauffeur/models/DailyZhiOrderSubmitModel.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/Top1OrderCancelModel.h"
#include "orders/models/VadedoOrderDetails.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Every host whose requests carry a password, the sign-in record, an ID or licence number or
// the user's contact data, pointed at a plain-http loopback server, with a user signed in.
class SecretsOverTlsTest : public ServiceModelTest<>
{
protected:
    SecretsOverTlsTest()
        : ServiceModelTest({"host.account", "host.interface", "host.chauffeur", "host.orders", "host.feedback"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        SignInRecord::saveLoginCookie(QStringLiteral("sid=1;"), QStringLiteral("13800138000"));
    }
    void TearDown() override
    {
        SignInRecord::clear();
        ServiceModelTest::TearDown();
    }
};

TEST_F(SecretsOverTlsTest, NothingWithASecretLeavesForAPlainHostAndTheUserIsTold)
{
    // Each model as its screen sends it; what the screen tells is the model's failure text
    // where the model keeps one, else the insecure text when the model says nothing was sent.
    using Start = std::function<std::unique_ptr<MVTModel>()>;
    const auto account = [](MVTModel& model) { return AccountModel::failureTextOf(&model); };
    const auto screen = [](MVTModel& model) {
        return model.requestAssist()->refusedWithoutTls() ? RequestAssist::insecureHostText() : QString();
    };
    const struct {
        const char* name;
        Start start;
        std::function<QString(MVTModel&)> told;
    } cases[] = {
        {"sign-in",
            [] {
                auto model = std::make_unique<Login>();
                model->loading(QStringLiteral("13800138000"), QStringLiteral("movanta88"), 0);
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            account},
        {"registration",
            [] {
                auto model = std::make_unique<Register>();
                model->loading(QStringLiteral("13900139000"), QStringLiteral("movanta88"), QStringLiteral("movanta88"));
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            account},
        {"password change",
            [] {
                auto model = std::make_unique<EditPasswordModel>();
                model->load(QStringLiteral("old12345"), QStringLiteral("new12345"), QStringLiteral("new12345"));
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            account},
        {"a driver saved",
            [] {
                auto model = std::make_unique<UserDriverSaveModel>();
                model->load({{QStringLiteral("idcard"), QStringLiteral("310101199001011234")}});
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            account},
        {"platform booking",
            [] {
                auto model = std::make_unique<VelmoraSubmitter>();
                model->setPapersNo(QStringLiteral("310101199001011234"));
                model->setDriverPhone(QStringLiteral("13800138000"));
                model->load();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"Top1 booking",
            [] {
                auto model = std::make_unique<Top1Submitter>();
                model->load();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"Top1 first-rent check",
            [] {
                auto model = std::make_unique<Top1CheckFirstRent>();
                model->setName(QStringLiteral("李雷"));
                model->setPapersNumber(QStringLiteral("110105198203074512"));
                model->load();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"Avis booking",
            [] {
                auto model = std::make_unique<AvisSubmitter>();
                model->load();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"chauffeur booking",
            [] {
                auto model = std::make_unique<DailyZhiOrderSubmitModel>();
                model->setRequestID(QStringLiteral("6"));
                model->setUiMsg(QStringLiteral("[王伟,13800138000]"));
                model->loading();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"platform chauffeur booking",
            [] {
                auto model = std::make_unique<DailyVelmoraOrderSubmitModel>();
                model->setUiMsg({{QStringLiteral("m"), QStringLiteral("13800138000")}});
                model->loading();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"feedback",
            [] {
                auto model = std::make_unique<MessageSubmitter>();
                model->setContent(QStringLiteral("很好用"));
                model->setPhone(QStringLiteral("13800138000"));
                model->submit();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"order cancel",
            [] {
                auto model = std::make_unique<Top1OrderCancelModel>();
                model->loading(QStringLiteral("131105100001"), QString(), QStringLiteral("行程变更"),
                    QStringLiteral("13800138000"));
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"order details",
            [] {
                auto model = std::make_unique<VadedoOrderDetails>();
                model->loading(QStringLiteral("131105100001"));
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
        {"chauffeur orders",
            [] {
                auto model = std::make_unique<DaijiaOrderList>();
                model->load();
                return std::unique_ptr<MVTModel>(std::move(model));
            },
            screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingModelDelegate delegate;
        std::unique_ptr<MVTModel> model = c.start();
        model->setDelegate(&delegate);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 5000));
        TestSupport::spin(50);
        EXPECT_EQ(delegate.answers.size(), 1u);
        EXPECT_EQ(delegate.answers.front().resultCode, MVTResult::Failed);
        EXPECT_FALSE(model->isOutcomeUnknown());
        EXPECT_EQ(c.told(*model), RequestAssist::insecureHostText());
    }
    EXPECT_EQ(server.requestCount(), 0);
}

} // namespace
