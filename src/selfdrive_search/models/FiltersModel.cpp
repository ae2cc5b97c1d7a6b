/*
 * Supplies the filter groups of a search, from the archive file when it is fresh and holds firms,
 * otherwise from the server. A server reply goes through parseReply, which reads four groups, adds
 * four fixed ones, carries over the choices found in the archive file and, with caching on, writes
 * the result back to that file. m_success ties the steps together: the source that filled m_data
 * sets it, respond answers by it, and requestFinished drops a further reply once it is true. The
 * parameter methods turn the switches and chosen options in m_data into texts.
 */
#include "selfdrive_search/models/FiltersModel.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"

namespace
{

const QString kCompanies = QStringLiteral("cl");
// Shared by the reader and the writer, so that combine finds the choices the last cacheFile wrote.
const KeptFile kFiltersArchiveFile{AppPaths::documentsPath, FiltersModel::archiveFileName()};

// The keys an entry of a server group keeps its fields under.
struct EntryKeys {
    QString key;
    QString title;
    QString enable;
    QString index;
    QString options;
    // This key and the next are looked up in an option's own dictionary, not in the entry.
    QString optionName;
    QString optionValue;
};

} // namespace

FiltersModel::FiltersModel(QObject* parent)
    : MVTModel(parent)
{
    // The filter catalogue: nothing of the user's goes or comes back.
    declarePublic();
}

FiltersModel::FiltersModel(bool needCache, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(parent)
    , m_isCache(needCache)
{
    declarePublic();
    setDelegate(delegate);
}

void FiltersModel::loading()
{
    // Without caching the archive is not tried at all. An archive that is taken is answered within
    // this call, with no request sent.
    if (m_isCache && loadDataFormArchiver())
        respond();
    else
        loadDataFormServer();
}

// On failure m_data and m_timestamp stay as they were, but m_success is cleared, so that
// requestFinished lets the server's reply through.
bool FiltersModel::loadDataFormArchiver()
{
    const QVariantMap archive = archiveLocalFile();
    const QDateTime written = FilterArchive::timestamp(archive);
    // An archive without a firm would show an empty 会员 group: the server is asked instead.
    const FilterGroups groups = FilterArchive::groups(archive);
    if (!FilterArchive::isFresh(written) || groups.value(kCompanies).isEmpty()) {
        m_success = false;
        return false;
    }
    m_data = groups;
    m_timestamp = written;
    m_success = true;
    return true;
}

QVariantMap FiltersModel::archiveLocalFile()
{
    return FilterArchive::read(kFiltersArchiveFile.path()).value_or(QVariantMap());
}

// m_success must be false when the reply comes in, or requestFinished drops it.
void FiltersModel::loadDataFormServer()
{
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(),
        AppConfig::host(QStringLiteral("interface")) + QStringLiteral("/Interface/Filters.php"));
    addUrlStringWithParam(url, QStringLiteral("vlm=1"));
    load();
}

void FiltersModel::cacheFile()
{
    // Writing an empty catalogue would wipe the stored choices that a later combine reads.
    if (m_data.isEmpty())
        return;
    m_timestamp = now();
    FilterArchive::write(kFiltersArchiveFile.path(), m_data, m_timestamp);
}

void FiltersModel::reset()
{
    resetGroups(m_data);
}

// The map is const but holds shared pointers, so the caller's own items are reset, not copies.
void FiltersModel::resetGroups(const FilterGroups& groups)
{
    for (const FilterList& items : groups) {
        for (const auto& item : items)
            item->reset();
    }
}

QStringList FiltersModel::obtainCompanyParameters() const
{
    QStringList pairs;
    for (const auto& item : obtainCompanyData()) {
        const bool chosen = item->enable() && item->hasChosenOption();
        pairs << item->key() + QLatin1Char('|') + (chosen ? item->obtainOptionValue() : QStringLiteral("0"));
    }
    return pairs;
}

QString FiltersModel::obtainCompanyParametersStr() const
{
    // The sign between pairs is the one inside them, so "A|2" and "B|0" become "A|2|B|0" and a
    // reader has to take the fields two by two. That is why a firm that is off still gives a pair
    // with "0" and is not left out.
    return obtainCompanyParameters().join(QLatin1Char('|'));
}

QStringList FiltersModel::obtainAllCardsParametres() const
{
    return obtainAirCardsParameters() + obtainBankCardsParameters() + obtainOtherCardsParameters();
}

QString FiltersModel::obtainAllCardsParametresStr() const
{
    return obtainAllCardsParametres().join(QLatin1Char(','));
}

QStringList FiltersModel::obtainCardsParameters(const QString& group) const
{
    // An unknown group key gives an empty list, and so no values.
    return cardsParameters(m_data.value(group));
}

QStringList FiltersModel::cardsParameters(const FilterList& items)
{
    QStringList values;
    for (const auto& item : items) {
        if (item->enable() && item->hasChosenOption())
            values << item->obtainOptionValue();
    }
    return values;
}

QStringList FiltersModel::obtainNoOpiontsParameters(const QString& group) const
{
    return noOptionsParameters(m_data.value(group));
}

QStringList FiltersModel::noOptionsParameters(const FilterList& items)
{
    QStringList keys;
    for (const auto& item : items) {
        // Items made by itemWithOptions have a null key, so a group with options adds nothing
        // here.
        if (item->enable() && !item->key().isNull())
            keys << item->key();
    }
    return keys;
}

void FiltersModel::requestFinished(HttpRequest* request)
{
    // One catalogue per instance: a late second reply changes nothing and answers nothing.
    if (!m_success) {
        MVTModel::requestFinished(request);
        return;
    }
    cancel();
}

void FiltersModel::response(int code)
{
    // Stored first, so that whatever the base class calls from response already finds the new
    // code.
    setResultCode(code);
    MVTModel::response(code);
}

int FiltersModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // Cleared before the checks, so that the words of an earlier refusal are not told with this
    // reply's result.
    m_message.clear();
    if (!reply.isObject()) {
        m_success = false;
        return MVTResult::Failed;
    }
    if (!reply.succeeded()) {
        m_success = false;
        const QString words = reply.text(QStringLiteral("data"));
        m_message = words.isEmpty() ? reply.text(QStringLiteral("message")) : words;
        return MVTResult::Refused;
    }
    // A success that carries no firm (data null or of another kind, the firms missing or not a
    // list) is no catalogue: the screen would show empty groups without a word.
    const QVariant firms = reply.dataMap().value(kCompanies);
    if (firms.typeId() != QMetaType::QVariantList || firms.toList().isEmpty()) {
        m_success = false;
        return MVTResult::Failed;
    }
    parseFromObject(reply);
    // Firms listed of which none can be read (no entry an object) are no catalogue either.
    if (m_success && m_data.value(kCompanies).isEmpty()) {
        // Cleared as a whole, because parseFromObject has put the card groups in as well.
        m_data.clear();
        m_success = false;
    }
    if (!m_success)
        return MVTResult::Failed;
    // The fixed groups go in before combine: combineGroups passes over a group the new catalogue
    // lacks, so they would lose their archived choices if added later.
    addMoreFilters();
    // Must come before cacheFile, which overwrites the very file the choices are read from. It
    // does not depend on m_isCache, so a model without caching takes over stored choices too.
    combine();
    if (m_isCache)
        cacheFile();
    return MVTResult::Success;
}

void FiltersModel::parseFromObject(const ReplyEnvelope& reply)
{
    m_success = reply.succeeded();
    if (!m_success)
        return;
    const QVariantMap data = reply.dataMap();
    // A group that is no list still goes in, as an empty one, and replaces what m_data held under
    // its key.
    for (const QString& group : {kCompanies, QStringLiteral("bc"), QStringLiteral("ac"), QStringLiteral("oc")})
        m_data.insert(group, parseAsFilterItems(DictionaryExt::objectNull2nilForKey(data, group), group));
}

FiltersModel::FilterList FiltersModel::parseAsFilterItems(const QVariant& entries, const QString& type)
{
    // The two layouts use the same letters for different things: "cs" is a company's switch but a
    // card's option list, and "n" is both a company's title and the name of its options.
    static const EntryKeys company{QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("cs"), QStringLiteral("d"),
        QStringLiteral("l"), QStringLiteral("n"), QStringLiteral("v")};
    static const EntryKeys card{QStringLiteral("pid"), QStringLiteral("pn"), QStringLiteral("ps"), QStringLiteral("pd"),
        QStringLiteral("cs"), QStringLiteral("cn"), QStringLiteral("ci")};
    const EntryKeys& keys = type == kCompanies ? company : card;
    FilterList items;
    if (entries.typeId() != QMetaType::QVariantList)
        return items;
    for (const QVariant& value : entries.toList()) {
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = value.toMap();
        // The server's index and switch become the defaults too, so a reset goes back to them and
        // not to the archived choice that combine sets afterwards.
        auto item = std::make_shared<FilterItem>(DictionaryExt::stringForKey(entry, keys.title),
            DictionaryExt::stringForKey(entry, keys.key), QVariantList(), DictionaryExt::intForKey(entry, keys.index),
            DictionaryExt::boolForKey(entry, keys.enable));
        const QVariant options = DictionaryExt::objectNull2nilForKey(entry, keys.options);
        for (const QVariant& option : options.typeId() == QMetaType::QVariantList ? options.toList() : QVariantList()) {
            const QVariantMap pair = option.toMap();
            item->addOptionName(DictionaryExt::stringForKey(pair, keys.optionName),
                DictionaryExt::stringForKey(pair, keys.optionValue));
        }
        items.append(item);
    }
    return items;
}

void FiltersModel::addMoreFilters()
{
    addTransmission();
    addSeats();
    addCarriage();
    addGrade();
}

FiltersModel::FilterList FiltersModel::itemsWithKeys(const QList<std::pair<QString, QString>>& titlesAndKeys)
{
    FilterList items;
    // Without options hasChosenOption stays false, so these items are read by noOptionsParameters
    // through their key; cardsParameters would pass them over.
    for (const auto& [title, key] : titlesAndKeys)
        items.append(std::make_shared<FilterItem>(title, key, QVariantList(), 0, false));
    return items;
}

FiltersModel::FilterList FiltersModel::itemWithOptions(
    const QString& title, const QList<std::pair<QString, QString>>& options)
{
    auto item = std::make_shared<FilterItem>(title, QString(), QVariantList(), 0, false);
    for (const auto& [name, value] : options)
        item->addOptionName(name, value);
    return {item};
}

FiltersModel::FilterList FiltersModel::transmissionItems()
{
    return itemsWithKeys(
        {{QStringLiteral("自动档/AT"), QStringLiteral("AT")}, {QStringLiteral("手动挡/MT"), QStringLiteral("MT")}});
}

FiltersModel::FilterList FiltersModel::seatItems()
{
    return itemsWithKeys({{QStringLiteral("5座"), QStringLiteral("5")}, {QStringLiteral("7座"), QStringLiteral("7")},
        {QStringLiteral("其他"), QStringLiteral("Other")}});
}

FiltersModel::FilterList FiltersModel::gradeItems()
{
    // The item starts at index 0, 入门, but switched off, so it gives no parameter until it is
    // switched on.
    return itemWithOptions(QStringLiteral("档次"),
        {{QStringLiteral("入门"), QStringLiteral("0")}, {QStringLiteral("中端"), QStringLiteral("1")},
            {QStringLiteral("高端"), QStringLiteral("2")}, {QStringLiteral("豪华"), QStringLiteral("3")},
            {QStringLiteral("不限"), QStringLiteral("")}});
}

void FiltersModel::addTransmission()
{
    m_data.insert(QStringLiteral("ts"), transmissionItems());
}

void FiltersModel::addSeats()
{
    m_data.insert(QStringLiteral("ss"), seatItems());
}

void FiltersModel::addCarriage()
{
    // The index counts positions, not values: index 0 is 两厢 with the value "2". Since
    // combineFilter carries positions over, changing the order here changes what an archived index
    // selects.
    m_data.insert(QStringLiteral("ce"),
        itemWithOptions(QStringLiteral("车型"),
            {{QStringLiteral("两厢"), QStringLiteral("2")}, {QStringLiteral("三厢"), QStringLiteral("3")},
                {QStringLiteral("SUV"), QStringLiteral("SUV")}, {QStringLiteral("MPV"), QStringLiteral("MPV")},
                {QStringLiteral("不限"), QStringLiteral("")}}));
}

void FiltersModel::addGrade()
{
    m_data.insert(QStringLiteral("ge"), gradeItems());
}

void FiltersModel::combine()
{
    // The age of the archive is not looked at, so one too old for loadDataFormArchiver still hands
    // on its choices.
    combineGroups(FilterArchive::groups(archiveLocalFile()), m_data);
}

void FiltersModel::combineGroups(const FilterGroups& archived, const FilterGroups& current)
{
    for (auto it = archived.constBegin(); it != archived.constEnd(); ++it) {
        if (current.contains(it.key()))
            combineFilters(it.value(), current.value(it.key()));
    }
}

void FiltersModel::combineFilters(const FilterList& archived, const FilterList& to)
{
    // Items are paired by position. With 3 archived and 5 current ones, positions 0 to 2 are
    // compared, while 3 and 4 keep the index they came with.
    const qsizetype count = qMin(archived.size(), to.size());
    for (qsizetype i = 0; i < count; ++i)
        combineFilter(*archived.at(i), *to.at(i));
}

void FiltersModel::combineFilter(const FilterItem& archived, FilterItem& to)
{
    // The title check keeps a choice from landing on another item that has moved to this position.
    // The index must also fit the new options: an archived 4 is taken with five options and
    // ignored with four. The switch is not carried over.
    if (archived.title() == to.title() && archived.index() >= 0 && archived.index() < to.optionCount())
        to.setIndex(archived.index());
}

void FiltersModel::respond()
{
    response(m_success ? MVTResult::Success : MVTResult::Failed);
}
