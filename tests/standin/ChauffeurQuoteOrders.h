#pragma once

#include "StandinClient.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <utility>

// The chauffeur services' lists and orders as the app sends them, straight to the stand-in: the
// first quote each channel lists and its order, for tests that need a booked chauffeur order
// of a kind rather than the screens that book it.
class ChauffeurQuoteOrders
{
public:
    static inline const QString kFolder = QStringLiteral("/Interface/v120906/");
    static inline const QString kPlatformOrder = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");
    static inline const QString kTelephone = QStringLiteral("13912345678");
    // Two days of eight hours each, nothing beyond what a daily quote includes.
    static inline const QString kWithinHours = QStringLiteral("[0],[0],[09:00,17:00,,0],[09:00,17:00,,0]");

    struct Service {
        const char* type;
        const char* name; // of the list, "…ChauffeurList.php", and its real-time search and order
        const char* search;
        QList<std::pair<const char*, const char*>> trip; // what a platform order names of the search
    };
    // The four services from 上海: a daily hire of two days; a pick-up from 上海浦东国际机场 to
    // 宝山区; a drop-off from 南京 at 上海虹桥国际机场, whose distance counts both cities; a wedding
    // in red.
    static const QList<Service>& services()
    {
        static const QList<Service> all = {
            {"4", "Daily", "rci=310100&rdi=310113&rt=2030-05-01%2009:00&rd=2",
                {{"pds", "2"}, {"pci", "310100"}, {"pdi", "310113"}}},
            {"6", "Airpick", "gid=310100&gaid=3&rid=310100&rdid=310113&gt=2030-05-01%2009:00",
                {{"pci", "310100"}, {"pai", "3"}, {"ddi", "310113"}}},
            {"7", "Airdrop", "gid=310100&raid=4&rid=320100&gdid=320102&gt=2030-05-01%2009:00",
                {{"pci", "320100"}, {"pdi", "320102"}, {"dai", "4"}}},
            {"8", "Wedding", "gid=310100&mcci=1&gt=2030-05-01%2009:00", {{"pci", "310100"}}},
        };
        return all;
    }

    // The service's real-time search, answered; its lists quote afresh from then on.
    static bool searchRealTime(StandinClient& client, const Service& service)
    {
        return client
                   .get(kFolder + QLatin1String(service.name) + QStringLiteral("ChauffeurGo.php?")
                       + QLatin1String(service.search))
                   .json()
                   .value(QStringLiteral("success"))
                   .toInt()
            == 1;
    }
    // The first page's first quote of each channel, by channel ("si").
    static QHash<int, QJsonObject> firstQuotes(StandinClient& client, const Service& service)
    {
        const QJsonObject page = client
                                     .get(kFolder + QLatin1String(service.name) + QStringLiteral("ChauffeurList.php?")
                                         + QLatin1String(service.search))
                                     .json()
                                     .value(QStringLiteral("data"))
                                     .toObject();
        QHash<int, QJsonObject> firsts;
        for (const QJsonValue& group : page.value(QStringLiteral("c")).toArray()) {
            for (const QJsonValue& value : group.toArray()) {
                const int source = value.toObject().value(QStringLiteral("si")).toInt();
                if (!firsts.contains(source))
                    firsts.insert(source, value.toObject());
            }
        }
        return firsts;
    }

    // A direct order's pairs: a contact text of that many fields with a name and the telephone.
    static QUrlQuery directOrder(const QString& id, int source, const QString& o, int contactFields)
    {
        QStringList contact(contactFields, QString());
        contact[0] = QStringLiteral("张三");
        contact[2] = kTelephone;
        return QUrlQuery({{"imei", "DEVICE-1"}, {"i", id}, {"s", QString::number(source)}, {"t", "2030-05-01 09:00"},
            {"o", o}, {"ui", "[" + contact.join(',') + "]"}});
    }
    // The quote booked by a guest as the form books it: directly on its own channel (a daily
    // hire within its hours), on the platform at the price listed.
    static StandinClient::Answer book(StandinClient& client, const Service& service, const QJsonObject& quote)
    {
        const QString type = QLatin1String(service.type);
        const QString id = quote.value(QStringLiteral("id")).toString();
        const int source = quote.value(QStringLiteral("si")).toInt();
        if (source != 4) {
            const bool daily = type == QLatin1String("4");
            return send(client, kFolder + QLatin1String(service.name) + QStringLiteral("OrderSubmit.php"),
                directOrder(id, source, daily ? kWithinHours : QStringLiteral("[0],[0]"), source == 3 ? 18 : 14));
        }
        QUrlQuery pairs({{"imei", "DEVICE-1"}, {"rt", "2030-05-01 09:00"},
            {"ci", QString::number(quote.value(QStringLiteral("ci")).toInt())},
            {"pi", QString::number(quote.value(QStringLiteral("pi")).toInt())}, {"ot", type},
            {"p", QString::number(quote.value(QStringLiteral("tp")).toInt())}, {"id", id}, {"uuc", "1"}, {"rn", "李娜"},
            {"m", kTelephone}});
        for (const auto& [key, value] : service.trip)
            pairs.addQueryItem(QLatin1String(key), QLatin1String(value));
        return send(client, kPlatformOrder, pairs);
    }
    static StandinClient::Answer send(StandinClient& client, const QString& path, const QUrlQuery& pairs)
    {
        return client.get(path + QLatin1Char('?') + pairs.toString(QUrl::FullyEncoded));
    }
    // The number of the order a booking answered; empty for a refusal.
    static QString orderNumber(const StandinClient::Answer& answer)
    {
        const QJsonValue number = answer.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("i"));
        return number.isDouble() ? QString::number(number.toDouble(), 'f', 0) : QString();
    }
};
