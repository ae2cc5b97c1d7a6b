/*
 * Loads one kind of place list and serves it by section. startAsyncLoading turns to the local
 * files when the kind has no URL, to the temporary buffer when that URL is already held there, and
 * otherwise to a request. The buffered and the local text both end in parseReply, which replaces
 * m_regionDict, while keepReply stores good replies for those two paths. Readers go from a section
 * index to its name in m_groupAry and from the name to a dictionary key, so sections stand before
 * a reply arrives and may have no entries.
 */
#include "places/models/MVTRegionModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/storage/FileHelpers.h"
#include "core/storage/MVTBuffer.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/KeptFile.h"
#include "platform/net/HttpRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

namespace
{

// The key of the hot group in a reply; the two labels after it are section names, which
// groupKeyForName maps back to this key.
const QString kHotGroupKey = QStringLiteral("Hot");
const QString kHotCountries = QStringLiteral("热门国家");
const QString kHotCities = QStringLiteral("热门城市");
const QString kCity = QStringLiteral("市");
const char* const kMVTRegionModelUrlKey = "urlString";

// A kept copy is a reply as it came, so no larger than its request let a reply be
// (HttpRequest::maxReplyBytes); a larger file reads as a damaged one, which leaves the resource's
// copy, itself no larger than the default cap.
QByteArray readBytes(const QString& path, qint64 maxBytes)
{
    // A failed read becomes empty bytes, which holdsRegions turns down like any other body without
    // places.
    return BoundedFile::read(path, maxBytes).value_or(QByteArray());
}

// "k=v&k2=v2" with every value percent-encoded, so no id can break the query.
QString queryPairs(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    // Keys are written as they are, only values are encoded: {"lt", "1"} and {"cid", "2"} give
    // "lt=1&cid=2".
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts << QString::fromLatin1(key) + QLatin1Char('=') + StringExt::encodeString(value);
    return parts.join(QLatin1Char('&'));
}

// The default parameters are added before the kind's own query. The finished text is also the key
// a reply is buffered under, so whatever is added here separates the cached lists.
QString serviceUrl(const char* service, const char* path, const QString& query = QString())
{
    const QString base = AppConfig::host(QString::fromLatin1(service)) + QString::fromLatin1(path);
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(), base);
    return RequestAssist::appendString(query, url);
}

// Removes one suffix at most: "长沙市" becomes "长沙", and a name that is only "市" becomes empty.
QString withoutTrailingCity(const QString& name)
{
    return name.endsWith(kCity) ? name.chopped(kCity.size()) : name;
}

// Entries come in three layouts with different keys. The residence kind is tested first because
// its layout holds for either side; the side only separates the other kinds.
Region regionFrom(const QVariantMap& entry, int regionType, int inOrOutLand)
{
    Region region;
    if (regionType == RegionTypeResidenceCountry) {
        region.setRegionId(DictionaryExt::stringForKey(entry, QStringLiteral("Id")));
        region.setName(DictionaryExt::stringForKey(entry, QStringLiteral("Name")));
        region.setFLetter(DictionaryExt::stringForKey(entry, QStringLiteral("FLetter")));
        region.setIndex(DictionaryExt::stringForKey(entry, QStringLiteral("Index")));
        region.setNameEn(DictionaryExt::stringForKey(entry, QStringLiteral("NameEn")));
    } else if (inOrOutLand == RegionSideInLand) {
        // Domestic entries fill three texts only, so the index and English name stay null and hot
        // stays 0.
        region.setRegionId(DictionaryExt::stringForKey(entry, QStringLiteral("i")));
        region.setName(DictionaryExt::stringForKey(entry, QStringLiteral("n")));
        region.setFLetter(DictionaryExt::stringForKey(entry, QStringLiteral("f")));
    } else {
        region.setName(DictionaryExt::stringForKey(entry, QStringLiteral("cn")));
        region.setFLetter(DictionaryExt::stringForKey(entry, QStringLiteral("FLetter")));
        region.setNameEn(DictionaryExt::stringForKey(entry, QStringLiteral("en")));
        region.setHot(DictionaryExt::intForKey(entry, QStringLiteral("hot_level")));
        const QString regionId = DictionaryExt::stringForKey(entry, QStringLiteral("id"));
        // An entry with a null id is identified by its English name, so the name has to be set
        // before this line. The test is for null: an empty id stays empty.
        region.setRegionId(regionId.isNull() ? region.nameEn() : regionId);
        const QString index = DictionaryExt::stringForKey(entry, QStringLiteral("index"));
        // The fallback joins both names, so "法国" and "France" give "法国 France".
        region.setIndex(index.isNull() ? region.name() + QLatin1Char(' ') + region.nameEn() : index);
    }
    return region;
}

} // namespace

MVTRegionModel::MVTRegionModel(QObject* parent)
    : MVTModel(parent)
{
    // Region lists: nothing of the user's goes or comes back.
    declarePublic();
    // With the member defaults this is the domestic pick-up country kind, which has 27 sections.
    // copyWithZone overwrites these fields on its copy.
    m_groupAry = sectionsFor(m_regionType, m_inOrOutLand);
}

MVTRegionModel::MVTRegionModel(MVTModelDelegate* delegate, int regionType, int inOrOutLand, QObject* parent)
    : MVTModel(parent)
    , m_inOrOutLand(inOrOutLand)
    , m_regionType(regionType)
{
    declarePublic();
    setDelegate(delegate);
    m_groupAry = sectionsFor(regionType, inOrOutLand);
}

// The sections depend on kind and side alone, not on the reply. Their order fixes the indexes that
// the AtIndex methods take.
QStringList MVTRegionModel::sectionsFor(int regionType, int inOrOutLand)
{
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    switch (regionType) {
    case RegionTypePickupCountry:
    case RegionTypeReturnCountry:
    case RegionTypeResidenceCountry:
        // The hot section has index 0 and the letters follow, so "A" is 1 and "Z" is 26.
        return QStringList{kHotCountries} + letters;
    case RegionTypePickupCity:
    case RegionTypeReturnCity:
    case RegionTypeChauffeurCity:
    case RegionTypeChauffeurSecondCity:
        // Only domestic city lists have a hot section; abroad "A" is index 0 and there are 26
        // sections.
        return inOrOutLand == RegionSideInLand ? QStringList{kHotCities} + letters : letters;
    case RegionTypePickupPoint:
    case RegionTypeReturnPoint:
    case RegionTypeDistrict:
        return letters;
    default:
        // The airport kind and unknown numbers have no sections, so every index is out of range
        // for them.
        return QStringList();
    }
}

// The ids change meaning with the kind: firstId is a region, a city or a pick-up, and the
// chauffeur kinds ignore it and send dropoffregion as "lt" and dropoffcity as "cid". A null result
// sends startAsyncLoading to the local copy.
QString MVTRegionModel::obtainUrlString(
    const QString& firstId, const QString& dropoffregion, const QString& dropoffcity) const
{
    const bool inLand = m_inOrOutLand == RegionSideInLand;
    switch (m_regionType) {
    case RegionTypePickupCountry:
        return serviceUrl("overseas", "/mobile/region_t.php");
    case RegionTypeReturnCountry:
        return serviceUrl("overseas", "/mobile/dropoff_region.php", queryPairs({{"pickup", firstId}}));
    case RegionTypePickupCity:
        // The domestic URL carries no ids, so pick-up and return cities share one URL and with it
        // one buffered reply.
        if (inLand)
            return serviceUrl("interface", "/Interface/Cities.php");
        return serviceUrl("overseas", "/mobile/city_t.php", queryPairs({{"region", firstId}}));
    case RegionTypePickupPoint:
        return serviceUrl("overseas", "/mobile/pickup_t.php", queryPairs({{"city", firstId}}));
    case RegionTypeReturnCity:
        if (inLand)
            return serviceUrl("interface", "/Interface/Cities.php");
        return serviceUrl("overseas", "/mobile/dropoff_city.php",
            queryPairs({{"pickup", firstId}, {"dropoff_region", dropoffregion}}));
    case RegionTypeReturnPoint:
        return serviceUrl("overseas", "/mobile/dropoff.php",
            queryPairs({{"pickup", firstId}, {"dropoff_region", dropoffregion}, {"dropoff_city", dropoffcity}}));
    case RegionTypeChauffeurCity:
    case RegionTypeChauffeurSecondCity:
        return serviceUrl("chauffeur", "/Interface/v120906/Cities.php", queryPairs({{"lt", dropoffregion}}));
    case RegionTypeDistrict:
        return serviceUrl(
            "chauffeur", "/Interface/v120906/Districts.php", queryPairs({{"lt", dropoffregion}, {"cid", dropoffcity}}));
    default:
        return QString();
    }
}

namespace
{
// The lists kept from the service's last good reply, named as the resources they replace.
const KeptFile kRegionCountriesFile{AppPaths::documentsPath, QStringLiteral("region.txt")};
const KeptFile kRegionCitiesFile{AppPaths::documentsPath, QStringLiteral("cities.txt")};
} // namespace

// The kinds with a file are those whose URL takes no ids, so a single file can stand for every
// request of the kind. A null name keeps the other kinds from being written to or read from
// Documents.
QString MVTRegionModel::obtainDocumentsFileName() const
{
    if (m_regionType == RegionTypePickupCountry)
        return kRegionCountriesFile.name();
    if ((m_regionType == RegionTypePickupCity || m_regionType == RegionTypeReturnCity)
        && m_inOrOutLand == RegionSideInLand)
        return kRegionCitiesFile.name();
    return QString();
}

QString MVTRegionModel::obtainResourceFileName() const
{
    // Residence countries have no URL and no Documents file, so this resource is their only
    // source.
    if (m_regionType == RegionTypeResidenceCountry)
        return QStringLiteral("user_country.txt");
    return obtainDocumentsFileName();
}

void MVTRegionModel::startAsyncLoading(const QString& firstId, const QString& dropoffregion, const QString& dropoffcity)
{
    const QString url = obtainUrlString(firstId, dropoffregion, dropoffcity);
    if (url.isEmpty()) {
        feedbackFromLocalCopy();
        return;
    }
    // A missing entry converts to an empty text and falls through to the request.
    const QString cached = MVTBuffer::temporaryBuffer()->objectForKey(url).toString();
    if (!cached.isEmpty()) {
        parseAndFeedback(cached);
        return;
    }
    // The URL travels with the request because keepReply needs it as the buffer key and no longer
    // has the ids to build it from. It is set before load() so that it is in place when the reply
    // comes.
    if (HttpRequest* request = addUrlString(url))
        request->setUserInfo({{QString::fromLatin1(kMVTRegionModelUrlKey), url}});
    load();
}

void MVTRegionModel::keepReply(HttpRequest* request, int result)
{
    // Only a list with places is kept: a refusal or an empty list must not replace the copy a
    // later failure falls back to, nor answer the rest of the run from the cache.
    if (result != MVTResult::Success)
        return;
    // Success alone is not enough here, since parseReply also gives it for an empty "data" object.
    const QByteArray body = request->responseData();
    if (!holdsRegions(body))
        return;
    const QString fileName = obtainDocumentsFileName();
    // The body is written as received, so feedbackFromLocalCopy can read it with the same parser
    // as a fresh reply.
    if (!fileName.isNull())
        FileHelpers::writeAtomically(AppPaths::documentsFile(fileName), body);
    const QString url = request->userInfo().value(QString::fromLatin1(kMVTRegionModelUrlKey)).toString();
    // Stored as text; parseAndFeedback turns it back into UTF-8 before parsing.
    if (!url.isEmpty())
        MVTBuffer::temporaryBuffer()->setObjectForKey(QString::fromUtf8(body), url);
}

void MVTRegionModel::requestFinished(HttpRequest* request)
{
    request->replyTooLarge() ? requestFailed(request) : MVTModel::requestFinished(request);
}

void MVTRegionModel::requestFailed(HttpRequest* request)
{
    (void)request;
    // While requestAssist() still counts a request, this failure gives no answer; the local copy
    // speaks once the count is 0.
    if (requestAssist()->count() == 0)
        feedbackFromLocalCopy();
}

void MVTRegionModel::feedbackFromLocalCopy()
{
    // Stays empty for kinds without a Documents file, so the check below leads them straight to
    // the resource.
    QByteArray body;
    const QString fileName = obtainDocumentsFileName();
    if (!fileName.isNull())
        body = readBytes(AppPaths::documentsFile(fileName), HttpRequest::maxReplyBytes());
    // A stored copy without places (written by an older build) must not hide the resource copy.
    if (!holdsRegions(body)) {
        const QString resource = obtainResourceFileName();
        if (!resource.isNull())
            body = readBytes(AppPaths::resourcePath(resource), HttpRequest::kDefaultMaxReplyBytes);
    }
    // Reached on every path, so the delegate gets an answer even when neither file gave a body.
    answer(parseReply(body));
}

void MVTRegionModel::parseAndFeedback(const QString& text)
{
    answer(parseReply(text.toUtf8()));
}

int MVTRegionModel::parseReply(const QByteArray& body)
{
    // Parsed into a local value first, so a refused body leaves the current list and count
    // untouched.
    std::optional<RegionDict> parsed = regionsFromReply(body, m_regionType, m_inOrOutLand);
    if (!parsed)
        return MVTResult::Refused;
    for (const QList<Region>& group : std::as_const(*parsed))
        m_regionCount += static_cast<int>(group.size());
    m_regionDict = std::move(*parsed);
    return MVTResult::Success;
}

std::optional<MVTRegionModel::RegionDict> MVTRegionModel::regionsFromReply(
    const QByteArray& body, int regionType, int inOrOutLand)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // An empty "data" object is a list with no places, a valid answer; no "data" is no list.
    if (!reply.succeeded() || !reply.dataIsMap())
        return std::nullopt;
    const QVariantMap groups = reply.dataMap();
    RegionDict dict;
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        // The group is created before its entries are read, so a group without usable entries is
        // still present, as an empty list.
        QList<Region>& regions = dict[group.key()];
        for (const QVariant& entry : group.value().toList()) {
            // Anything but an object is skipped: a list of one object and the number 5 gives one
            // region.
            if (entry.typeId() == QMetaType::QVariantMap)
                regions.append(regionFrom(entry.toMap(), regionType, inOrOutLand));
        }
    }
    return dict;
}

bool MVTRegionModel::holdsRegions(const QByteArray& body) const
{
    // Parses with this model's kind and side. {"A": [], "B": []} is a valid list for parseReply
    // but holds no regions here, and neither does an empty dictionary.
    const std::optional<RegionDict> parsed = regionsFromReply(body, m_regionType, m_inOrOutLand);
    return parsed
        && std::any_of(parsed->cbegin(), parsed->cend(), [](const QList<Region>& group) { return !group.isEmpty(); });
}

int MVTRegionModel::obtainGroupCount() const
{
    return static_cast<int>(m_groupAry.size());
}

QString MVTRegionModel::obtainGroupNameAtIndex(int index) const
{
    // An index outside the sections gives an empty name, which the lookups answer with an empty
    // list and the removals ignore.
    if (index < 0 || index >= m_groupAry.size())
        return QStringLiteral("");
    return m_groupAry.at(index);
}

int MVTRegionModel::obtainGroupIndexByName(const QString& name) const
{
    const qsizetype found = name.isNull() ? -1 : m_groupAry.indexOf(name);
    // An unknown or null name gives 0, the same answer as the first section.
    return found < 0 ? 0 : static_cast<int>(found);
}

namespace
{

// Both hot sections read the reply's group "Hot".
QString groupKeyForName(const QString& name)
{
    return (name == kHotCountries || name == kHotCities) ? kHotGroupKey : name;
}

} // namespace

QList<Region> MVTRegionModel::obtainRegionAryByName(const QString& name) const
{
    if (name.isEmpty())
        return QList<Region>();
    // value() does not insert, so asking for a letter without places leaves the dictionary as it
    // was.
    return m_regionDict.value(groupKeyForName(name));
}

QList<Region> MVTRegionModel::obtainRegionAryAtIndex(int index) const
{
    return obtainRegionAryByName(obtainGroupNameAtIndex(index));
}

int MVTRegionModel::obtainRegionAryCountByName(const QString& name) const
{
    return static_cast<int>(obtainRegionAryByName(name).size());
}

int MVTRegionModel::obtainRegionAryCountAtIndex(int index) const
{
    return static_cast<int>(obtainRegionAryAtIndex(index).size());
}

void MVTRegionModel::removeRegionAryByName(const QString& name)
{
    // Only the entries go; m_groupAry keeps the name, so the indexes of the other sections do not
    // shift.
    if (!name.isEmpty())
        m_regionDict.remove(groupKeyForName(name));
}

void MVTRegionModel::removeRegionAryAtIndex(int index)
{
    removeRegionAryByName(obtainGroupNameAtIndex(index));
}

void MVTRegionModel::removeRegionsIf(const std::function<bool(const Region&)>& predicate)
{
    // Groups are filtered in place through the reference, and one that loses all its entries stays
    // as an empty list.
    for (QList<Region>& group : m_regionDict)
        group.removeIf(predicate);
}

std::unique_ptr<MVTBaseModel> MVTRegionModel::copyWithZone() const
{
    std::unique_ptr<MVTBaseModel> copy = MVTModel::copyWithZone();
    if (auto* model = qobject_cast<MVTRegionModel*>(copy.get())) {
        // Without a delegate the copy cannot report to the receiver of the original.
        model->setDelegate(nullptr);
        model->m_inOrOutLand = m_inOrOutLand;
        model->m_regionType = m_regionType;
        model->m_regionCount = m_regionCount;
        // Regions are values: the copy's lists are its own, whatever either side removes.
        model->m_groupAry = m_groupAry;
        model->m_regionDict = m_regionDict;
    }
    return copy;
}

// Needs no loaded model: each call reads and parses the whole bundled city list, so callers with
// many names pay for it each time.
QString MVTRegionModel::findCityIDFromCityName(const QString& cityName)
{
    // Names are compared whole: a part of a name ("沙" of "长沙") must never give another city.
    const QString wanted = withoutTrailingCity(cityName);
    // Stops before the search, as an empty text would match a city whose own name is empty.
    if (wanted.isEmpty())
        return QString();
    const std::optional<RegionDict> cities = regionsFromReply(
        readBytes(AppPaths::resourcePath(QStringLiteral("cities.txt")), HttpRequest::kDefaultMaxReplyBytes),
        RegionTypePickupCity, RegionSideInLand);
    if (!cities)
        return QString();
    for (const QList<Region>& group : *cities) {
        for (const Region& city : group) {
            // The suffix is removed on both sides, so "长沙市" finds "长沙" and the reverse. The first
            // match in group key order wins.
            if (withoutTrailingCity(city.name()) == wanted)
                return city.regionId();
        }
    }
    return QString();
}
