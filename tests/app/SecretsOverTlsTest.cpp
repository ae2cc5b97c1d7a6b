#include "AllModels.h"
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
#include "core/model/RequestFailure.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/Top1OrderCancelModel.h"
#include "orders/models/Top1OrderDetails.h"
#include "orders/models/VadedoOrderDetails.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrderWDetails.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using SecretsOverTlsStart = std::function<std::unique_ptr<MVTModel>()>;

// A model of the class, made and sent as the step says.
template <class Model> SecretsOverTlsStart starting(std::function<void(Model&)> send)
{
    return [send] {
        auto model = std::make_unique<Model>();
        send(*model);
        return std::unique_ptr<MVTModel>(std::move(model));
    };
}

// A model of the class as its owners make it: by its plain constructor, or, for the few made
// only with their records, with records of a booking.
template <class Model> std::unique_ptr<MVTModel> secretsOverTlsMade()
{
    return std::make_unique<Model>();
}
template <> std::unique_ptr<MVTModel> secretsOverTlsMade<MVTSearchListWModel>()
{
    return std::make_unique<MVTSearchListWModel>(QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1011"),
        QStringLiteral("10158"), QStringLiteral("101"), QStringLiteral("1012"), QStringLiteral("2030-05-01 10:00"),
        QStringLiteral("2030-05-04 10:00"), nullptr);
}
template <> std::unique_ptr<MVTModel> secretsOverTlsMade<OrderWDetails>()
{
    return std::make_unique<OrderWDetails>(QStringLiteral("HA-889"), std::make_shared<OrderPreviewWModel>(), nullptr);
}
template <> std::unique_ptr<MVTModel> secretsOverTlsMade<OrderWSubmitter>()
{
    static const DriverInfo drivers[] = {DriverInfo(1), DriverInfo(2), DriverInfo(3)};
    static const CustomerInfo customer;
    static const CreditCardInfo card;
    auto* preview = new OrderPreviewWModel;
    auto submitter = std::make_unique<OrderWSubmitter>(
        preview, nullptr, &drivers[0], &drivers[1], &drivers[2], &customer, &card, QVariantList(), nullptr);
    preview->setParent(submitter.get());
    return submitter;
}

struct SecretsOverTlsModel {
    const char* name;
    std::unique_ptr<MVTModel> (*make)();
};

// Every model of the app, as the build finds them in src/.
const SecretsOverTlsModel kEveryModel[] = {
#define SECRETS_OVER_TLS_MODEL(Model) {#Model, &secretsOverTlsMade<Model>},
    MOVANTA_EACH_MODEL(SECRETS_OVER_TLS_MODEL)
#undef SECRETS_OVER_TLS_MODEL
};

// The models declared public, each a decision: its requests carry and its replies return nothing
// of the user's (lists, pictures, reports without the user's data), so they may go to a plain
// http host. Every other model sends to https hosts only.
const QSet<QString> kPublicModels = {
    // Places and the holidays.
    "MVTRegionModel", "MVTHolidaysModel", "CityAirport", "CityDistrict", "StoreMapModel",
    // Searches, their quotes, filters and pictures.
    "MVTSelfDriveModel", "FiltersModel", "OrderDetails", "CarPicList", "MVTVadEdoModel", "DaijiaFiltersModel",
    "WeddingModel", "MVTSearchListWModel", "ContinentCountryModel", "OrderPreviewWModel",
    // A quote's price, services, discounts and the supplier's settings, before any renter is named.
    "Top1CheckPrice", "AvisCheckPrice", "VelmoraCheckPrice", "VelmoraPaySetting", "AvisVASList", "Top1VASList",
    "Top1DiscountList", "DaijiaConfigModel", "DaiJiaGetSourceDiscountsModel",
    // Promotions, and the reports that name no more than the app's version.
    "HomeAdvertisingModel", "PromotionRulesModel", "ActivityModel", "MVTGetVersionModel", "MVTUpdateCount"};

// Each model's queue: a request it is given goes to a plain http host only when the model is
// declared public; any other is not sent, and the model says so.
TEST(SecretsOverTlsWalkTest, EveryModelSendsToPlainHostsOnlyWhenDeclaredPublic)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QSet<QString> walked;
    for (const SecretsOverTlsModel& each : kEveryModel) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromLatin1(each.name);
        walked.insert(name);
        const QString path = QStringLiteral("/walk/") + name;
        RecordingModelDelegate delegate;
        std::unique_ptr<MVTModel> model = each.make();
        model->setDelegate(&delegate);
        ASSERT_NE(model->addUrlString(server.url(path)), nullptr);
        model->requestAssist()->start();
        const bool declaredPublic = kPublicModels.contains(name);
        if (declaredPublic) {
            EXPECT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(path) > 0; }, 5000));
        } else {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 5000));
            EXPECT_TRUE(model->requestAssist()->refusedWithoutTls());
            EXPECT_FALSE(model->isOutcomeUnknown());
            EXPECT_EQ(server.requestCount(path), 0);
        }
        model->clearDelegateAndCancel();
    }
    // The list of public models names only models there are.
    for (const QString& name : kPublicModels)
        EXPECT_TRUE(walked.contains(name)) << name.toStdString();
}

// Every host whose requests carry a password, the sign-in record, an ID or licence number or
// the user's contact data, pointed at a plain-http loopback server, with a user signed in.
class SecretsOverTlsTest : public ServiceModelTest<>
{
protected:
    SecretsOverTlsTest()
        : ServiceModelTest(
            {"host.account", "host.interface", "host.chauffeur", "host.orders", "host.feedback", "host.overseasSecure"})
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
    // where the model keeps one, else what the one reading of a failure says of it.
    const auto account = [](MVTModel& model) { return AccountModel::failureTextOf(&model); };
    const auto screen = [](MVTModel& model) { return RequestFailure::failed(&model).text(); };
    const struct {
        const char* name;
        SecretsOverTlsStart start;
        std::function<QString(MVTModel&)> told;
    } cases[] = {
        {"sign-in", starting<Login>([](Login& model) {
             model.loading(QStringLiteral("13800138000"), QStringLiteral("movanta88"), 0);
         }),
            account},
        {"registration", starting<Register>([](Register& model) {
             model.loading(QStringLiteral("13900139000"), QStringLiteral("movanta88"), QStringLiteral("movanta88"));
         }),
            account},
        {"password change", starting<EditPasswordModel>([](EditPasswordModel& model) {
             model.load(QStringLiteral("old12345"), QStringLiteral("new12345"), QStringLiteral("new12345"));
         }),
            account},
        {"a driver saved", starting<UserDriverSaveModel>([](UserDriverSaveModel& model) {
             model.load({{QStringLiteral("idcard"), QStringLiteral("310101199001011234")}});
         }),
            account},
        {"platform booking", starting<VelmoraSubmitter>([](VelmoraSubmitter& model) {
             model.setPapersNo(QStringLiteral("310101199001011234"));
             model.setDriverPhone(QStringLiteral("13800138000"));
             model.load();
         }),
            screen},
        {"Top1 booking", starting<Top1Submitter>([](Top1Submitter& model) { model.load(); }), screen},
        {"Top1 first-rent check", starting<Top1CheckFirstRent>([](Top1CheckFirstRent& model) {
             model.setName(QStringLiteral("李雷"));
             model.setPapersNumber(QStringLiteral("110105198203074512"));
             model.load();
         }),
            screen},
        {"Avis booking", starting<AvisSubmitter>([](AvisSubmitter& model) { model.load(); }), screen},
        {"chauffeur booking", starting<DailyZhiOrderSubmitModel>([](DailyZhiOrderSubmitModel& model) {
             model.setRequestID(QStringLiteral("6"));
             model.setUiMsg(QStringLiteral("[王伟,13800138000]"));
             model.loading();
         }),
            screen},
        {"platform chauffeur booking", starting<DailyVelmoraOrderSubmitModel>([](DailyVelmoraOrderSubmitModel& model) {
             model.setUiMsg({{QStringLiteral("m"), QStringLiteral("13800138000")}});
             model.loading();
         }),
            screen},
        {"feedback", starting<MessageSubmitter>([](MessageSubmitter& model) {
             model.setContent(QStringLiteral("很好用"));
             model.setPhone(QStringLiteral("13800138000"));
             model.submit();
         }),
            screen},
        {"order cancel", starting<Top1OrderCancelModel>([](Top1OrderCancelModel& model) {
             model.loading(
                 QStringLiteral("131105100001"), QString(), QStringLiteral("行程变更"), QStringLiteral("13800138000"));
         }),
            screen},
        {"order details", starting<VadedoOrderDetails>([](VadedoOrderDetails& model) {
             model.loading(QStringLiteral("131105100001"));
         }),
            screen},
        {"chauffeur orders", starting<DaijiaOrderList>([](DaijiaOrderList& model) { model.load(); }), screen},
        // The details of an order return the renter's ID, telephone, e-mail and licence.
        {"Top1 order details", starting<Top1OrderDetails>([](Top1OrderDetails& model) {
             model.loading(QStringLiteral("131105100001"), QString());
         }),
            screen},
        {"overseas order details",
            [] {
                auto model = secretsOverTlsMade<OrderWDetails>();
                static_cast<OrderWDetails&>(*model).loading();
                return model;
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
