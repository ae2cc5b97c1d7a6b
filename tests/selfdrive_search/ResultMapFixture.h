/*
 * Prepares the ground on which the result map is tested: replies are written as JSON, parsed into
 * a real model, and the map is wired to that model and to a list that merely counts. A test calls
 * answer with a listReply first and openMap after it, because the map builds its pins from the
 * model when a list state is reported to it. From then on the test drives the map and reads its
 * pins, the alerts and the counters in list. The loopback handler looks into places at the time of
 * a request, so a test may add places after SetUp.
 */
#pragma once

#include "ScreenStackTest.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/system/SystemSound.h"
#include "platform/ui/UIAlertView.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

// Stands for the result list: counts the actions the map performs on it and keeps the
// reference the map's hold action gives it.
class FakeResultList : public QObject
{
    Q_OBJECT
public:
    int loads = 0;
    int loadMores = 0;
    // Keeps nulls too, so a test can tell a call with null from no call. The pointers may outlive
    // their controllers and are for comparing, not for following.
    QList<UIViewController*> holds;
    // Turns null by itself when the controller is deleted, whether or not the hold action was
    // called.
    QPointer<UIViewController> held;
};

// A shown navigation stack with the Google geocoding service on loopback (places it knows
// by name, and a city for any reverse look-up) and list replies built from shops and quotes
// as the search service writes them.
class ResultMapFixture : public ServiceModelTest<ScreenStackTest>
{
protected:
    // A shop is known by firm and id together, so two firms may both have a shop "101". A latitude
    // of 0 stands for a shop without a position.
    struct Shop {
        QString firm;
        QString id;
        QString name;
        double latitude = 0;
        double longitude = 0;
    };
    // The shopIds belong to the quote's own firm. A null supplier leaves "pn" out of the reply,
    // whereas an empty one is written as an empty text.
    struct Quote {
        QString firm;
        QString car;
        double total = 0;
        QStringList shopIds;
        QString supplier;
        // The reply's count of quotes for the car ("tc").
        int count = 1;
    };

    ResultMapFixture()
        : ServiceModelTest({"host.googleGeocode"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // Sends requests for map tiles to the local machine instead of a public host.
        AppConfig::setOverride(QStringLiteral("host.mapTiles"), QStringLiteral("http://127.0.0.1:9"));
        AppConfig::setOverride(QStringLiteral("location.fixed"), QString());
        MapNetwork::clearCache();
        // The counts are kept outside the fixture, and the long-press test compares them with
        // exact numbers.
        SystemSound::resetCounts();
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            const QString address = request.queryValue(QStringLiteral("address"));
            if (!address.isEmpty() && !places.contains(address))
                return LoopbackResponse::json(R"({"status":"ZERO_RESULTS","results":[]})");
            // A reverse look-up carries no address and so gets past the check above; value() then
            // yields a default coordinate, and what counts in that answer is the city.
            const MapCoordinate at = places.value(address);
            const QJsonObject result{{"formatted_address", "中国上海市黄浦区人民大道200号"},
                {"address_components",
                    QJsonArray{QJsonObject{{"long_name", "上海"}, {"types", QJsonArray{"locality"}}}}},
                {"geometry", QJsonObject{{"location", QJsonObject{{"lat", at.latitude}, {"lng", at.longitude}}}}}};
            return LoopbackResponse::json(
                QJsonDocument(QJsonObject{{"status", "OK"}, {"results", QJsonArray{result}}}).toJson());
        });
    }
    void TearDown() override
    {
        // An alert left open would still be the top one when the next test asks for it.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        ServiceModelTest::TearDown();
    }

    static QByteArray listReply(const QList<Shop>& shops, const QList<Quote>& quotes, int page = 1, int pages = 1)
    {
        QJsonObject companies;
        QJsonObject shopTable;
        for (const Shop& shop : shops) {
            companies.insert(shop.firm, firmJson(shop.firm));
            // The key joins firm and id, as in "HZZC___101", and the quotes' "si" lists use the
            // same form. Note that x is the longitude and y the latitude.
            shopTable.insert(shop.firm + QStringLiteral("___") + shop.id,
                QJsonObject{{"n", shop.name}, {"x", shop.longitude}, {"y", shop.latitude}});
        }
        QJsonArray cars;
        for (const Quote& quote : quotes) {
            QJsonArray keys;
            for (const QString& id : quote.shopIds)
                keys.append(quote.firm + QStringLiteral("___") + id);
            QJsonObject json{{"sdi", quote.firm + QLatin1Char('-') + quote.car}, {"cn", quote.car}, {"c", quote.firm},
                {"tp", quote.total}, {"si", keys}, {"tc", quote.count}};
            if (!quote.supplier.isNull())
                json.insert("pn", quote.supplier);
            // Each quote becomes a car group of its own, so "cc" and "sc" both equal the number of
            // quotes, even where two quotes name the same car.
            cars.append(QJsonArray{json});
        }
        // Inserting a firm again replaces its entry, so "cpc" counts distinct firms: three shops
        // of HZZC and two of VLM give 2.
        const QJsonObject data{{"cpc", companies.size()}, {"cc", cars.size()}, {"sc", cars.size()}, {"tpg", pages},
            {"cpg", page}, {"ppc", 10}, {"c", companies}, {"st", shopTable}, {"s", cars}};
        return QJsonDocument(QJsonObject{{"success", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
    }
    // A code outside the table gets the code itself as its short name, and a long name of just the
    // suffix.
    static QJsonObject firmJson(const QString& code)
    {
        const QHash<QString, QString> names{{"VLM", "威摩拉"}, {"HZZC", "华至"}, {"YTZC", "悦途"}};
        return QJsonObject{{"cpy", code}, {"ccn", names.value(code) + QStringLiteral("租车")},
            {"ccsn", names.value(code, code)}, {"em", ""}};
    }
    // The model reads the reply as the answer to a first page (2) or a further page (3).
    void answer(const QByteArray& reply, int requestCode = MVTSelfDriveModel::kSelfDriveList)
    {
        model.setRequestCode(requestCode);
        // A failed assertion here leaves this helper alone; the calling test runs on with whatever
        // the model then holds.
        ASSERT_EQ(model.parseReply(reply), 0);
    }

    // Makes the map as the result list does, with its states and actions, and pushes it.
    SearchListMapModelController* openMap(int listStatue = 2, int searchStatue = 4)
    {
        auto* map = new SearchListMapModelController;
        wire(map, listStatue, searchStatue);
        // Without animation the view is loaded when the call returns. The navigation stack keeps
        // the map from here on, so tests pop it and do not delete it.
        navigation->pushViewController(map, false);
        map->mapView()->layoutIfNeeded();
        return map;
    }
    // Models and parameters go in before the states, since reporting a list state makes the map
    // read the model at once. The target and its actions follow last.
    void wire(SearchListMapModelController* map, int listStatue, int searchStatue)
    {
        map->setSelfDriveModel(&model);
        map->setRequestParam(param);
        map->setInTimeSelfDriveModel(&inTimeModel);
        map->setListStatue(listStatue);
        map->setSearchStatue(searchStatue);
        map->setTarget(&list);
        map->setLoadMoreDataSelector([this] { ++list.loadMores; });
        map->setLoadDataSelector([this] { ++list.loads; });
        map->setHoldSelector([this](UIViewController* held) {
            list.holds.append(held);
            list.held = held;
        });
        // Set by hand, as the hold action has not been called yet; holds therefore stays empty
        // until the map itself calls it.
        list.held = map;
    }
    // The shop pins on the map now.
    static QList<PinCell*> shopPinsOn(SearchListMapModelController* map)
    {
        QList<PinCell*> pins;
        for (MapAnnotation* annotation : map->mapView()->annotations()) {
            auto* pin = dynamic_cast<PinCell*>(annotation);
            if (pin && pin->isListPin())
                pins.append(pin);
        }
        return pins;
    }
    // Gives "title|message", or a null string when no alert is open, so one comparison covers both
    // texts.
    static QString topAlert()
    {
        UIAlertView* alert = UIAlertView::topAlert();
        return alert ? alert->title() + QLatin1Char('|') + alert->message() : QString();
    }

    QHash<QString, MapCoordinate> places;
    MVTSelfDriveModel model;
    MVTSelfDriveModel inTimeModel;
    // Shared, so a test can check that a later screen was given this very object.
    std::shared_ptr<SelfDriveRequestParam> param = std::make_shared<SelfDriveRequestParam>();
    FakeResultList list;
};
