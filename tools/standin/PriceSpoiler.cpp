#include "PriceSpoiler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace
{
// An undefined value takes the key out, as a reply that leaves it out.
QJsonObject spoiledKeys(QJsonObject object, const QStringList& keys, const QJsonValue& value)
{
    for (const QString& key : keys) {
        if (object.contains(key))
            object.insert(key, value);
    }
    return object;
}

// Each object of the list with its keys spoiled; anything else as it is.
QJsonArray spoiledElements(const QJsonArray& list, const QStringList& keys, const QJsonValue& value)
{
    QJsonArray spoiled;
    for (const QJsonValue& element : list)
        spoiled.append(element.isObject() ? QJsonValue(spoiledKeys(element.toObject(), keys, value)) : element);
    return spoiled;
}

// Groups of quotations, each with its prices under keys.
QJsonArray spoiledQuotations(const QJsonArray& groups, const QStringList& keys, const QJsonValue& value)
{
    QJsonArray spoiled;
    for (const QJsonValue& group : groups)
        spoiled.append(group.isArray() ? QJsonValue(spoiledElements(group.toArray(), keys, value)) : group);
    return spoiled;
}
// A prepaid extra's own price, named with its key as "quxiao.price_usd", so that one extra
// can be spoiled beside a car whose prices read.
QJsonObject spoiledExtras(QJsonObject data, const QStringList& named, const QJsonValue& value)
{
    for (const QString& key : named) {
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        const QString extra = key.left(dot);
        if (dot > 0 && data.value(extra).isObject())
            data.insert(extra, spoiledKeys(data.value(extra).toObject(), {key.mid(dot + 1)}, value));
    }
    return data;
}
} // namespace

QJsonValue PriceSpoiler::valueOf(const QString& spoilWith)
{
    if (spoilWith == QLatin1String("null"))
        return QJsonValue(QJsonValue::Null);
    if (spoilWith == QLatin1String("absent"))
        return QJsonValue(QJsonValue::Undefined);
    // In double quotes, a text whatever it holds: "" is an empty one, "12345.67" a figure as text.
    if (spoilWith.size() >= 2 && spoilWith.startsWith(QLatin1Char('"')) && spoilWith.endsWith(QLatin1Char('"')))
        return spoilWith.mid(1, spoilWith.size() - 2);
    bool ok = false;
    const double number = QLocale::c().toDouble(spoilWith, &ok);
    if (ok && std::isfinite(number))
        return number;
    return spoilWith;
}

void PriceSpoiler::spoil(const QString& path, StandinReply& reply, const QString& spoilWith, const QStringList& only)
{
    // The keys of the reply's prices, narrowed to those asked for.
    const auto keys = [&only](QStringList all) {
        if (!only.isEmpty())
            all.removeIf([&only](const QString& key) { return !only.contains(key); });
        return all;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    QJsonObject object = document.object();
    const QJsonValue value = valueOf(spoilWith);
    // The re-check of a daily itinerary answers under "result": the new price is spoiled.
    if (path.endsWith(QLatin1String("DailyOrderValidate.php"))) {
        if (!object.value(QStringLiteral("result")).isObject())
            return;
        object.insert(QStringLiteral("result"),
            spoiledKeys(object.value(QStringLiteral("result")).toObject(), keys({QStringLiteral("np")}), value));
        reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
        return;
    }
    QJsonObject data = object.value(QStringLiteral("data")).toObject();
    if (data.isEmpty())
        return;
    if (path.endsWith(QLatin1String("/SelfDriveList.php")) || path.endsWith(QLatin1String("/SelfDriveListPage.php")))
        data.insert(QStringLiteral("s"),
            spoiledQuotations(data.value(QStringLiteral("s")).toArray(), keys({QStringLiteral("tp")}), value));
    else if (path.endsWith(QLatin1String("ChauffeurList.php")) || path.endsWith(QLatin1String("ChauffeurGo.php")))
        // A chauffeur quote's total, and its fees per extra hour and per extra kilometre.
        data.insert(QStringLiteral("c"),
            spoiledQuotations(data.value(QStringLiteral("c")).toArray(),
                keys({QStringLiteral("tp"), QStringLiteral("o"), QStringLiteral("e")}), value));
    else if (path.endsWith(QLatin1String("/Velmora/GetPaySetting.php")))
        data = spoiledKeys(data, keys({QStringLiteral("pf"), QStringLiteral("pd"), QStringLiteral("ps")}), value);
    else if (path.startsWith(QLatin1String("/mobile/book_")) && !path.endsWith(QLatin1String("_act.php")))
        // An overseas preview: the car's total in yuan and dollars, the deposit, the rest paid at
        // the counter and the price of a day; a prepaid extra's price only where named.
        data = spoiledExtras(
            spoiledKeys(data,
                keys({QStringLiteral("base_price_rmb"), QStringLiteral("base_price"), QStringLiteral("deposit_rmb"),
                    QStringLiteral("arrival_pay_rmb"), QStringLiteral("unit_price_rmb")}),
                value),
            only, value);
    else if (path.endsWith(QLatin1String("/mobile/list.php")))
        // The overseas car list: each car's price of a day, its total kept.
        data.insert(QStringLiteral("car_list_arr"),
            spoiledElements(
                data.value(QStringLiteral("car_list_arr")).toArray(), keys({QStringLiteral("unit_price_rmb")}), value));
    else if (path.endsWith(QLatin1String("/Avis/CheckPrice.php")))
        data = spoiledKeys(data, keys({QStringLiteral("p"), QStringLiteral("m")}), value);
    else if (!keys({QStringLiteral("p")}).isEmpty())
        data.insert(QStringLiteral("p"), value);
    object.insert(QStringLiteral("data"), data);
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
}
