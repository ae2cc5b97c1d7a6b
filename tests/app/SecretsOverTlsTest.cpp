#include "AllModels.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "SettingsTest.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "account/models/AccountModel.h"
#include "account/models/EditPasswordModel.h"
#include "account/models/Login.h"
#include "account/models/MessageSubmitter.h"
#include "account/models/Register.h"
#include "account/models/SignInRecord.h"
#include "account/models/UserDriverSaveModel.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"
#include "chauffeur/models/DailyZhiOrderSubmitModel.h"
#include "core/location/MVTLocation.h"
#include "core/model/MVTResult.h"
#include "core/model/RequestAssist.h"
#include "core/model/RequestFailure.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/Top1OrderCancelModel.h"
#include "orders/models/Top1OrderDetails.h"
#include "orders/models/VadedoOrderDetails.h"
#include "overseas/CooperationCompanyViewController.h"
#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrderWDetails.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/Top1CheckFirstRent.h"
#include "selfdrive_booking/models/Top1Submitter.h"
#include "selfdrive_booking/models/VelmoraSubmitter.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
template <> std::unique_ptr<MVTModel> secretsOverTlsMade<OrderPreviewWModel>()
{
    return std::make_unique<OrderPreviewWModel>(7, 1201, QStringLiteral("ha"), nullptr);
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

// How a walk knows that a request was held back for want of TLS: the platform says so.
int g_secretsOverTlsRefusals = 0;
QtMessageHandler g_secretsOverTlsPreviousHandler = nullptr;

void secretsOverTlsCountRefusals(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("movanta: a request carrying a secret is not sent to a host without TLS"))) {
        ++g_secretsOverTlsRefusals;
        return;
    }
    if (g_secretsOverTlsPreviousHandler)
        g_secretsOverTlsPreviousHandler(type, context, message);
}

// Every host setting pointed at one plain-http loopback server, a user signed in, and the
// platform's refusals counted: what a request would carry reaches that server only when the
// request was declared public.
class SecretsOverTlsWalkTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        const QHash<QString, QString> settings = AppConfig::readSettings([] {
            QFile file(QStringLiteral(":/settings.json"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            if (it.key().startsWith(QLatin1String("host.")) && it.value().contains(QLatin1String("://")))
                AppConfig::setOverride(it.key(), server.baseUrl());
        }
        AppConfig::setOverride(QStringLiteral("location.fixed"), QString());
        SignInRecord::saveLoginCookie(QStringLiteral("sid=1;"), QStringLiteral("13800138000"));
        g_secretsOverTlsRefusals = 0;
        g_secretsOverTlsPreviousHandler = qInstallMessageHandler(secretsOverTlsCountRefusals);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_secretsOverTlsPreviousHandler);
        SignInRecord::clear();
        SettingsTest::TearDown();
    }

    // Drives a sender and waits for its request (to the path, when one is named): at the
    // server when it is public, held back by the platform when it is not. False when the sender
    // sent nothing at all, so that a walk never passes a sender it did not drive.
    bool drive(const std::function<void()>& send, bool declaredPublic, const QString& path = QString())
    {
        server.clearRequests();
        const int refusalsBefore = g_secretsOverTlsRefusals;
        send();
        const auto arrived = [&] { return path.isEmpty() ? server.requestCount() : server.requestCount(path); };
        const bool sent
            = TestSupport::waitUntil([&] { return arrived() > 0 || g_secretsOverTlsRefusals > refusalsBefore; }, 5000);
        // A public sender that also held a request back, or a secret one whose request still
        // came, shows on the next turns.
        TestSupport::spin(50);
        EXPECT_EQ(arrived() > 0, declaredPublic);
        EXPECT_EQ(g_secretsOverTlsRefusals > refusalsBefore, !declaredPublic);
        return sent;
    }

    LoopbackServer server;
};

using SecretsOverTlsSend = std::function<void(MVTModel&)>;
template <class Model>
std::pair<QString, SecretsOverTlsSend> sending(const char* name, std::function<void(Model&)> send)
{
    return {QString::fromLatin1(name), [send](MVTModel& model) { send(static_cast<Model&>(model)); }};
}

// How each model sends its own request, where that is not its load(): the operation its
// screens call, with values of the kind they pass.
const QHash<QString, SecretsOverTlsSend>& secretsOverTlsSenders()
{
    static const QHash<QString, SecretsOverTlsSend> senders = [] {
        const QString mobile = QStringLiteral("13800138000");
        const QString at = QStringLiteral("2030-05-01 10:00");
        QHash<QString, SecretsOverTlsSend> all;
        const std::pair<QString, SecretsOverTlsSend> each[] = {
            sending<ActiveLogModel>("ActiveLogModel",
                [=](ActiveLogModel& m) { m.loading(mobile, QStringLiteral("123456"), QStringLiteral("1")); }),
            sending<ActivityModel>("ActivityModel",
                [=](ActivityModel& m) {
                    m.selflLoadRci(
                        QStringLiteral("345"), QStringLiteral("346"), at, QStringLiteral("2030-05-03 10:00"));
                }),
            sending<AvisCheckPrice>("AvisCheckPrice",
                [](AvisCheckPrice& m) {
                    m.setParam(QStringLiteral("345"), QStringLiteral("rentid"));
                    m.load();
                }),
            sending<Top1CheckPrice>("Top1CheckPrice",
                [](Top1CheckPrice& m) {
                    m.setParam(QStringLiteral("345"), QStringLiteral("rentid"));
                    m.load();
                }),
            sending<AvisVASList>("AvisVASList",
                [](AvisVASList& m) { m.loading(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")); }),
            sending<CarPicList>("CarPicList", [](CarPicList& m) { m.loadCarPicWithCarSeriesId(12); }),
            sending<CityAirport>(
                "CityAirport", [](CityAirport& m) { m.loading(QStringLiteral("6"), QStringLiteral("345")); }),
            sending<CityDistrict>("CityDistrict", [](CityDistrict& m) { m.loading(QStringLiteral("4"), 345); }),
            sending<ContinentCountryModel>(
                "ContinentCountryModel", [](ContinentCountryModel& m) { m.loading(QStringLiteral("1")); }),
            sending<DaiJiaGetSourceDiscountsModel>("DaiJiaGetSourceDiscountsModel",
                [=](DaiJiaGetSourceDiscountsModel& m) {
                    m.loading(QStringLiteral("6"), 1, QStringLiteral("4"), QStringLiteral("345"), at);
                }),
            sending<DaijiaConfigModel>("DaijiaConfigModel",
                [=](DaijiaConfigModel& m) { m.loading(QStringLiteral("1"), QStringLiteral("4"), 1, at); }),
            sending<DaijiaFiltersModel>("DaijiaFiltersModel", [](DaijiaFiltersModel& m) { m.loadDataFormServer(); }),
            sending<DailyVelmoraOrderSubmitModel>("DailyVelmoraOrderSubmitModel",
                [=](DailyVelmoraOrderSubmitModel& m) {
                    m.setUiMsg({{QStringLiteral("m"), mobile}});
                    m.loading();
                }),
            sending<DailyZhiOrderSubmitModel>("DailyZhiOrderSubmitModel",
                [](DailyZhiOrderSubmitModel& m) {
                    m.setRequestID(QStringLiteral("6"));
                    m.setUiMsg(QStringLiteral("[王伟,13800138000]"));
                    m.loading();
                }),
            sending<EditPasswordModel>("EditPasswordModel",
                [](EditPasswordModel& m) {
                    m.load(QStringLiteral("old12345"), QStringLiteral("new12345"), QStringLiteral("new12345"));
                }),
            sending<FiltersModel>("FiltersModel", [](FiltersModel& m) { m.loadDataFormServer(); }),
            sending<ForgetPasswordModel>("ForgetPasswordModel", [=](ForgetPasswordModel& m) { m.loading(mobile); }),
            sending<GoogleMapModel>("GoogleMapModel",
                [](GoogleMapModel& m) {
                    m.latitude(QStringLiteral("31.230400,121.473700"), QStringLiteral("31.232500,121.475000"));
                }),
            sending<HomeAdvertisingModel>(
                "HomeAdvertisingModel", [](HomeAdvertisingModel& m) { m.loadAdvertisingPics(); }),
            sending<Login>("Login", [=](Login& m) { m.loading(mobile, QStringLiteral("movanta88"), 0); }),
            sending<MVTCrashReporter>("MVTCrashReporter",
                [](MVTCrashReporter& m) {
                    m.setLog(QStringLiteral("crash"));
                    m.load();
                }),
            sending<MVTGetVersionModel>("MVTGetVersionModel", [](MVTGetVersionModel& m) { m.loadVersionInfo(); }),
            sending<MVTHolidaysModel>("MVTHolidaysModel", [](MVTHolidaysModel& m) { m.startAsyncLoading(); }),
            sending<MVTInstallation>("MVTInstallation", [](MVTInstallation& m) { m.installed(); }),
            sending<MVTRegionModel>("MVTRegionModel",
                [](MVTRegionModel& m) { m.startAsyncLoading(QStringLiteral("0"), QString(), QString()); }),
            sending<MVTSearchListWModel>("MVTSearchListWModel", [](MVTSearchListWModel& m) { m.loading(); }),
            sending<MVTSelfDriveModel>(
                "MVTSelfDriveModel", [](MVTSelfDriveModel& m) { m.loadSelfDriveList(SelfDriveRequestParam(), false); }),
            sending<MVTSignVerify>("MVTSignVerify",
                [](MVTSignVerify& m) {
                    m.setSign(QStringLiteral("sign"));
                    m.load();
                }),
            sending<MVTUsageModel>("MVTUsageModel", [](MVTUsageModel& m) { m.usaged(); }),
            sending<MVTVadEdoModel>("MVTVadEdoModel",
                [](MVTVadEdoModel& m) {
                    DaijiaRequestParam param;
                    param.setDaijiaTyId(QStringLiteral("4"));
                    m.loadDaiJiaList(param);
                }),
            sending<MessageList>("MessageList", [](MessageList& m) { m.loading(); }),
            sending<MessageSubmitter>("MessageSubmitter",
                [=](MessageSubmitter& m) {
                    m.setContent(QStringLiteral("很好用"));
                    m.setPhone(mobile);
                    m.submit();
                }),
            sending<OrderDetails>("OrderDetails",
                [](OrderDetails& m) {
                    m.setRequestParam(std::make_shared<SelfDriveRequestParam>());
                    m.setQuotationInfo(std::make_shared<SelfDriveQuotationInfo>());
                    m.load();
                }),
            sending<OrderPreviewWModel>("OrderPreviewWModel", [](OrderPreviewWModel& m) { m.loading(); }),
            sending<OrderWDetails>("OrderWDetails", [](OrderWDetails& m) { m.loading(); }),
            sending<OrderWSubmitter>("OrderWSubmitter", [](OrderWSubmitter& m) { m.submitOrder(); }),
            sending<PromotionRulesModel>("PromotionRulesModel", [](PromotionRulesModel& m) { m.loadRules(7); }),
            sending<Register>("Register",
                [](Register& m) {
                    m.loading(QStringLiteral("13900139000"), QStringLiteral("movanta88"), QStringLiteral("movanta88"));
                }),
            sending<ResetPassword>("ResetPassword",
                [=](ResetPassword& m) {
                    m.loading(
                        QStringLiteral("123456"), QStringLiteral("movanta88"), QStringLiteral("movanta88"), mobile);
                }),
            sending<RetryActiveModel>(
                "RetryActiveModel", [=](RetryActiveModel& m) { m.loading(mobile, QStringLiteral("1")); }),
            sending<Top1CheckFirstRent>("Top1CheckFirstRent",
                [](Top1CheckFirstRent& m) {
                    m.setName(QStringLiteral("李雷"));
                    m.setPapersNumber(QStringLiteral("110105198203074512"));
                    m.load();
                }),
            sending<Top1OrderCancelModel>("Top1OrderCancelModel",
                [=](Top1OrderCancelModel& m) {
                    m.loading(QStringLiteral("131105100001"), QString(), QStringLiteral("行程变更"), mobile);
                }),
            sending<Top1OrderDetails>(
                "Top1OrderDetails", [](Top1OrderDetails& m) { m.loading(QStringLiteral("131105100001"), QString()); }),
            sending<UserDriverSaveModel>("UserDriverSaveModel",
                [](UserDriverSaveModel& m) {
                    m.load({{QStringLiteral("idcard"), QStringLiteral("310101199001011234")}});
                }),
            sending<UserEditProfile>("UserEditProfile", [](UserEditProfile& m) { m.load(1, 345, 0); }),
            sending<VadedoOrderDetails>(
                "VadedoOrderDetails", [](VadedoOrderDetails& m) { m.loading(QStringLiteral("131105100001")); }),
            sending<VelmoraSubmitter>("VelmoraSubmitter",
                [=](VelmoraSubmitter& m) {
                    m.setPapersNo(QStringLiteral("310101199001011234"));
                    m.setDriverPhone(mobile);
                    m.load();
                }),
            sending<VerificationModel>(
                "VerificationModel", [=](VerificationModel& m) { m.loading(QStringLiteral("HA-889"), mobile); }),
            sending<WeddingModel>("WeddingModel", [](WeddingModel& m) { m.loading(); }),
            sending<ZhiDailyOrderValidate>("ZhiDailyOrderValidate",
                [=](ZhiDailyOrderValidate& m) { m.loading(QStringLiteral("6"), 1, at, QStringLiteral("0")); }),
        };
        for (const auto& [name, send] : each)
            all.insert(name, send);
        return all;
    }();
    return senders;
}

// Each model, made as its owners make it and driven by its own operation: its own request,
// through its queue or built by itself, reaches a plain http host only when the model is
// declared public; any other is held back, and the model's outcome is known (not sent).
TEST_F(SecretsOverTlsWalkTest, EveryModelsOwnRequestGoesToAPlainHostOnlyWhenDeclaredPublic)
{
    QSet<QString> walked;
    for (const SecretsOverTlsModel& each : kEveryModel) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromLatin1(each.name);
        walked.insert(name);
        RecordingModelDelegate delegate;
        std::unique_ptr<MVTModel> model = each.make();
        model->setDelegate(&delegate);
        const SecretsOverTlsSend send = secretsOverTlsSenders().value(name, [](MVTModel& plain) { plain.load(); });
        const bool declaredPublic = kPublicModels.contains(name);
        EXPECT_TRUE(drive([&] { send(*model); }, declaredPublic)) << "driving the model sent nothing";
        if (!declaredPublic) {
            EXPECT_FALSE(model->isOutcomeUnknown());
        }
        model->clearDelegateAndCancel();
    }
    // The lists name only models there are.
    for (const QString& name : kPublicModels)
        EXPECT_TRUE(walked.contains(name)) << name.toStdString();
    for (const QString& name : secretsOverTlsSenders().keys())
        EXPECT_TRUE(walked.contains(name)) << name.toStdString();
}

// The requests the app builds outside a model's queue, each driven as the app drives it: the
// position and the device identifier are held back from a plain host, pictures and lists are
// not. Every file under src/ that builds a request is named here, so a new one is walked too.
TEST_F(SecretsOverTlsWalkTest, EveryRequestBuiltOutsideAQueueGoesToAPlainHostOnlyWhenDeclaredPublic)
{
    MVTLocation location;
    UIImageView picture;
    std::unique_ptr<OrderDetailController> detail;
    std::unique_ptr<CooperationCompanyViewController> partners;
    const struct {
        const char* file; // under src/
        bool declaredPublic;
        std::function<void()> send; // none: the file's requests are the models' own, walked above
        QString path = QString(); // the request's path, where the sender's screen sends others too
    } senders[] = {
        {"core/model/RequestAssist.cpp", false, nullptr},
        {"core/model/DirectRequestModel.cpp", false, nullptr},
        {"places/models/GoogleMapModel.cpp", false, nullptr},
        // The user's position: the forward and the reverse request share one builder.
        {"core/location/MVTLocation.cpp", false,
            [&] { location.geocode(QStringLiteral("上海市黄浦区南京东路300号")); }},
        // The device identifier, with the call offer's choice, once the screen's detail (a
        // model's request) has come.
        {"selfdrive_search/OrderDetailController.cpp", false,
            [&] {
                detail = std::make_unique<OrderDetailController>();
                detail->setRequestParam(std::make_shared<SelfDriveRequestParam>());
                detail->setQuotationInfo(std::make_shared<SelfDriveQuotationInfo>());
                detail->view();
                ASSERT_TRUE(TestSupport::waitUntil([&] { return detail->orderDetails() != nullptr; }));
                detail->record(1);
            },
            QStringLiteral("/Interface/iOS/Phone.php")},
        {"platform/ui/WebImageCache.cpp", true,
            [&] {
                WebImageCache::sharedCache()->setImageWithURL(
                    &picture, server.url(QStringLiteral("/walk/picture.png")), QPixmap());
            }},
        {"overseas/CooperationCompanyViewController.cpp", true,
            [&] {
                partners = std::make_unique<CooperationCompanyViewController>();
                partners->view();
            }},
    };
    QSet<QString> named;
    for (const auto& each : senders) {
        SCOPED_TRACE(each.file);
        named.insert(QString::fromLatin1(each.file));
        if (each.send) {
            EXPECT_TRUE(drive(each.send, each.declaredPublic, each.path)) << "driving it sent nothing";
        }
    }
    // Every file that builds a request of its own is named above.
    const QDir src(QStringLiteral(MOVANTA_SOURCE_DIR "/src"));
    QDirIterator files(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int building = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (!file.readAll().contains("new HttpRequest("))
            continue;
        ++building;
        EXPECT_TRUE(named.contains(src.relativeFilePath(file.fileName()))) << file.fileName().toStdString();
    }
    EXPECT_EQ(building, static_cast<int>(std::size(senders)));
    // The screens' failure alerts (nothing answers their pages here) go with them.
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(-1, false);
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
