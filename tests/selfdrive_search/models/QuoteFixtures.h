/*
 * Builds the search conditions, stores, quotes and cars that tests of the quote screens start
 * from. The helpers nest: car() wraps quotes, quote() fills its pick-up list through shop(), and
 * searchParam() stands beside them with the matching trip. They return new objects on each call,
 * so a test may change what it gets. keepMapsOffline() is different, since it changes
 * application-wide settings and has to run before a map is opened.
 */
#pragma once

#include "core/foundation/Amount.h"
#include "platform/base/AppConfig.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QString>

#include <memory>

// Search conditions and quotes as the result list hands them to the quote screens.
namespace QuoteFixtures
{

// Store maps opened by a test reach no map server and no position source.
inline void keepMapsOffline()
{
    // The overrides are set through a static call and not taken back here, so they still hold
    // after the calling test ends.
    for (const char* host : {"host.mapTiles", "host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp",
             "host.overpass", "host.googleGeocode", "host.googleDirections"})
        AppConfig::setOverride(QString::fromLatin1(host), QStringLiteral("http://127.0.0.1:9"));
    AppConfig::setOverride(QStringLiteral("location.fixed"), QString());
}

// City, day and time all differ between pick-up and return, so a test notices when the two are
// swapped. Companies and card ids are left unset.
inline std::shared_ptr<SelfDriveRequestParam> searchParam()
{
    auto param = std::make_shared<SelfDriveRequestParam>();
    param->setRentCity(Region(QStringLiteral("345"), QStringLiteral("上海")));
    param->setReturnCity(Region(QStringLiteral("346"), QStringLiteral("杭州")));
    param->setRentDate(QStringLiteral("2013-05-01"));
    param->setReturnDate(QStringLiteral("2013-05-03"));
    param->setRentTime(QStringLiteral("10:00"));
    param->setReturnTime(QStringLiteral("18:30"));
    return param;
}

// The id also becomes the house number: "101" gives 上海市黄浦区人民路101号. Position and opening hours are
// the same for all stores made here.
inline std::shared_ptr<ShopInfo> shop(const QString& id, const QString& name)
{
    auto store = std::make_shared<ShopInfo>(QStringLiteral("F"), id, name, 121.475, 31.2325);
    store->setAddress(QStringLiteral("上海市黄浦区人民路") + id + QStringLiteral("号"));
    store->setTimeOpen(QStringLiteral("08:30"));
    store->setTimeClose(QStringLiteral("18:30"));
    return store;
}

// A quote of the firm with that id holding the given number of pick-up stores.
inline std::shared_ptr<SelfDriveQuotationInfo> quote(int companyId, const QString& firm, int stores)
{
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    quote->setSelfDriveID(QStringLiteral("F-10301-345"));
    quote->setCompanyID(companyId);
    quote->setSeriesID(103);
    quote->setCarID(10301);
    quote->setModelYear(2013);
    quote->setCarName(QStringLiteral("朗逸 1.6L 自动"));
    quote->setBrandName(QStringLiteral("大众"));
    quote->setCompartment(QStringLiteral("3"));
    quote->setSeatCount(5);
    quote->setGrear(QStringLiteral("AT"));
    quote->setMileageLimit(300);
    quote->setCompanyInfo(
        std::make_shared<CompanyInfo>(QStringLiteral("F"), QStringLiteral("Fpin"), firm, firm, QString()));
    // Two stores get the ids 101 and 102 and the firm's name followed by 店1 and 店2; for 0 the list
    // stays empty. They go to the quote only, and its company holds no stores.
    for (int i = 0; i < stores; ++i)
        quote->addRentShop(shop(QString::number(101 + i), firm + QStringLiteral("店") + QString::number(i + 1)));
    quote->setRentShopsCount(stores);
    const auto cost = quote->costInfo();
    // The parts add up to the total, 400 + 80 + 40 = 520 yuan, so a change to one of them needs a
    // change to the total.
    cost->setTotal(Amount::fromFen(52000));
    cost->setTotalRent(Amount::fromFen(40000));
    cost->setTotalInsurance(Amount::fromFen(8000));
    cost->setTotalServiceCost(Amount::fromFen(4000));
    cost->setAuthorizedAmount(Amount::fromFen(300000));
    cost->setUltraKilometerCost(Amount::fromFen(150));
    cost->setOtCost(Amount::fromFen(2500));
    return quote;
}

// The quotes are shared with the caller, not copied, and added in the order given.
inline std::shared_ptr<SelfDriveInfo> car(const QList<std::shared_ptr<SelfDriveQuotationInfo>>& quotes)
{
    auto info = std::make_shared<SelfDriveInfo>();
    for (const auto& q : quotes)
        info->addSelfDriveQuotationInfo(q);
    return info;
}

} // namespace QuoteFixtures
