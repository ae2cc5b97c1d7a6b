/*
 * Holds two fixed tables of extra services and turns them into form offers and priced choices. The
 * offer builders and the readers of a submission use the same rows, and both readers pass each
 * ticked service to list(), which adds its charge to the total and its line to the order.
 */
#include "ExtraServices.h"

#include "StandinRequest.h"

#include <QHash>
#include <QJsonObject>

namespace
{
// list() compares service names with this text, so the GPS rows of both tables must keep exactly
// this name to be listed at their daily price.
const QString kDailyListedName = QStringLiteral("GPS导航仪");
} // namespace

const QList<ExtraServices::Service>& ExtraServices::platform()
{
    static const QList<Service> kServices{
        {QStringLiteral("12"), QStringLiteral("GPS导航仪"), QString(), 20, true, QStringLiteral("check")},
        {QStringLiteral("15"), QStringLiteral("儿童座椅"), QString(), 30, false, QStringLiteral("select")},
        {QStringLiteral("18"), QStringLiteral("送车上门"), QString(), 50, false, QStringLiteral("text")}};
    return kServices;
}

const QList<ExtraServices::Service>& ExtraServices::quoteServices()
{
    static const QList<Service> kServices{
        {QStringLiteral("1"), QStringLiteral("儿童安全座椅"),
            QStringLiteral("适合9个月至4岁儿童[LEK]按天收费，数量有限请提前预订"), 20, true, QString()},
        {QStringLiteral("2"), QStringLiteral("GPS导航仪"), QStringLiteral("车载导航仪一台，按天收费"), 10, true,
            QString()},
        {QStringLiteral("3"), QStringLiteral("不计免赔险"), QStringLiteral("出险后无需承担保险免赔额[LEK]按天收费"), 50,
            true, QString()}};
    return kServices;
}

// Ids and prices go out as numbers here, while quoteOffer() sends both as text.
QJsonArray ExtraServices::platformOffer()
{
    QJsonArray offer;
    for (const Service& service : platform()) {
        QJsonObject row{{QStringLiteral("i"), service.id.toInt()}, {QStringLiteral("n"), service.name},
            {QStringLiteral("p"), service.price}, {QStringLiteral("t"), service.type}};
        // The "id" member marks a daily price and is left out for a price per rental; the
        // service's own id is under "i".
        if (service.perDay)
            row.insert(QStringLiteral("id"), true);
        if (service.type == QLatin1String("select"))
            row.insert(QStringLiteral("opt"), QJsonArray{QStringLiteral("0-1岁"), QStringLiteral("1-4岁")});
        if (service.type == QLatin1String("text")) {
            row.insert(QStringLiteral("tip"), QStringLiteral("请填写送车地址"));
            row.insert(QStringLiteral("tip_1"), QStringLiteral("限市区范围内"));
        }
        offer.append(row);
    }
    return offer;
}

QJsonArray ExtraServices::quoteOffer()
{
    QJsonArray offer;
    for (const Service& service : quoteServices())
        offer.append(QJsonObject{{QStringLiteral("id"), service.id}, {QStringLiteral("name"), service.name},
            {QStringLiteral("price"), QString::number(service.price)}, {QStringLiteral("introduce"), service.intro}});
    return offer;
}

// The total takes the full charge even where the listed price is a daily one. The platform's GPS
// at 20 over 3 days adds 60 but lists 20, whereas two child seats at 30 per rental add 60 and list
// 60.
void ExtraServices::list(Chosen& chosen, const Service& service, int days, int count)
{
    const int whole = service.price * count * (service.perDay ? days : 1);
    chosen.total += whole;
    const QString name = count > 1 ? QStringLiteral("%1 ×%2").arg(service.name).arg(count) : service.name;
    // The comparison uses the plain service name, because the displayed one may carry a quantity.
    chosen.listed.append(QJsonObject{{QStringLiteral("n"), name},
        {QStringLiteral("p"), service.name == kDailyListedName && service.perDay ? service.price * count : whole}});
}

// If a key is sent more than once, its last value wins.
QHash<QString, QString> ExtraServices::sentPairs(const StandinRequest& request)
{
    QHash<QString, QString> sent;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
        sent.insert(key, value);
    return sent;
}

ExtraServices::Chosen ExtraServices::platformChosen(const StandinRequest& request, int days)
{
    const QHash<QString, QString> sent = sentPairs(request);
    // Walking the table and not the request means that unknown ids are ignored and the order's
    // lines follow the table's order.
    Chosen chosen;
    for (const Service& service : platform()) {
        const QString value = sent.value(QStringLiteral("vas[%1]").arg(service.id));
        // A "select" service sends the quantity chosen; any other ticked one is one.
        const int count = service.type == QLatin1String("select") ? value.toInt()
            : value.isEmpty() || value == QLatin1String("0")      ? 0
                                                                  : 1;
        if (count > 0)
            list(chosen, service, days, count);
    }
    return chosen;
}

ExtraServices::Chosen ExtraServices::chosen(const QList<Service>& offered, const StandinRequest& request, int days)
{
    Chosen chosen;
    for (const Service& service : offered) {
        // Any value other than exactly "1" leaves the service out, and a ticked one has the
        // quantity 1.
        if (request.queryValue(QStringLiteral("vas_") + service.id) == QLatin1String("1"))
            list(chosen, service, days);
    }
    return chosen;
}
