/*
 * Builds the filter groups of a chauffeur quote list on the device and keeps one stored set per
 * service type. loading() answers from a fresh stored set, or else sends a request whose reply
 * only decides whether the groups may be built. parseReply() then builds them, takes over stored
 * choices and, with caching on, writes the result back. The service type picks the file and the
 * brand map fills the brand group, so set both before loading().
 */
#include "chauffeur/models/DaijiaFiltersModel.h"

#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/net/HttpRequest.h"
#include "selfdrive_search/models/FiltersModel.h"

#include <QLatin1String>

DaijiaFiltersModel::DaijiaFiltersModel(QObject* parent)
    : MVTModel(parent)
{
    // The filter catalogue: nothing of the user's goes or comes back.
    declarePublic();
}

// needCache alone does not bring stored sets into use: m_isFiltersBrand starts false, so loading()
// still goes to the server until setIsFiltersBrand(true) is called.
DaijiaFiltersModel::DaijiaFiltersModel(bool needCache, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
    , m_isCache(needCache)
{
    declarePublic();
    setDelegate(delegate);
}

namespace
{
// Each service's filters are archived in a file of their own.
struct DaijiaFiltersArchive {
    const char* serviceType;
    KeptFile file;
};

// The id has to match exactly; a service type without a row here is neither read nor stored.
const DaijiaFiltersArchive kDaijiaFiltersArchives[] = {
    {"6", {AppPaths::documentsPath, QStringLiteral("Airportfilters_.plist")}},
    {"7", {AppPaths::documentsPath, QStringLiteral("UnAirportfilters_.plist")}},
    {"8", {AppPaths::documentsPath, QStringLiteral("Weddingfilters_.plist")}},
    {"4", {AppPaths::documentsPath, QStringLiteral("Dailyfilters_.plist")}},
};
} // namespace

QString DaijiaFiltersModel::archiveFileName(const QString& serviceType)
{
    for (const DaijiaFiltersArchive& archive : kDaijiaFiltersArchives) {
        if (serviceType == QLatin1String(archive.serviceType))
            return archive.file.name();
    }
    return QString();
}

void DaijiaFiltersModel::loading()
{
    if (m_isCache && loadDataFormArchiver())
        respond();
    else
        loadDataFormServer();
}

bool DaijiaFiltersModel::loadDataFormArchiver()
{
    // No archive counts as an empty one, so the freshness check alone decides. A stale set leaves
    // m_data as it was and sets m_success to false, which also lets requestFinished() take the
    // server's reply.
    const QVariantMap archive = archiveLocalFile().value_or(QVariantMap());
    const QDateTime written = FilterArchive::timestamp(archive);
    m_success = FilterArchive::isFresh(written);
    if (m_success) {
        m_data = FilterArchive::groups(archive);
        m_timestamp = written;
    }
    return m_success;
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocal(const QString& serviceType) const
{
    const QString name = archiveFileName(serviceType);
    if (!m_isFiltersBrand || name.isEmpty())
        return std::nullopt;
    return FilterArchive::read(AppPaths::documentsFile(name));
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocalAirportFile() const
{
    return archiveLocal(QStringLiteral("6"));
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocalUnAirportFile() const
{
    return archiveLocal(QStringLiteral("7"));
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocalWeddingFile() const
{
    return archiveLocal(QStringLiteral("8"));
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocalDailyFile() const
{
    return archiveLocal(QStringLiteral("4"));
}

std::optional<QVariantMap> DaijiaFiltersModel::archiveLocalFile() const
{
    return archiveLocal(m_isDaiJia);
}

void DaijiaFiltersModel::loadDataFormServer()
{
    // The request carries neither the service type nor the brands. parseReply() reads them from
    // the members when the reply comes, so changing them meanwhile changes what is built and which
    // file is written.
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/Filters.php"));
    addUrlStringWithParam(url, QStringLiteral("vlm=1"));
    load();
}

void DaijiaFiltersModel::cacheAs(const QString& serviceType)
{
    const QString name = archiveFileName(serviceType);
    // An empty set does not overwrite a stored one, and the stamp stays as it was.
    // m_isFiltersBrand is not asked here, so a set is written even while reads are switched off.
    if (m_data.isEmpty() || name.isEmpty())
        return;
    m_timestamp = FilterArchive::now();
    FilterArchive::write(AppPaths::documentsFile(name), m_data, m_timestamp);
}

void DaijiaFiltersModel::cacheAirportFile()
{
    cacheAs(QStringLiteral("6"));
}

void DaijiaFiltersModel::cacheUnAirportFile()
{
    cacheAs(QStringLiteral("7"));
}

void DaijiaFiltersModel::cacheWeddingFile()
{
    cacheAs(QStringLiteral("8"));
}

void DaijiaFiltersModel::cacheDailyFile()
{
    cacheAs(QStringLiteral("4"));
}

void DaijiaFiltersModel::cacheFile()
{
    cacheAs(m_isDaiJia);
}

void DaijiaFiltersModel::requestFinished(HttpRequest* request)
{
    // One set per instance: a late second answer changes nothing and answers nothing.
    if (!m_success) {
        MVTModel::requestFinished(request);
        return;
    }
    cancel();
}

void DaijiaFiltersModel::response(int code)
{
    setResultCode(code);
    MVTModel::response(code);
}

int DaijiaFiltersModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    parseFromObject(reply);
    if (!m_success)
        return MVTResult::Failed;
    // The order matters: combine() copies choices from the old file into the new groups, and
    // cacheFile() overwrites that file. Stored first, the new defaults would replace the earlier
    // choices before combine() could read them.
    addMoreFilters();
    combine();
    if (m_isCache)
        cacheFile();
    return MVTResult::Success;
}

void DaijiaFiltersModel::parseFromObject(const ReplyEnvelope& reply)
{
    // Only the answer counts: the groups are the device's own.
    m_success = reply.succeeded();
}

void DaijiaFiltersModel::respond()
{
    response(m_success ? 0 : -1);
}

void DaijiaFiltersModel::addMoreFilters()
{
    // Each step replaces the group under its key, so choices held only in m_data are dropped;
    // combine() brings back those in the stored set.
    addTransmission();
    addSeats();
    addCarriage();
    addGrade();
    addBrand();
    addPirce();
}

void DaijiaFiltersModel::addTransmission()
{
    m_data.insert(QStringLiteral("ts"), FiltersModel::transmissionItems());
}

void DaijiaFiltersModel::addSeats()
{
    m_data.insert(QStringLiteral("ss"), FiltersModel::seatItems());
}

void DaijiaFiltersModel::addCarriage()
{
    // One item with seven options, unlike the brand and price groups, so it is read through
    // obtainCardsParameters(): with SUV chosen and the item switched on, the parameter is "3".
    m_data.insert(QStringLiteral("ce"),
        FiltersModel::itemWithOptions(QStringLiteral("车型"),
            {{QStringLiteral("两厢"), QStringLiteral("1")}, {QStringLiteral("三厢"), QStringLiteral("2")},
                {QStringLiteral("SUV"), QStringLiteral("3")}, {QStringLiteral("MPV"), QStringLiteral("4")},
                {QStringLiteral("面包车"), QStringLiteral("5")}, {QStringLiteral("大巴"), QStringLiteral("6")},
                {QStringLiteral("其他"), QStringLiteral("7")}}));
}

void DaijiaFiltersModel::addGrade()
{
    m_data.insert(QStringLiteral("ge"), FiltersModel::gradeItems());
}

void DaijiaFiltersModel::addBrand()
{
    // The map goes from id to name, while the items take the name first and then the key. The ids
    // sort as text, so "10" comes before "9".
    QList<std::pair<QString, QString>> brands;
    for (auto it = m_brandsDic.constBegin(); it != m_brandsDic.constEnd(); ++it)
        brands.append({it.value(), it.key()});
    m_data.insert(QStringLiteral("br"), FiltersModel::itemsWithKeys(brands));
}

void DaijiaFiltersModel::addPirce()
{
    // The key is what the parameters carry, not the label. The open-ended last band has an upper
    // bound so that its key keeps the low-high form; the first and last bands together give
    // "100-300,800-100000".
    m_data.insert(QStringLiteral("pr"),
        FiltersModel::itemsWithKeys({{QStringLiteral("100-300"), QStringLiteral("100-300")},
            {QStringLiteral("300-500"), QStringLiteral("300-500")},
            {QStringLiteral("500-800"), QStringLiteral("500-800")},
            {QStringLiteral("800以上"), QStringLiteral("800-100000")}}));
}

void DaijiaFiltersModel::combine()
{
    // Nothing is carried where stored sets are not read; the stored set's age does not matter.
    const std::optional<QVariantMap> archive = archiveLocalFile();
    if (archive && !archive->isEmpty())
        FiltersModel::combineGroups(FilterArchive::groups(*archive), m_data);
}

void DaijiaFiltersModel::combineFilters(const FilterList& archived, const FilterList& to)
{
    FiltersModel::combineFilters(archived, to);
}

void DaijiaFiltersModel::combineFilter(const FilterItem& archived, FilterItem& to)
{
    FiltersModel::combineFilter(archived, to);
}

void DaijiaFiltersModel::reset()
{
    // Only the set in memory changes; the file keeps its choices until the next store.
    FiltersModel::resetGroups(m_data);
}

QStringList DaijiaFiltersModel::obtainNoOpiontsParameters(const QString& group) const
{
    return FiltersModel::noOptionsParameters(m_data.value(group));
}

QStringList DaijiaFiltersModel::obtainCardsParameters(const QString& group) const
{
    return FiltersModel::cardsParameters(m_data.value(group));
}
