#include "chauffeur/models/MVTVadEdoModel.h"

#include "chauffeur/models/DaijiaReplyText.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "core/foundation/Amount.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/RecordArena.h"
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

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// A text as it is, a number or boolean as its decimal text, anything else absent.
QString textOf(const QVariantMap& entry, const char* key)
{
    return DictionaryExt::stringForKey(entry, QLatin1String(key));
}

int intOf(const QVariantMap& entry, const char* key)
{
    return MVTVadEdoModel::parseInt(entry.value(QLatin1String(key)));
}

bool hasValue(const QVariant& value)
{
    return value.isValid() && !value.isNull();
}

// The dictionaries among a table's values, in the table's key order; nothing when the table
// is no dictionary.
QList<QVariantMap> entriesOf(const QVariant& table)
{
    QList<QVariantMap> entries;
    if (table.typeId() != QMetaType::QVariantMap)
        return entries;
    const QVariantMap map = table.toMap();
    entries.reserve(map.size());
    for (const QVariant& value : map) {
        if (value.typeId() == QMetaType::QVariantMap)
            entries.append(value.toMap());
    }
    return entries;
}

// A name table: the id of each entry (read as a number) to its name; entries without a name
// are left out, a later entry of the same id wins.
QMap<QString, QString> namesOf(const QVariant& table, const char* idKey, const char* nameKey)
{
    QMap<QString, QString> names;
    for (const QVariantMap& entry : entriesOf(table)) {
        const QString name = textOf(entry, nameKey);
        if (!name.isNull())
            names.insert(ValueText::stringFromInt(intOf(entry, idKey)), name);
    }
    return names;
}

// The quotation keys, packed into one number each (all are at most four bytes long).
constexpr quint32 packed(const char* key)
{
    quint32 value = 0;
    for (int i = 0; i < 4 && key[i]; ++i)
        value |= quint32(quint8(key[i])) << (8 * i);
    return value;
}

quint32 packed(QByteArrayView key)
{
    if (key.size() > 4)
        return 0;
    quint32 value = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        value |= quint32(quint8(key[i])) << (8 * i);
    return value;
}

// A text as it is, a number or boolean as its decimal text, anything else absent.
QString scalarText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : ValueText::stringFromNumber(value);
}

int readInt(JsonScanner& scanner)
{
    return MVTVadEdoModel::parseInt(scanner.readScalar());
}

bool readBool(JsonScanner& scanner)
{
    return MVTVadEdoModel::parseBool(scanner.readScalar());
}

} // namespace

MVTVadEdoModel::MVTVadEdoModel(QObject* parent)
    : MVTModel(parent)
{
    // Quotes for cities and dates: nothing of the user's goes or comes back.
    declarePublic();
    m_daijiaDriveList.reserve(5);
}

MVTVadEdoModel::MVTVadEdoModel(MVTModelDelegate* delegate, QObject* parent)
    : MVTVadEdoModel(parent)
{
    setDelegate(delegate);
}

QString MVTVadEdoModel::failureText() const
{
    return DaijiaReplyText::failureText(resultCode(), m_message);
}

QString MVTVadEdoModel::pathFor(int requestCode, const QString& serviceType)
{
    static const QHash<QString, QString> names{{QStringLiteral("4"), QStringLiteral("Daily")},
        {QStringLiteral("6"), QStringLiteral("Airpick")}, {QStringLiteral("7"), QStringLiteral("Airdrop")},
        {QStringLiteral("8"), QStringLiteral("Wedding")}};
    const QString name = names.value(serviceType);
    if (name.isEmpty())
        return QString();
    if (requestCode == kDaiJiaList)
        return QStringLiteral("/Interface/v120906/%1ChauffeurList.php").arg(name);
    // Wedding cars are not searched in real time.
    if (requestCode == kRealTimeSearching && serviceType != QLatin1String("8"))
        return QStringLiteral("/Interface/v120906/%1ChauffeurGo.php").arg(name);
    return QString();
}

void MVTVadEdoModel::loadDaiJiaList(const DaijiaRequestParam& param)
{
    send(kDaiJiaList, param);
}

void MVTVadEdoModel::doRealTimeSearching(const DaijiaRequestParam& param)
{
    // The search starts afresh: no cookie of an earlier one may travel along.
    NetworkAccess::cookieStore()->deleteAllCookies();
    send(kRealTimeSearching, param);
}

void MVTVadEdoModel::send(int requestCode, const DaijiaRequestParam& param)
{
    setRequestCode(requestCode);
    const QString path = pathFor(requestCode, param.daijiaTyId());
    // Without an address nothing is queued, and the load answers -1.
    const QString url = path.isEmpty() ? QString()
                                       : RequestAssist::appendString(RequestAssist::defaultURLParameter(),
                                           AppConfig::host(QStringLiteral("chauffeur")) + path);
    doAsyncLoadingWithURL(url, param.realDaiJiaParamStr());
}

void MVTVadEdoModel::doAsyncLoadingWithURL(const QString& urlString, const QString& param)
{
    // Quotes stay off the persistent cookie store; the real-time search may take its time.
    const double timeOut
        = requestCode() == kRealTimeSearching ? kRealTimeTimeOutSeconds : RequestAssist::kTimeOutSeconds;
    if (HttpRequest* request = RequestAssist::genRequestWithoutStoredCookies(urlString, param, timeOut))
        addRequest(request);
    load();
}

void MVTVadEdoModel::response(int code)
{
    setResultCode(code);
    MVTModel::response(code);
}

bool MVTVadEdoModel::isResponseFormatCorrect(const ReplyEnvelope& reply)
{
    return reply.isObject() && reply.object().contains(QStringLiteral("success"));
}

int MVTVadEdoModel::parseInt(const QVariant& value)
{
    return ValueReading::intValue(value).value_or(0);
}

bool MVTVadEdoModel::parseBool(const QVariant& value)
{
    return ValueReading::boolValue(value).value_or(false);
}

void MVTVadEdoModel::adddaijiaDrive(const std::shared_ptr<DaijiaSelfDriveInfo>& group)
{
    if (group)
        m_daijiaDriveList.append(group);
}

int MVTVadEdoModel::parseReply(const QByteArray& body)
{
    // The envelope decides whether the body is a reply at all; the page itself, thousands of
    // quotations, is read from the bytes by a scanner, which costs less than a document.
    const ReplyEnvelope reply = ReplyEnvelope::decodeShallow(body);
    if (!isResponseFormatCorrect(reply)) {
        // Said in words: the list would otherwise show an error page as an empty list.
        m_message = DaijiaReplyText::malformedReply();
        return MVTResult::Refused;
    }
    if (!reply.succeeded()) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    if (requestCode() == kRealTimeSearching) {
        m_message = reply.text(QStringLiteral("message"));
        return MVTResult::Success;
    }
    if (requestCode() != kDaiJiaList)
        return MVTResult::Success;
    const QByteArrayView data = reply.memberBytes(QStringLiteral("data"));
    // A page given as something else than an object (null, a list, a text) holds no cars to
    // show: the list must say so, not look like a search without results. A reply without a
    // page is an empty one.
    if (!data.isEmpty() && !JsonScanner(data).enterObject()) {
        m_message = DaijiaReplyText::malformedReply();
        return MVTResult::Refused;
    }

    m_daijiaCarMessage = std::make_shared<DaijiaCarMessage>();
    m_daijiaCarMessage->setRequestID(reply.text(QStringLiteral("idt")));
    parseData(data);
    return MVTResult::Success;
}

void MVTVadEdoModel::parseData(QByteArrayView data)
{
    // The counters of the page: each 0 unless the page gives it.
    const std::pair<QByteArrayView, int MVTVadEdoModel::*> counters[]
        = {{"sc", &MVTVadEdoModel::m_reqCompanyCount}, {"cc", &MVTVadEdoModel::m_carCount},
            {"chc", &MVTVadEdoModel::m_daijiaCount}, {"tp", &MVTVadEdoModel::m_totalPageCount},
            {"cp", &MVTVadEdoModel::m_currentPageNo}, {"ccp", &MVTVadEdoModel::m_countPrePage}};
    for (const auto& counter : counters)
        this->*counter.second = 0;
    // The parts of the page each step reads, as the JSON reader gives them; the groups as bytes.
    const QByteArrayView tableKeys[] = {"li", "oi", "si", "pi", "bi", "ccl"};
    QVariant tables[std::size(tableKeys)];
    QByteArrayView cars;
    QByteArrayView groups;
    JsonScanner scanner(data);
    QByteArrayView key;
    if (scanner.enterObject()) {
        while (scanner.nextKey(&key)) {
            const auto counter
                = std::find_if(std::begin(counters), std::end(counters), [&](const auto& c) { return c.first == key; });
            const auto table = std::find(std::begin(tableKeys), std::end(tableKeys), key);
            if (counter != std::end(counters))
                this->*counter->second = readInt(scanner);
            else if (table != std::end(tableKeys))
                tables[table - std::begin(tableKeys)] = scanner.readValue();
            else if (key == "c")
                groups = scanner.skipValue();
            else if (key == "ci")
                cars = scanner.skipValue();
            else
                scanner.skipValue();
        }
    }
    daijiazuMessges(tables[0]);
    daijiaOtherMessage(tables[1]);
    // The tables come first: the quotations look their names up in them.
    daijiaSourceId(tables[2]);
    daijiaPliersId(tables[3]);
    daijiaBrandId(tables[4]);
    daijiaCarId(cars);
    daijiaCarColor(tables[5]);
    daijiaInfos(groups);
}

void MVTVadEdoModel::daijiazuMessges(const QVariant& li)
{
    if (li.typeId() != QMetaType::QVariantMap || !m_daijiaCarMessage)
        return;
    const QVariantMap entry = li.toMap();
    DaijiaCarMessage& header = *m_daijiaCarMessage;
    header.setPCarCityId(intOf(entry, "pci"));
    header.setPCarCityName(textOf(entry, "pcn"));
    header.setPCarPointId(intOf(entry, "pdi"));
    header.setPCarPointName(textOf(entry, "pdn"));
    header.setPCarDate(textOf(entry, "pd"));
    header.setPCarTime(textOf(entry, "pt"));
    header.setPCarTimes(intOf(entry, "pts"));
    header.setCarColorId(intOf(entry, "mcci"));
    header.setCarColorName(textOf(entry, "mccn"));
    header.setDay(intOf(entry, "pds"));
    header.setDCarCityId(intOf(entry, "dci"));
    header.setDCarCityName(textOf(entry, "dcn"));
    header.setDCarAirId(intOf(entry, "dai"));
    header.setDCarAirName(textOf(entry, "dan"));
    header.setPCarAirId(intOf(entry, "pai"));
    header.setPCarAirName(textOf(entry, "pan"));
    header.setDCarCityPointId(intOf(entry, "ddi"));
    header.setDCarCityPointName(textOf(entry, "ddn"));
}

void MVTVadEdoModel::daijiaOtherMessage(const QVariant& oi)
{
    if (oi.typeId() == QMetaType::QVariantMap && m_daijiaCarMessage)
        m_daijiaCarMessage->setLastUserTime(intOf(oi.toMap(), "lut"));
}

void MVTVadEdoModel::daijiaSourceId(const QVariant& sources)
{
    for (const QVariantMap& entry : entriesOf(sources)) {
        m_allSourceNary.append(entry);
        m_sourcesById.insert(intOf(entry, "si"),
            SourceFields{parseBool(entry.value(QStringLiteral("scb"))), textOf(entry, "sn"), textOf(entry, "sid"),
                textOf(entry, "su")});
    }
}

void MVTVadEdoModel::daijiaPliersId(const QVariant& suppliers)
{
    if (suppliers.typeId() == QMetaType::QVariantMap)
        setPliersDic(namesOf(suppliers, "pi", "pn"));
}

void MVTVadEdoModel::daijiaBrandId(const QVariant& brands)
{
    if (brands.typeId() == QMetaType::QVariantMap)
        setBrandsDic(namesOf(brands, "bi", "bn"));
}

void MVTVadEdoModel::daijiaCarId(QByteArrayView cars)
{
    // A table of a thousand entries: each is read from its bytes once, into the fields the
    // quotations copy; the dictionaries of allDicNary are only built when asked for.
    JsonScanner scanner(cars);
    if (!scanner.enterObject())
        return;
    struct Read {
        QString key;
        qsizetype at = -1; // -1: a value that is no dictionary
        qsizetype size = 0;
        int carId = 0;
        QSharedDataPointer<DaijiaCarFields> fields{new DaijiaCarFields};
    };
    std::vector<Read> read;
    QByteArrayView key;
    while (scanner.nextKey(&key)) {
        Read& entry = read.emplace_back();
        entry.key = QString::fromUtf8(key);
        if (scanner.peek() != JsonScanner::Kind::Object) {
            scanner.skipValue();
            continue;
        }
        const QByteArrayView bytes = scanner.skipValue();
        JsonScanner fields(bytes);
        readCarEntry(fields, entry.carId, *entry.fields);
        entry.at = bytes.data() - cars.data();
        entry.size = bytes.size();
    }
    // As the JSON reader keeps a table: in the order of its keys, a repeated key with its last
    // value.
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) { return a.key < b.key; });
    PendingCarTable pending{QByteArray(cars.data(), cars.size()), {}};
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (std::next(it) != read.end() && std::next(it)->key == it->key)
            continue;
        if (it->at < 0)
            continue;
        pending.entries.append({it->at, it->size});
        m_carsById.insert(it->carId, it->fields);
    }
    if (!pending.entries.isEmpty())
        m_pendingCarTables.append(pending);
}

void MVTVadEdoModel::readCarEntry(JsonScanner& scanner, int& carId, DaijiaCarFields& fields)
{
    QByteArrayView key;
    scanner.enterObject();
    while (scanner.nextKey(&key)) {
        QString* text = nullptr;
        switch (packed(key)) {
        case packed("ci"):
            carId = readInt(scanner);
            continue;
        case packed("bi"):
            fields.brandId = readInt(scanner);
            continue;
        case packed("my"):
            text = &fields.mYear;
            break;
        case packed("cn"):
            text = &fields.carName;
            break;
        case packed("ct"):
            text = &fields.carType;
            break;
        case packed("cr"):
            text = &fields.carTrain;
            break;
        case packed("dc"):
            text = &fields.displacement;
            break;
        case packed("cs"):
            text = &fields.seats;
            break;
        case packed("cg"):
            text = &fields.isAuto;
            break;
        case packed("cgd"):
            text = &fields.carModels;
            break;
        case packed("cp"):
            text = &fields.carPhoto;
            break;
        case packed("si"):
            text = &fields.seriesID;
            break;
        default:
            scanner.skipValue();
            continue;
        }
        *text = scalarText(scanner.readScalar());
    }
}

QList<QVariantMap> MVTVadEdoModel::allDicNary() const
{
    for (const PendingCarTable& table : std::as_const(m_pendingCarTables)) {
        for (const auto& [at, size] : table.entries)
            m_allDicNary.append(JsonScanner(QByteArrayView(table.bytes).sliced(at, size)).readValue().toMap());
    }
    m_pendingCarTables.clear();
    return m_allDicNary;
}

void MVTVadEdoModel::daijiaCarColor(const QVariant& colours)
{
    if (colours.typeId() != QMetaType::QVariantMap)
        return;
    QMap<QString, QString> names;
    for (const QVariantMap& entry : entriesOf(colours)) {
        const QVariant id = entry.value(QStringLiteral("ci"));
        const QString name = textOf(entry, "cn");
        if (id.typeId() == QMetaType::QString && !name.isNull())
            names.insert(id.toString(), name);
    }
    setCarColorDic(names);
}

QHash<int, QString> MVTVadEdoModel::byNumber(const QMap<QString, QString>& names)
{
    // A name is found by the decimal text of a number: only keys that are such a text count.
    QHash<int, QString> found;
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        bool number = false;
        const int id = it.key().toInt(&number);
        if (number && ValueText::stringFromInt(id) == it.key())
            found.insert(id, it.value());
    }
    return found;
}

void MVTVadEdoModel::daijiaInfos(QByteArrayView groups)
{
    JsonScanner scanner(groups);
    if (!scanner.enterArray())
        return;
    // Thousands of quotations a page: made in blocks, not one allocation each.
    RecordArena<DaijiaDriveQuotationInfo> quotations;
    while (scanner.nextElement()) {
        if (!scanner.enterArray())
            continue;
        auto group = std::make_shared<DaijiaSelfDriveInfo>();
        while (scanner.nextElement()) {
            if (scanner.peek() == JsonScanner::Kind::Object)
                group->addDaijiaDriveQuotationInfo(parseQuotation(scanner, quotations));
            else
                scanner.skipValue();
        }
        adddaijiaDrive(group);
    }
}

std::shared_ptr<DaijiaDriveQuotationInfo> MVTVadEdoModel::parseQuotation(
    JsonScanner& scanner, RecordArena<DaijiaDriveQuotationInfo>& quotations) const
{
    auto quote = quotations.make();
    DaijiaDriveQuotationInfo& q = *quote;
    QByteArrayView secondary;
    QByteArrayView key;
    // A quotation without its price has none to show or book; one without its fees, none to
    // show, never a free one.
    q.setTotalPrice(Amount());
    q.setOutHourFee(SignedAmount());
    q.setOutMeterFee(SignedAmount());
    scanner.enterObject();
    while (scanner.nextKey(&key)) {
        switch (packed(key)) {
        case packed("ci"):
            q.setCarId(readInt(scanner));
            break;
        case packed("id"):
            q.setDaijiaID(scalarText(scanner.readScalar()));
            break;
        case packed("udc"):
            q.setIsCacheData(readBool(scanner));
            break;
        case packed("si"):
            q.setSourceId(readInt(scanner));
            break;
        case packed("pi"):
            q.setPliersId(readInt(scanner));
            break;
        case packed("mci"):
            q.setMCarId(readInt(scanner));
            break;
        case packed("mcc"):
            q.setMCarColorId(readInt(scanner));
            break;
        case packed("io"):
            q.setIsOil(readBool(scanner));
            break;
        case packed("idf"):
            q.setIsDriverFee(readBool(scanner));
            break;
        case packed("tp"):
            q.setTotalPrice(Amount::read(scanner.readScalar()));
            break;
        case packed("lh"):
            q.setLHours(readInt(scanner));
            break;
        case packed("tm"):
            q.setTMeters(readInt(scanner));
            break;
        case packed("o"):
            q.setOutHourFee(SignedAmount::read(scanner.readScalar()));
            break;
        case packed("e"):
            q.setOutMeterFee(SignedAmount::read(scanner.readScalar()));
            break;
        case packed("ip"):
            q.setIsPackage(readBool(scanner));
            break;
        case packed("irb"):
            q.setIsBridgeFee(readBool(scanner));
            break;
        case packed("pk"):
            q.setIsParkingFee(readBool(scanner));
            break;
        case packed("in"):
            q.setIsInsuranceFee(readBool(scanner));
            break;
        case packed("im"):
            q.setIsMealFee(readBool(scanner));
            break;
        case packed("dpp"):
            q.setIsDpp(readBool(scanner));
            break;
        case packed("chc"):
            q.setHCarCount(readInt(scanner));
            break;
        case packed("sci"):
            secondary = scanner.skipValue();
            break;
        default:
            scanner.skipValue();
            break;
        }
    }

    q.setPliersName(m_pliersById.value(q.pliersId()));
    q.setMCarColorName(m_coloursById.value(q.mCarColorId()));
    parseSecondaryCars(secondary, q);
    const auto car = m_carsById.constFind(q.carId());
    if (car != m_carsById.constEnd()) {
        q.setCarFields(*car);
        q.setBrandsName(m_brandsById.value(q.brandId()));
    }
    const auto source = m_sourcesById.constFind(q.sourceId());
    if (source != m_sourcesById.constEnd()) {
        q.setIsSourceBooking(source->isSourceBooking);
        q.setSourceName(source->sourceName);
        q.setSourceMark(source->sourceMark);
        q.setSourceUrse(source->sourceUrse);
    }
    return quote;
}

void MVTVadEdoModel::parseSecondaryCars(QByteArrayView entries, DaijiaDriveQuotationInfo& q) const
{
    JsonScanner scanner(entries);
    if (!scanner.enterArray())
        return;
    // Each entry overwrites the secondary fields it has values for.
    while (scanner.nextElement()) {
        if (!scanner.enterObject())
            continue;
        // A repeated key counts with its last value, as in a dictionary.
        QVariant carId;
        QVariant colourId;
        QVariant count;
        QByteArrayView key;
        while (scanner.nextKey(&key)) {
            if (key == "scid")
                carId = scanner.readValue();
            else if (key == "scci")
                colourId = scanner.readValue();
            else if (key == "sccc")
                count = scanner.readValue();
            else
                scanner.skipValue();
        }
        if (hasValue(carId)) {
            q.setScCarId(parseInt(carId));
            const auto car = m_carsById.constFind(q.scCarId());
            if (car != m_carsById.constEnd()) {
                q.setScCarFields(*car);
                q.setScbrandsName(m_brandsById.value(q.scbrandId()));
            }
        }
        if (hasValue(colourId)) {
            q.setScCarColorId(parseInt(colourId));
            q.setScmCarColorName(m_coloursById.value(q.scCarColorId()));
        }
        if (hasValue(count))
            q.setScCarCount(parseInt(count));
    }
}

std::unique_ptr<MVTBaseModel> MVTVadEdoModel::copyWithZone() const
{
    std::unique_ptr<MVTBaseModel> copy = MVTModel::copyWithZone();
    if (auto* model = qobject_cast<MVTVadEdoModel*>(copy.get())) {
        model->m_reqCompanyCount = m_reqCompanyCount;
        model->m_totalPageCount = m_totalPageCount;
        model->m_currentPageNo = m_currentPageNo;
        model->m_daijiaCount = m_daijiaCount;
        model->m_carCount = m_carCount;
        model->m_session = m_session;
        model->m_message = m_message;
        model->m_daijiaDriveList = m_daijiaDriveList;
    }
    return copy;
}
