#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include "core/foundation/ValueReading.h"
#include "core/foundation/ValueText.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkAccess.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace
{

const QString kPlatformCode = QStringLiteral("VLM");

bool isScalar(const QJsonValue& value)
{
    return value.isDouble() || value.isString() || value.isBool();
}

// A text as it is, a number as its decimal text, anything else absent.
QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return ValueText::stringFromNumber(value.toVariant());
    return QString();
}

} // namespace

QString MVTSelfDriveModel::malformedReplyText()
{
    return QStringLiteral("抱歉，返回数据异常！");
}

MVTSelfDriveModel::MVTSelfDriveModel(QObject* parent)
    : MVTModel(parent)
{
}

MVTSelfDriveModel::MVTSelfDriveModel(MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    setDelegate(delegate);
}

void MVTSelfDriveModel::doRealTimeSearching(const SelfDriveRequestParam& param)
{
    // The search opens a fresh server session, so none of the last one may travel along.
    NetworkAccess::cookieStore()->deleteAllCookies();
    send(kRealTimeSearching, QStringLiteral("/Interface/SelfDriveGo.php"), param.realTimeSearcingParamStr());
}

void MVTSelfDriveModel::loadSelfDriveList(const SelfDriveRequestParam& param, bool withSession)
{
    clearAllSelfDrive();
    // A list that asks for no session must not inherit the last one: its later pages would
    // otherwise run in a session the server may have given to other conditions.
    if (!withSession || param.session().isEmpty())
        m_session.clear();
    send(kSelfDriveList, QStringLiteral("/Interface/SelfDriveList.php"), param.selfDriveListParamStr(withSession));
}

void MVTSelfDriveModel::loadSelfDriveListPage(const SelfDriveRequestParam& param)
{
    send(kSelfDriveListPage, QStringLiteral("/Interface/SelfDriveListPage.php"), param.selfDriveListPageParamStr());
}

void MVTSelfDriveModel::send(int requestCode, const QString& path, const QString& query)
{
    setRequestCode(requestCode);
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("interface")) + path);
    doAsyncLoadingWithURL(url, query);
}

void MVTSelfDriveModel::doAsyncLoadingWithURL(const QString& urlString, const QString& param)
{
    const QString joined = RequestAssist::appendString(param, urlString);
    if (joined.isEmpty()) {
        load();
        return;
    }
    // Set up before queuing: a started queue sends a new request at once.
    HttpRequest* request = RequestAssist::genRequestWithURLString(joined);
    request->setUseCookiePersistence(false);
    if (requestCode() == kRealTimeSearching)
        request->setTimeOutSeconds(kRealTimeTimeOutSeconds);
    // The reply is read as the request it answers, whatever was sent after it.
    request->setTag(requestCode());
    addRequest(request);
    load();
}

void MVTSelfDriveModel::clearAllSelfDrive()
{
    m_reqCompanyCount = 0;
    m_totalPageCount = 0;
    m_currentPageNo = 0;
    m_countPrePage = 0;
    m_carCount = 0;
    m_selfDriveCount = 0;
    m_companyDict.clear();
    m_selfDriveList.clear();
}

int MVTSelfDriveModel::selfDriveLoadedCount() const
{
    int count = 0;
    for (const auto& car : m_selfDriveList)
        count += car->quotationInfoCount();
    return count;
}

std::shared_ptr<SelfDriveInfo> MVTSelfDriveModel::selfDriveAtIndex(int index) const
{
    if (index < 0 || index >= m_selfDriveList.size())
        return nullptr;
    return m_selfDriveList.at(index);
}

QList<std::shared_ptr<ShopInfo>> MVTSelfDriveModel::obtainAllShopInof() const
{
    QList<std::shared_ptr<ShopInfo>> shops;
    for (const auto& company : m_companyDict) {
        for (const auto& shop : company->shops()) {
            if (shop->latitude() != 0 && shop->longitude() != 0)
                shops.append(shop);
        }
    }
    return shops;
}

namespace
{

template <typename Match>
QList<std::shared_ptr<SelfDriveQuotationInfo>> quotesOfShop(
    const QList<std::shared_ptr<SelfDriveInfo>>& cars, const Match& matches)
{
    QList<std::shared_ptr<SelfDriveQuotationInfo>> quotes;
    for (const auto& car : cars) {
        for (const auto& quote : car->quotationInfos()) {
            const auto shops = quote->rentShops();
            if (std::any_of(shops.cbegin(), shops.cend(), matches))
                quotes.append(quote);
        }
    }
    std::stable_sort(quotes.begin(), quotes.end(),
        [](const auto& a, const auto& b) { return a->costInfo()->total() < b->costInfo()->total(); });
    return quotes;
}

} // namespace

QList<std::shared_ptr<SelfDriveQuotationInfo>> MVTSelfDriveModel::obtainSDQuotationsOfShop(const QString& shopID) const
{
    if (shopID.isEmpty())
        return {};
    return quotesOfShop(m_selfDriveList, [&](const auto& shop) { return shop->shopID() == shopID; });
}

QList<std::shared_ptr<SelfDriveQuotationInfo>> MVTSelfDriveModel::obtainSDQuotationsOfShop(const ShopInfo& wanted) const
{
    if (wanted.shopID().isEmpty())
        return {};
    return quotesOfShop(m_selfDriveList, [&](const auto& shop) {
        return shop->shopID() == wanted.shopID() && shop->companyCode() == wanted.companyCode();
    });
}

std::shared_ptr<CompanyInfo> MVTSelfDriveModel::obtainCompanyOfShop(const QString& shopID) const
{
    if (shopID.isEmpty())
        return nullptr;
    for (const auto& company : m_companyDict) {
        if (company->isContainShopWithId(shopID))
            return company;
    }
    return nullptr;
}

std::shared_ptr<CompanyInfo> MVTSelfDriveModel::obtainCompanyOfShop(const ShopInfo& shop) const
{
    if (shop.shopID().isEmpty())
        return nullptr;
    const auto company = m_companyDict.value(shop.companyCode());
    return company && company->isContainShopWithId(shop.shopID()) ? company : nullptr;
}

std::shared_ptr<CompanyInfo> MVTSelfDriveModel::obtainCompanyByName(const QString& chinese) const
{
    if (chinese.isEmpty())
        return nullptr;
    for (const auto& company : m_companyDict) {
        if (company->chinese() == chinese)
            return company;
    }
    return nullptr;
}

void MVTSelfDriveModel::addCompany(const std::shared_ptr<CompanyInfo>& company)
{
    if (company)
        m_companyDict.insert(company->code(), company);
}

void MVTSelfDriveModel::addShop(const std::shared_ptr<ShopInfo>& shop, const QString& companyCode)
{
    if (!shop || companyCode.isNull())
        return;
    const auto company = m_companyDict.value(companyCode);
    if (!company)
        return;
    QList<std::shared_ptr<ShopInfo>> shops = company->shops();
    for (auto& held : shops) {
        if (held->shopID() == shop->shopID()) {
            held = shop;
            company->setShops(shops);
            return;
        }
    }
    company->addShop(shop);
}

void MVTSelfDriveModel::addSelfDrive(const std::shared_ptr<SelfDriveInfo>& selfDrive)
{
    if (selfDrive)
        m_selfDriveList.append(selfDrive);
}

void MVTSelfDriveModel::requestFinished(HttpRequest* request)
{
    MVTModel::requestFinished(request);
    setRequestCode(request->tag());
    response(parseReply(request->responseData(), request->responseHeaders()));
}

void MVTSelfDriveModel::requestFailed(HttpRequest* request)
{
    if (request)
        setRequestCode(request->tag());
    MVTModel::requestFailed(request);
}

void MVTSelfDriveModel::response(int code)
{
    setResultCode(code);
    MVTModel::response(code);
}

bool MVTSelfDriveModel::isResponseFormatCorrect(const ReplyEnvelope& reply)
{
    return reply.isObject() && reply.hasSuccess();
}

int MVTSelfDriveModel::parseReply(const QByteArray& body, const Headers& headers)
{
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body, ReplyEnvelope::SuccessReading::IntegerOne);
    if (!isResponseFormatCorrect(reply)) {
        m_message = malformedReplyText();
        return 1;
    }
    const bool realTime = requestCode() == kRealTimeSearching;
    if (!reply.succeeded()) {
        const QJsonValue text = reply.json().value(realTime ? QLatin1String("message") : QLatin1String("data"));
        m_message = text.isString() ? text.toString() : malformedReplyText();
        return 1;
    }
    if (realTime) {
        m_message = reply.text(QStringLiteral("message"));
        return 0;
    }
    if (requestCode() == kSelfDriveList)
        parseHeader(headers);

    const QJsonObject data = reply.json().value(QLatin1String("data")).toObject();
    m_reqCompanyCount = parseInt(data.value(QLatin1String("cpc")));
    m_carCount = parseInt(data.value(QLatin1String("cc")));
    m_selfDriveCount = parseInt(data.value(QLatin1String("sc")));
    m_totalPageCount = parseInt(data.value(QLatin1String("tpg")));
    m_currentPageNo = parseInt(data.value(QLatin1String("cpg")));
    m_countPrePage = parseInt(data.value(QLatin1String("ppc")));
    // Shops need their companies, quotes need both.
    const QStringList codes = parseCompanyInfos(data.value(QLatin1String("c")));
    parseShopInfos(data.value(QLatin1String("st")));
    parseSelfDriveInfos(data.value(QLatin1String("s")));
    for (const QString& code : codes) {
        const auto company = m_companyDict.value(code);
        for (const auto& shop : company->shops())
            shop->setCompanyName(company->cnShort());
    }
    return 0;
}

QStringList MVTSelfDriveModel::parseCompanyInfos(const QJsonValue& companies)
{
    QStringList codes;
    const QJsonObject object = companies.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject entry = it.value().toObject();
        auto company = std::make_shared<CompanyInfo>(it.key(), textOf(entry.value(QLatin1String("cpy"))),
            textOf(entry.value(QLatin1String("ccn"))), textOf(entry.value(QLatin1String("ccsn"))),
            textOf(entry.value(QLatin1String("em"))));
        // A later page lists only the shops of its own cars: the earlier pages' shops stay
        // with the company, so the map keeps showing them.
        if (const auto earlier = m_companyDict.value(company->code()))
            company->setShops(earlier->shops());
        addCompany(company);
        codes << company->code();
    }
    return codes;
}

void MVTSelfDriveModel::parseShopInfos(const QJsonValue& shops)
{
    const QJsonObject object = shops.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject entry = it.value().toObject();
        auto shop = std::make_shared<ShopInfo>(it.key(), textOf(entry.value(QLatin1String("n"))),
            parseDouble(entry.value(QLatin1String("x"))), parseDouble(entry.value(QLatin1String("y"))));
        addShop(shop, shop->companyCode());
    }
}

void MVTSelfDriveModel::parseSelfDriveInfos(const QJsonValue& selfDrives)
{
    const QJsonArray cars = selfDrives.toArray();
    for (const QJsonValue& carValue : cars) {
        if (!carValue.isArray())
            continue;
        auto car = std::make_shared<SelfDriveInfo>();
        const QJsonArray quotes = carValue.toArray();
        for (const QJsonValue& quoteValue : quotes) {
            if (quoteValue.isObject())
                car->addSelfDriveQuotationInfo(parseQuotation(quoteValue.toObject()));
        }
        // A car with no readable quote would give the list a row with nothing to show.
        if (car->quotationInfoCount() > 0)
            addSelfDrive(car);
    }
}

std::shared_ptr<SelfDriveQuotationInfo> MVTSelfDriveModel::parseQuotation(const QJsonObject& json) const
{
    const auto value = [&json](const char* key) { return json.value(QLatin1String(key)); };
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    quote->setSelfDriveID(textOf(value("sdi")));
    quote->setSeriesID(parseInt(value("csi")));
    quote->setCarID(parseInt(value("ci")));
    quote->setBrandID(parseInt(value("bi")));
    quote->setDiscountID(parseInt(value("di")));
    quote->setCompanyID(parseInt(value("cpi")));
    quote->setCarName(textOf(value("cn")));
    quote->setBrandName(textOf(value("bn")));
    quote->setModelYear(parseInt(value("my")));
    quote->setDisplacement(textOf(value("dc")));
    quote->setCompartment(textOf(value("cr")));
    quote->setSeatCount(parseInt(value("cs")));
    quote->setRentShopsCount(parseInt(value("sc")));
    quote->setGrear(textOf(value("cg")));
    quote->setGrade(parseInt(value("gd")));
    quote->setDiscountDesc(textOf(value("dov")));
    quote->setMileageLimit(parseInt(value("tm")));
    quote->setQuotationCout(parseInt(value("tc")));

    const QString code = textOf(value("c"));
    const auto company = code.isNull() ? nullptr : m_companyDict.value(code);
    quote->setCompanyInfo(company);
    if (code == kPlatformCode) {
        quote->setSupplier(textOf(value("pn")));
        quote->setCarPictrueURL(textOf(value("cp")));
        quote->setSuppplierID(parseInt(value("tci")));
        quote->setVelmoraID(parseInt(value("velmora_id")));
    }

    CostInfo& cost = *quote->costInfo();
    cost.setAuthorizedAmount(parseFloat(value("f")));
    cost.setTotal(parseFloat(value("tp")));
    cost.setTotalRent(parseFloat(value("tr")));
    cost.setTotalInsurance(parseFloat(value("ti")));
    cost.setTotalOTCost(parseFloat(value("to")));
    cost.setTotalServiceCost(parseFloat(value("ts")));
    cost.setInsurance(parseFloat(value("ai")));
    cost.setOtCost(parseFloat(value("o")));
    cost.setUltraKilometerCost(parseFloat(value("e")));
    cost.setDifferentCityCost(parseFloat(value("dcc")));
    cost.setDifferentShopCost(parseFloat(value("dsc")));
    cost.setCarDoorDiliveryCost(parseFloat(value("dec")));
    cost.setCarRecycleCost(parseFloat(value("rec")));
    const QJsonArray others = value("oc").toArray();
    for (const QJsonValue& other : others) {
        if (!other.isObject())
            continue;
        const QJsonObject entry = other.toObject();
        cost.addOtherCost(std::make_shared<OtherCost>(
            textOf(entry.value(QLatin1String("n"))), parseFloat(entry.value(QLatin1String("p")))));
    }

    if (company) {
        const QJsonArray keys = value("si").toArray();
        for (const QJsonValue& key : keys) {
            if (!key.isString())
                continue;
            if (const auto shop = company->shopWithFormatStr(key.toString())) {
                shop->setSupplier(quote->supplier());
                quote->addRentShop(shop);
            }
        }
    }
    return quote;
}

void MVTSelfDriveModel::parseHeader(const Headers& headers)
{
    // Every "Set-Cookie" in any letter case; several of them may also arrive joined by line feeds.
    for (const auto& [name, value] : headers) {
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& line : value.split('\n')) {
            for (const QByteArray& part : line.split(';')) {
                const QByteArray trimmed = part.trimmed();
                const qsizetype equals = trimmed.indexOf('=');
                if (equals >= 0 && trimmed.left(equals) == "PHPSESSID") {
                    m_session = QString::fromUtf8(trimmed.mid(equals + 1));
                    return;
                }
            }
        }
    }
}

qint32 MVTSelfDriveModel::parseInt(const QJsonValue& value)
{
    return isScalar(value) ? ValueReading::intValue(value.toVariant()).value_or(0) : 0;
}

float MVTSelfDriveModel::parseFloat(const QJsonValue& value)
{
    return isScalar(value) ? ValueReading::floatValue(value.toVariant()).value_or(0.0f) : 0.0f;
}

double MVTSelfDriveModel::parseDouble(const QJsonValue& value)
{
    return static_cast<double>(parseFloat(value));
}

std::unique_ptr<MVTBaseModel> MVTSelfDriveModel::copyWithZone() const
{
    std::unique_ptr<MVTBaseModel> copy = MVTModel::copyWithZone();
    if (auto* model = qobject_cast<MVTSelfDriveModel*>(copy.get())) {
        model->setRequestCode(0);
        model->setResultCode(0);
        model->m_reqCompanyCount = m_reqCompanyCount;
        model->m_totalPageCount = m_totalPageCount;
        model->m_currentPageNo = m_currentPageNo;
        model->m_selfDriveCount = m_selfDriveCount;
        model->m_carCount = m_carCount;
        model->m_session = m_session;
        model->m_message = m_message;
        model->m_companyDict = m_companyDict;
        model->m_selfDriveList = m_selfDriveList;
    }
    return copy;
}

QString MVTSelfDriveModel::description() const
{
    const auto orNull = [](const QString& text) { return text.isNull() ? QStringLiteral("(null)") : text; };
    QString text = QStringLiteral("\n错误信息: %1\n").arg(orNull(m_message));
    text += QStringLiteral("Session: %1\n").arg(orNull(m_session));
    text += QStringLiteral("公司数量: %1\n").arg(m_reqCompanyCount);
    text += QStringLiteral("结果页数: %1\n").arg(m_totalPageCount);
    text += QStringLiteral("当前页数: %1\n").arg(m_currentPageNo);
    text += QStringLiteral("每页车数: %1\n").arg(m_countPrePage);
    text += QStringLiteral("车型数量: %1\n").arg(m_carCount);
    text += QStringLiteral("自驾数量: %1\n").arg(m_selfDriveCount);
    text += QStringLiteral("公司信息:\n");
    for (const auto& company : m_companyDict)
        text += company->description() + QLatin1Char('\n');
    if (m_selfDriveCount >= 1) {
        text += QStringLiteral("\n自驾信息:\n");
        for (const auto& car : m_selfDriveList)
            text += car->description() + QLatin1Char('\n');
    }
    return text;
}
