/*
 * Sends the three requests of a self-drive search (the real-time search, the first list page and
 * further pages) and turns the list replies into companies, shops and cars with their quotes. send
 * notes the request code, the request carries it as its tag, and requestFinished and requestFailed
 * set it back from there, so that parseReplyHeaders reads a reply by the rules of its own request.
 * parseData first collects the counters and the raw bytes of three sections, then reads the
 * companies, shops and quotes out of them. Further pages add to m_companyDict and m_selfDriveList,
 * which the lookup methods read, and loading a new list empties both.
 */
#include "selfdrive_search/models/MVTSelfDriveModel.h"

#include "core/foundation/Amount.h"
#include "core/foundation/SignedAmount.h"
#include "core/foundation/ValueReading.h"
#include "core/foundation/ValueText.h"
#include "core/model/JsonScanner.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkAccess.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// Quotes under this company code name their supplier themselves; parseQuotation takes over the
// supplier, picture and ids for this code alone.
const QString kPlatformCode = QStringLiteral("VLM");

// A text as it is, a number or boolean as its decimal text, anything else absent.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return ValueText::stringFromNumber(value);
}

} // namespace

QString MVTSelfDriveModel::malformedReplyText()
{
    return ReplyEnvelope::fallbackText();
}

QString MVTSelfDriveModel::refusalText(const QVariant& text)
{
    // A value that is no string is handed on as an empty text, which leaves the choice of words to
    // alertText.
    return ReplyEnvelope::alertText(text.typeId() == QMetaType::QString ? text.toString() : QString());
}

MVTSelfDriveModel::MVTSelfDriveModel(QObject* parent)
    : MVTModel(parent)
{
    // Quotes for cities and dates: nothing of the user's goes or comes back.
    declarePublic();
}

MVTSelfDriveModel::MVTSelfDriveModel(MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
{
    declarePublic();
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
    // Emptied when the request is sent, not when the reply comes, so the old cars are gone while
    // it runs. The session is not part of this and is decided on separately below.
    clearAllSelfDrive();
    // A list that asks for no session must not inherit the last one: its later pages would
    // otherwise run in a session the server may have given to other conditions.
    if (!withSession || param.session().isEmpty())
        m_session.clear();
    send(kSelfDriveList, QStringLiteral("/Interface/SelfDriveList.php"), param.selfDriveListParamStr(withSession));
}

void MVTSelfDriveModel::loadSelfDriveListPage(const SelfDriveRequestParam& param)
{
    // Nothing is cleared here: the cars of the reply are appended to those already held, and its
    // counters replace the old ones.
    send(kSelfDriveListPage, QStringLiteral("/Interface/SelfDriveListPage.php"), param.selfDriveListPageParamStr());
}

void MVTSelfDriveModel::send(int requestCode, const QString& path, const QString& query)
{
    // Must be set before doAsyncLoadingWithURL, which takes both the time limit and the request's
    // tag from it.
    setRequestCode(requestCode);
    // Reset so that an earlier broken reply is not held against the new request.
    m_replyUnreadable = false;
    const QString url = RequestAssist::appendString(
        RequestAssist::defaultURLParameter(), AppConfig::host(QStringLiteral("interface")) + path);
    doAsyncLoadingWithURL(url, query);
}

void MVTSelfDriveModel::doAsyncLoadingWithURL(const QString& urlString, const QString& param)
{
    const double timeOut
        = requestCode() == kRealTimeSearching ? kRealTimeTimeOutSeconds : RequestAssist::kTimeOutSeconds;
    if (HttpRequest* request = RequestAssist::genRequestWithoutStoredCookies(urlString, param, timeOut)) {
        // The reply is read as the request it answers, whatever was sent after it.
        request->setTag(requestCode());
        addRequest(request);
    }
    load();
}

// Counters, companies and cars go together: a current page of 0 tells parseReplyHeaders that no
// first page has been read yet. The session and the message are left as they are.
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

// Counts quotes, not cars: two cars with 3 and 4 quotes give 7. m_selfDriveCount, by contrast, is
// the figure the server stated.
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
            // A coordinate of 0 means none was given, since parseShopInfos starts from 0 and
            // parseDouble gives 0 for an unreadable value. A shop lacking either one has no place
            // on a map.
            if (shop->latitude() != 0 && shop->longitude() != 0)
                shops.append(shop);
        }
    }
    return shops;
}

namespace
{

// Collects the quotes that have a shop accepted by the given test, over the cars of the pages
// loaded so far, and puts them in price order.
template <typename Match>
QList<std::shared_ptr<SelfDriveQuotationInfo>> quotesOfShop(
    const QList<std::shared_ptr<SelfDriveInfo>>& cars, const Match& matches)
{
    QList<std::shared_ptr<SelfDriveQuotationInfo>> quotes;
    for (const auto& car : cars) {
        for (const auto& quote : car->quotationInfos()) {
            // Held in a local, so that both iterators below come from one and the same list.
            const auto shops = quote->rentShops();
            // One accepted shop is enough, and a quote with several of them is still added once.
            if (std::any_of(shops.cbegin(), shops.cend(), matches))
                quotes.append(quote);
        }
    }
    // Quotes without a price come last, a total of 0 among them.
    std::stable_sort(quotes.begin(), quotes.end(), [](const auto& a, const auto& b) {
        // The pair compares the flag first, and false comes before true, so !hasPrice puts the
        // priced quotes in front; sortKey decides within the two halves. Priced quotes with the
        // keys 300 and 200 and one without a price come out as 200, 300, no price. Equal keys keep
        // the order of the list, as the sort is stable.
        return std::make_pair(!a->hasPrice(), a->costInfo()->total().sortKey())
            < std::make_pair(!b->hasPrice(), b->costInfo()->total().sortKey());
    });
    return quotes;
}

} // namespace

QList<std::shared_ptr<SelfDriveQuotationInfo>> MVTSelfDriveModel::obtainSDQuotationsOfShop(const QString& shopID) const
{
    if (shopID.isEmpty())
        return {};
    // Compares the id alone, so quotes of two companies that use the same shop id come back
    // together. The overload that takes a ShopInfo compares the company code too.
    return quotesOfShop(m_selfDriveList, [&](const auto& shop) { return shop->shopID() == shopID; });
}

QList<std::shared_ptr<SelfDriveQuotationInfo>> MVTSelfDriveModel::obtainSDQuotationsOfShop(const ShopInfo& wanted) const
{
    // An empty id would otherwise match shops whose own id is empty.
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
    // When two companies hold a shop with this id, the first one in the dictionary's order is
    // returned; the overload with a ShopInfo goes by the company code instead.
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
    // An unknown code gives a null pointer here, so it is tested before the company is asked for
    // the shop.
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
    // An entry under the same code is replaced together with its shops, which is why
    // parseCompanyInfos hands the earlier shops to the new company first.
    if (company)
        m_companyDict.insert(company->code(), company);
}

void MVTSelfDriveModel::addShop(const std::shared_ptr<ShopInfo>& shop, const QString& companyCode)
{
    if (!shop || companyCode.isNull())
        return;
    // A shop whose company is not in the dictionary is dropped, so the companies have to be added
    // before their shops.
    const auto company = m_companyDict.value(companyCode);
    if (!company)
        return;
    // This is a copy of the company's list, so a replacement made in it has no effect until
    // setShops writes it back.
    QList<std::shared_ptr<ShopInfo>> shops = company->shops();
    for (auto& held : shops) {
        if (held->shopID() == shop->shopID()) {
            // The newer shop takes the place of the one with the same id, so a shop that several
            // pages repeat is listed once.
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
    // Set before the base class handles the reply: by now the request code may belong to a request
    // sent later, and parseReplyHeaders chooses its rules by it.
    setRequestCode(request->tag());
    MVTModel::requestFinished(request);
}

void MVTSelfDriveModel::requestFailed(HttpRequest* request)
{
    // A failure may come without a request; the request code then stays as it is.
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
    // An object without a success flag is not taken for a refusal: parseReplyHeaders reports it as
    // unreadable.
    return reply.isObject() && reply.hasSuccess();
}

int MVTSelfDriveModel::parseReply(const QByteArray& body)
{
    // With no headers there is no cookie to find, so m_session stays unchanged on this way in.
    return parseReplyHeaders(body, {});
}

int MVTSelfDriveModel::parseReplyHeaders(const QByteArray& body, const Headers& headers)
{
    // The envelope decides whether the body is a reply at all; the payload of thousands of
    // quotes is then read from the bytes by a scanner, which costs less than a document.
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    m_replyUnreadable = false;
    if (!isResponseFormatCorrect(reply)) {
        m_message = malformedReplyText();
        m_replyUnreadable = true;
        return MVTResult::Refused;
    }
    const bool realTime = requestCode() == kRealTimeSearching;
    if (!reply.succeeded()) {
        // The words of a refusal stand under "message" for the real-time search and under "data"
        // for the list requests.
        const QVariant text = reply.value(realTime ? QStringLiteral("message") : QStringLiteral("data"));
        m_message = refusalText(text);
        return MVTResult::Refused;
    }
    if (realTime) {
        // No payload is read for this request, so the companies, cars and counters held so far
        // stay untouched.
        m_message = reply.text(QStringLiteral("message"));
        return MVTResult::Success;
    }
    // The session is taken from the first list page alone; the replies to further pages do not
    // change it.
    if (requestCode() == kSelfDriveList)
        parseHeader(headers);

    // std::tie makes a tuple of references, so this one lambda serves both to read the six
    // counters and to write them back.
    const auto counters = [this] {
        return std::tie(
            m_reqCompanyCount, m_carCount, m_selfDriveCount, m_totalPageCount, m_currentPageNo, m_countPrePage);
    };
    // Noted before parseData runs, because that sets the counters to 0 and appends cars.
    const qsizetype carsBefore = m_selfDriveList.size();
    const qint32 pageBefore = m_currentPageNo;
    // The type is written out on purpose: it copies the numbers, whereas auto would keep the
    // references and change along with the counters.
    const std::tuple<qint32, qint32, qint32, qint32, qint32, qint32> countersBefore = counters();
    const bool readable = parseData(JsonScanner::member(body, "data"));
    // A first page that says success but carries nothing usable is as unreadable as a broken
    // reply: nothing of it is kept, and it is told as one.
    if (requestCode() == kSelfDriveList && !readable) {
        clearAllSelfDrive();
        m_message = malformedReplyText();
        m_replyUnreadable = true;
        return MVTResult::Refused;
    }
    // A further page, behind a first one, that cannot say which page it is was not read: it
    // adds nothing and keeps the counters of the last good one, so that the same page can be
    // asked again.
    const bool followsAPage = pageBefore >= 1;
    // After page 2 of 5, a reply that calls itself page 0 or page 6 is rejected and the counters
    // go back to page 2, while page 5 is accepted. When no page has been read before, pageBefore
    // is 0 and this check does not apply.
    if (requestCode() == kSelfDriveListPage && followsAPage
        && (!readable || m_currentPageNo < 1 || m_currentPageNo > m_totalPageCount)) {
        // New cars are appended at the end, so cutting the list back to its old length removes
        // just those of this page.
        m_selfDriveList.resize(carsBefore);
        counters() = countersBefore;
        m_message = malformedReplyText();
        m_replyUnreadable = true;
        return MVTResult::Failed;
    }
    return MVTResult::Success;
}

// Returns whether the payload makes a usable page. It changes the counters and lists as it goes,
// even when the answer is false; undoing that is left to parseReplyHeaders.
bool MVTSelfDriveModel::parseData(QByteArrayView data)
{
    // A counter the payload does not mention must read as 0, not as the figure of the page before.
    m_reqCompanyCount = 0;
    m_carCount = 0;
    m_selfDriveCount = 0;
    m_totalPageCount = 0;
    m_currentPageNo = 0;
    m_countPrePage = 0;
    QByteArrayView companies;
    QByteArrayView shops;
    QByteArrayView cars;
    bool pagesTold = false;
    bool pageTold = false;
    bool negative = false;
    // A missing or unreadable number counts as 0, and told then stays or becomes false; that is
    // how a page count of 0 is told apart from one not given. A negative number in one of the six
    // counters spoils the page.
    const auto counter = [&negative](const QVariant& value, bool* told = nullptr) {
        const std::optional<qint32> number = ValueReading::intValue(value);
        negative = negative || number.value_or(0) < 0;
        if (told)
            *told = number.has_value();
        return number.value_or(0);
    };
    JsonScanner scanner(data);
    QByteArrayView key;
    // Data that is no object ends here, with the counters at 0 and the companies and cars as they
    // were.
    if (!scanner.enterObject())
        return false;
    while (scanner.nextKey(&key)) {
        if (key == "cpc") {
            m_reqCompanyCount = counter(scanner.readScalar());
        } else if (key == "cc") {
            m_carCount = counter(scanner.readScalar());
        } else if (key == "sc") {
            m_selfDriveCount = counter(scanner.readScalar());
        } else if (key == "tpg") {
            m_totalPageCount = counter(scanner.readScalar(), &pagesTold);
        } else if (key == "cpg") {
            m_currentPageNo = counter(scanner.readScalar(), &pageTold);
        } else if (key == "ppc") {
            m_countPrePage = counter(scanner.readScalar());
        } else if (key == "c") {
            // This section and the next two are kept as bytes and read after the loop, since keys
            // may come in any order and quotes may stand before their companies.
            companies = scanner.skipValue();
        } else if (key == "st") {
            shops = scanner.skipValue();
        } else if (key == "s") {
            cars = scanner.skipValue();
        } else {
            scanner.skipValue();
        }
    }
    // Shops need their companies, quotes need both.
    const QStringList codes = parseCompanyInfos(companies);
    parseShopInfos(shops);
    const qsizetype carsBefore = m_selfDriveList.size();
    // -1 when the cars are no list, otherwise the number of entries, the unreadable ones included.
    const int carsListed = parseSelfDriveInfos(cars);
    for (const QString& code : codes) {
        // The codes are those parseCompanyInfos has just added, so the lookup finds a company. The
        // names are set after the shops are read, so that they reach the new shops as well as
        // those kept from earlier pages.
        const auto company = m_companyDict.value(code);
        for (const auto& shop : company->shops())
            shop->setCompanyName(company->cnShort());
    }
    // Cars listed of which none could be read, or none has a total that reads (every price
    // NaN, say), make no page either; a total of 0 reads, it is only no price.
    const auto priced = [](const auto& car) {
        const auto quotes = car->quotationInfos();
        return std::any_of(
            quotes.cbegin(), quotes.cend(), [](const auto& quote) { return quote->costInfo()->total().isReadable(); });
    };
    // The search starts at the first car this page added, so that cars of earlier pages cannot
    // vouch for it. An empty list is in order.
    const bool carsRead
        = carsListed == 0 || std::any_of(m_selfDriveList.cbegin() + carsBefore, m_selfDriveList.cend(), priced);
    // Both page numbers must be given, but they may be 0: a page count of 0, a current page of 0
    // and an empty list of cars make a readable page, which is a search without results.
    return pagesTold && pageTold && !negative && carsListed >= 0 && carsRead;
}

QStringList MVTSelfDriveModel::parseCompanyInfos(QByteArrayView companies)
{
    QStringList codes;
    JsonScanner scanner(companies);
    QByteArrayView key;
    if (!scanner.enterObject())
        return codes;
    while (scanner.nextKey(&key)) {
        const QString code = QString::fromUtf8(key);
        // An entry that is no object is skipped whole, so the scanner stands at the next key, and
        // its code is not returned.
        if (scanner.peek() != JsonScanner::Kind::Object) {
            scanner.skipValue();
            continue;
        }
        auto company = std::make_shared<CompanyInfo>();
        company->setCode(code);
        scanner.enterObject();
        QByteArrayView field;
        while (scanner.nextKey(&field)) {
            if (field == "cpy")
                company->setPinYin(textOf(scanner.readScalar()));
            else if (field == "ccn")
                company->setChinese(textOf(scanner.readScalar()));
            else if (field == "ccsn")
                company->setCnShort(textOf(scanner.readScalar()));
            else if (field == "em")
                company->setErrorMsg(textOf(scanner.readScalar()));
            else
                scanner.skipValue();
        }
        // A later page lists only the shops of its own cars: the earlier pages' shops stay
        // with the company, so the map keeps showing them.
        if (const auto earlier = m_companyDict.value(code))
            company->setShops(earlier->shops());
        // Added after the earlier shops were handed on, because the insert drops the earlier
        // company from the dictionary.
        addCompany(company);
        codes << code;
    }
    return codes;
}

// Reads an object whose keys name the shops and whose values hold the name and position. The shops
// end up in the companies of m_companyDict, not in a list of their own.
void MVTSelfDriveModel::parseShopInfos(QByteArrayView shops)
{
    JsonScanner scanner(shops);
    QByteArrayView key;
    if (!scanner.enterObject())
        return;
    while (scanner.nextKey(&key)) {
        const QString keyString = QString::fromUtf8(key);
        if (scanner.peek() != JsonScanner::Kind::Object) {
            scanner.skipValue();
            continue;
        }
        QString name;
        // Both coordinates start at 0, which obtainAllShopInof takes for a shop without a
        // position.
        double longitude = 0;
        double latitude = 0;
        scanner.enterObject();
        QByteArrayView field;
        while (scanner.nextKey(&field)) {
            if (field == "n")
                name = textOf(scanner.readScalar());
            else if (field == "x")
                longitude = parseDouble(scanner.readScalar());
            else if (field == "y")
                latitude = parseDouble(scanner.readScalar());
            else
                scanner.skipValue();
        }
        // None of the fields read here names the company, so its code is asked of the shop, which
        // was given the key. addShop drops the shop when that company is not known.
        auto shop = std::make_shared<ShopInfo>(keyString, name, longitude, latitude);
        addShop(shop, shop->companyCode());
    }
}

namespace
{

// A key's first eight bytes as one number, with its length: keys are compared as integers.
struct PackedKey {
    quint64 bytes = 0;
    qsizetype size = 0;
    // Compares bytes first and size second. This order serves the search in the table and is not
    // alphabetical.
    auto operator<=>(const PackedKey&) const = default;
};

PackedKey packedKey(std::string_view key)
{
    PackedKey packed{0, qsizetype(key.size())};
    // The first character goes into the lowest byte: "ci" is 0x63 and 0x69 and packs to 0x6963
    // with size 2. The cast to quint8 keeps a character above 127 from filling the higher bytes
    // with its sign. Characters after the eighth are left out, so for longer keys the number alone
    // does not tell them apart.
    for (size_t i = 0; i < key.size() && i < 8; ++i)
        packed.bytes |= quint64(quint8(key[i])) << (8 * i);
    return packed;
}

// Texts that repeat over a page's quotes (car and brand names, codes) and the shops their
// keys name are made once per reply and shared, which saves most of the page's allocations.
class RepeatedTexts
{
public:
    // Where a text stands in a quote: consecutive quotes mostly repeat the last one there.
    enum Slot { CarName, BrandName, Displacement, Compartment, Grear, DiscountDesc, Company, Supplier, ShopKey, Slots };

    // Tries the text last seen in this slot, then the map, and decodes the string when both fail.
    // The comparison is made on the raw bytes, so a repeated text costs no decoding.
    QString text(JsonScanner& scanner, Slot slot)
    {
        if (scanner.peek() != JsonScanner::Kind::String)
            return textOf(scanner.readScalar());
        const QByteArrayView quoted = scanner.skipValue();
        Last& last = m_last[slot];
        // An empty raw means that the slot has not been used yet. An empty string in the reply
        // still has its two quotation marks and so is not mistaken for that.
        if (!last.raw.empty() && std::string_view(quoted.data(), size_t(quoted.size())) == last.raw)
            return last.text;
        const std::string_view raw(quoted.data(), size_t(quoted.size()));
        auto found = m_texts.find(raw);
        // Two spellings of one text, one of them with escapes, get two entries that decode alike;
        // that costs a little memory and changes no result.
        if (found == m_texts.end())
            found = m_texts.emplace(raw, JsonScanner(quoted).readString()).first;
        last = {raw, found->second};
        return found->second;
    }

    std::shared_ptr<ShopInfo> shop(const CompanyInfo& company, const QString& key)
    {
        // Kept per company, as one key may name different shops in different companies. The
        // address serves as the key, so the companies must outlive this object; m_companyDict
        // holds them and does not change while the quotes are read.
        auto& shops = m_shops[&company];
        const auto found = shops.constFind(key);
        if (found != shops.constEnd())
            return *found;
        // A null result is stored too, so a key that names no shop is looked up once per company.
        return *shops.insert(key, company.shopWithFormatStr(key));
    }

private:
    struct Last {
        std::string_view raw;
        QString text;
    };
    // Slots stands last in the enum so that it gives the size of this array; a new slot goes
    // before it.
    Last m_last[Slots];
    // Keyed by the quoted bytes, which live as long as the reply does.
    std::unordered_map<std::string_view, QString> m_texts;
    std::unordered_map<const CompanyInfo*, QHash<QString, std::shared_ptr<ShopInfo>>> m_shops;
};

qint32 readInt(JsonScanner& scanner)
{
    // Relies on readNumber leaving the scanner where it is when there is no plain number, since
    // the same value is then read again, for instance a number written as a string.
    if (const std::optional<double> number = scanner.readNumber())
        return MVTSelfDriveModel::parseInt(QVariant(*number));
    return MVTSelfDriveModel::parseInt(scanner.readScalar());
}

// The figure at the scanner. A null one is one not given: nothing charged, and a total of 0 is
// no price.
QVariant readFigure(JsonScanner& scanner)
{
    if (scanner.peek() == JsonScanner::Kind::Null) {
        scanner.skipValue();
        return QVariant(0);
    }
    if (const std::optional<double> number = scanner.readNumber())
        return QVariant(*number);
    return scanner.readScalar();
}

// A total or an amount due.
Amount readAmount(JsonScanner& scanner)
{
    return Amount::read(readFigure(scanner));
}

// A part of the price, which may take something off.
SignedAmount readPart(JsonScanner& scanner)
{
    return SignedAmount::read(readFigure(scanner));
}

// One quote while its object is read. What depends on the company waits until the whole
// object is read, as keys come in any order.
struct QuoteReading {
    // The references point to objects that parseQuotation holds, so a reading must not outlive
    // that call.
    SelfDriveQuotationInfo& quote;
    CostInfo& cost;
    RepeatedTexts& texts;
    QString code;
    QString supplier;
    // The picture and the two ids below are kept as read: they count for the platform's own quotes
    // alone, and the code that tells may still be to come.
    QVariant picture;
    QVariant supplierId;
    QVariant velmoraId;
    // The bytes of "si", scanned once the company is known, because the shops are looked up in it.
    QByteArrayView shopKeys;
};

// Reads the value at the scanner into the quote.
using QuoteReader = void (*)(QuoteReading& read, JsonScanner& scanner);

void readOtherCosts(QuoteReading& read, JsonScanner& scanner)
{
    if (!scanner.enterArray())
        return;
    while (scanner.nextElement()) {
        QString title;
        // An entry without "p" is still added, as a cost of 0.
        SignedAmount amount = Amount::fromFen(0);
        if (!scanner.enterObject())
            continue;
        QByteArrayView field;
        while (scanner.nextKey(&field)) {
            if (field == "n")
                title = textOf(scanner.readScalar());
            else if (field == "p")
                amount = readPart(scanner);
            else
                scanner.skipValue();
        }
        read.cost.addOtherCost(std::make_shared<OtherCost>(title, amount));
    }
}

// The reader of the quote key of the list reply that the bytes name; null for any other key.
QuoteReader quoteReaderOf(QByteArrayView name)
{
    using R = QuoteReading;
    using S = JsonScanner;
    using T = RepeatedTexts;
    struct Entry {
        PackedKey packed;
        std::string_view name;
        QuoteReader reader;
    };
    // Built on the first call and kept. The readers may be listed in any order, since the entries
    // are sorted below by the packed key, the order lower_bound relies on.
    static const std::vector<Entry> table = [] {
        const std::pair<std::string_view, QuoteReader> readers[] = {
            {"sdi", [](R& r, S& s) { r.quote.setSelfDriveID(textOf(s.readScalar())); }},
            {"csi", [](R& r, S& s) { r.quote.setSeriesID(readInt(s)); }},
            {"ci", [](R& r, S& s) { r.quote.setCarID(readInt(s)); }},
            {"bi", [](R& r, S& s) { r.quote.setBrandID(readInt(s)); }},
            {"di", [](R& r, S& s) { r.quote.setDiscountID(readInt(s)); }},
            {"cpi", [](R& r, S& s) { r.quote.setCompanyID(readInt(s)); }},
            {"cn", [](R& r, S& s) { r.quote.setCarName(r.texts.text(s, T::CarName)); }},
            {"bn", [](R& r, S& s) { r.quote.setBrandName(r.texts.text(s, T::BrandName)); }},
            {"my", [](R& r, S& s) { r.quote.setModelYear(readInt(s)); }},
            {"dc", [](R& r, S& s) { r.quote.setDisplacement(r.texts.text(s, T::Displacement)); }},
            {"cr", [](R& r, S& s) { r.quote.setCompartment(r.texts.text(s, T::Compartment)); }},
            {"cs", [](R& r, S& s) { r.quote.setSeatCount(readInt(s)); }},
            {"sc", [](R& r, S& s) { r.quote.setRentShopsCount(readInt(s)); }},
            {"cg", [](R& r, S& s) { r.quote.setGrear(r.texts.text(s, T::Grear)); }},
            {"gd", [](R& r, S& s) { r.quote.setGrade(readInt(s)); }},
            {"dov", [](R& r, S& s) { r.quote.setDiscountDesc(r.texts.text(s, T::DiscountDesc)); }},
            {"tm", [](R& r, S& s) { r.quote.setMileageLimit(readInt(s)); }},
            {"tc", [](R& r, S& s) { r.quote.setQuotationCout(std::max(0, readInt(s))); }},
            {"c", [](R& r, S& s) { r.code = r.texts.text(s, T::Company); }},
            {"pn", [](R& r, S& s) { r.supplier = r.texts.text(s, T::Supplier); }},
            {"cp", [](R& r, S& s) { r.picture = s.readScalar(); }},
            {"tci", [](R& r, S& s) { r.supplierId = s.readScalar(); }},
            {"velmora_id", [](R& r, S& s) { r.velmoraId = s.readScalar(); }},
            {"f", [](R& r, S& s) { r.cost.setAuthorizedAmount(readAmount(s)); }},
            {"tp", [](R& r, S& s) { r.cost.setTotal(readAmount(s)); }},
            {"tr", [](R& r, S& s) { r.cost.setTotalRent(readPart(s)); }},
            {"ti", [](R& r, S& s) { r.cost.setTotalInsurance(readPart(s)); }},
            {"to", [](R& r, S& s) { r.cost.setTotalOTCost(readPart(s)); }},
            {"ts", [](R& r, S& s) { r.cost.setTotalServiceCost(readPart(s)); }},
            {"ai", [](R& r, S& s) { r.cost.setInsurance(readPart(s)); }},
            {"o", [](R& r, S& s) { r.cost.setOtCost(readPart(s)); }},
            {"e", [](R& r, S& s) { r.cost.setUltraKilometerCost(readPart(s)); }},
            {"dcc", [](R& r, S& s) { r.cost.setDifferentCityCost(readPart(s)); }},
            {"dsc", [](R& r, S& s) { r.cost.setDifferentShopCost(readPart(s)); }},
            {"dec", [](R& r, S& s) { r.cost.setCarDoorDiliveryCost(readPart(s)); }},
            {"rec", [](R& r, S& s) { r.cost.setCarRecycleCost(readPart(s)); }},
            {"oc", readOtherCosts},
            {"si", [](R& r, S& s) { r.shopKeys = s.skipValue(); }},
        };
        std::vector<Entry> entries;
        for (const auto& [text, reader] : readers)
            entries.push_back({packedKey(text), text, reader});
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.packed < b.packed; });
        return entries;
    }();
    const std::string_view text(name.data(), size_t(name.size()));
    const PackedKey packed = packedKey(text);
    const auto found = std::lower_bound(
        table.begin(), table.end(), packed, [](const Entry& entry, const PackedKey& p) { return entry.packed < p; });
    // lower_bound gives the first entry that is not smaller, so it must still be checked for
    // equality. Up to eight characters the packed key settles that. Beyond that it does not:
    // "velmora_id" and "velmora_xy" share their first eight characters and the length 10, so the
    // full names are compared. For the same reason the table must not hold two long keys that pack
    // alike, as the search looks at one entry.
    if (found == table.end() || found->packed != packed || (text.size() > 8 && found->name != text))
        return nullptr;
    return found->reader;
}

// Fills the quote in two steps: the readers store the plain fields while the object is scanned,
// then the company, the supplier's data and the shops follow from what was set aside.
std::shared_ptr<SelfDriveQuotationInfo> parseQuotation(
    JsonScanner& scanner, RepeatedTexts& texts, const MVTSelfDriveModel::CompanyDict& companies)
{
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    QuoteReading read{*quote, *quote->costInfo(), texts, {}, {}, {}, {}, {}, {}};
    QByteArrayView name;
    // The caller has already seen that an object stands here, so the result is not tested.
    scanner.enterObject();
    while (scanner.nextKey(&name)) {
        if (const QuoteReader reader = quoteReaderOf(name))
            reader(read, scanner);
        else
            scanner.skipValue();
    }

    // A quote without a code, or with one the replies have not listed, gets a null company. It is
    // kept all the same, but without shops.
    const auto company = read.code.isNull() ? nullptr : companies.value(read.code);
    quote->setCompanyInfo(company);
    if (read.code == kPlatformCode) {
        // Set before the shops are read, because the loop below hands the quote's supplier on to
        // them.
        quote->setSupplier(read.supplier);
        quote->setCarPictrueURL(textOf(read.picture));
        quote->setSuppplierID(MVTSelfDriveModel::parseInt(read.supplierId));
        quote->setVelmoraID(MVTSelfDriveModel::parseInt(read.velmoraId));
    }
    if (company && !read.shopKeys.isEmpty()) {
        JsonScanner shops(read.shopKeys);
        if (shops.enterArray()) {
            while (shops.nextElement()) {
                const QString key = texts.text(shops, RepeatedTexts::ShopKey);
                if (key.isNull())
                    continue;
                if (const auto shop = texts.shop(*company, key)) {
                    shop->setSupplier(quote->supplier());
                    quote->addRentShop(shop);
                }
            }
        }
    }
    return quote;
}
} // namespace

// The section is a list of cars, and a car is itself a list of quote objects. The cars are
// appended to m_selfDriveList in the order of the reply.
int MVTSelfDriveModel::parseSelfDriveInfos(QByteArrayView selfDrives)
{
    JsonScanner scanner(selfDrives);
    // -1 tells a missing list from an empty one, which gives 0 and which parseData accepts.
    if (!scanner.enterArray())
        return -1;
    // Made anew for this call, because its map points into the bytes of this reply and its shops
    // belong to the companies as they stand now.
    RepeatedTexts texts;
    int listed = 0;
    while (scanner.nextElement()) {
        // Counted before the entry is looked at: three entries that cannot be read give 3 with no
        // car added, by which parseData knows the page from one that is truly empty.
        ++listed;
        if (!scanner.enterArray())
            continue;
        QList<std::shared_ptr<SelfDriveQuotationInfo>> quotes;
        while (scanner.nextElement()) {
            if (scanner.peek() != JsonScanner::Kind::Object)
                scanner.skipValue();
            else
                quotes.append(parseQuotation(scanner, texts, m_companyDict));
        }
        // The row shows the first quote: one with a price comes before those without.
        std::stable_partition(quotes.begin(), quotes.end(), [](const auto& quote) { return quote->hasPrice(); });
        auto car = std::make_shared<SelfDriveInfo>();
        car->setQuotationInfos(quotes);
        // A car with no quote object would give the list a row with nothing to show.
        if (car->quotationInfoCount() > 0)
            addSelfDrive(car);
    }
    return listed;
}

void MVTSelfDriveModel::parseHeader(const Headers& headers)
{
    // Every "Set-Cookie" in any letter case; several of them may also arrive joined by line feeds.
    for (const auto& [name, value] : headers) {
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) != 0)
            continue;
        // From "PHPSESSID=abc; path=/" come the parts "PHPSESSID=abc" and "path=/", and the first
        // makes the session "abc".
        for (const QByteArray& line : value.split('\n')) {
            for (const QByteArray& part : line.split(';')) {
                const QByteArray trimmed = part.trimmed();
                const qsizetype equals = trimmed.indexOf('=');
                // A part without an equals sign is passed over. The split is made at the first
                // one, so a value may contain more of them. Unlike the header's name, the cookie's
                // name must match in letter case.
                if (equals >= 0 && trimmed.left(equals) == "PHPSESSID") {
                    m_session = QString::fromUtf8(trimmed.mid(equals + 1));
                    // The first match wins. When there is none, m_session keeps its value.
                    return;
                }
            }
        }
    }
}

qint32 MVTSelfDriveModel::parseInt(const QVariant& value)
{
    // An unreadable value gives 0 and cannot be told from a real 0 afterwards; parseData asks
    // ValueReading itself where that difference matters.
    return ValueReading::intValue(value).value_or(0);
}

float MVTSelfDriveModel::parseFloat(const QVariant& value)
{
    return ValueReading::floatValue(value).value_or(0.0f);
}

double MVTSelfDriveModel::parseDouble(const QVariant& value)
{
    // The value passes through a float, so about seven significant digits survive: 116.397428
    // becomes roughly 116.39743.
    return static_cast<double>(parseFloat(value));
}

std::unique_ptr<MVTBaseModel> MVTSelfDriveModel::copyWithZone() const
{
    std::unique_ptr<MVTBaseModel> copy = MVTModel::copyWithZone();
    // The base class makes the new object; the cast makes sure it is of this type before the
    // fields are filled in.
    if (auto* model = qobject_cast<MVTSelfDriveModel*>(copy.get())) {
        // The codes belong to a request, and the copy has not sent one.
        model->setRequestCode(0);
        model->setResultCode(0);
        model->m_reqCompanyCount = m_reqCompanyCount;
        model->m_totalPageCount = m_totalPageCount;
        model->m_currentPageNo = m_currentPageNo;
        model->m_selfDriveCount = m_selfDriveCount;
        model->m_carCount = m_carCount;
        model->m_session = m_session;
        model->m_message = m_message;
        // The containers are copied but the objects in them are shared: a shop or quote changed
        // through one model is changed in the other too, while adding or clearing entries affects
        // one model alone.
        model->m_companyDict = m_companyDict;
        model->m_selfDriveList = m_selfDriveList;
    }
    return copy;
}

QString MVTSelfDriveModel::description() const
{
    // Makes a text that was not set visible in the output, apart from one that is empty.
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
    // Decided by the count the server stated, not by the length of the list.
    if (m_selfDriveCount >= 1) {
        text += QStringLiteral("\n自驾信息:\n");
        for (const auto& car : m_selfDriveList)
            text += car->description() + QLatin1Char('\n');
    }
    return text;
}
