/*
 * Requests a quote's form settings and reads the reply into fields the form can show. load sends
 * the quote's values; parseReply first settles success or refusal, then reads the common keys, the
 * services and the spares, and last calls parseExtend so that a subclass can read more. The
 * services and spares are merged with those of the previous load, so a reload keeps the customer's
 * choices.
 */
#include "selfdrive_booking/models/VelmoraSettingGetter.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "selfdrive_booking/models/VelmoraRequest.h"

namespace
{
const QString kVelmoraSettingGetterUnreadable = QStringLiteral("不能正确地解析返回的数据");

QVariantList nonEmptyList(const QVariant& value)
{
    // A value of another type counts as an empty list, so callers need no type check of their own.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// A reload of the settings (after a store change) must not undo what the customer ticked, and
// the rows on screen stay bound to their records: a fresh record of the same identity is read
// into the earlier object, which keeps the customer's choice.
template <typename Record, typename Identity, typename KeepChoice>
QList<std::shared_ptr<Record>> keepingChoices(const QList<std::shared_ptr<Record>>& earlier,
    const QVariantList& elements, Identity identity, KeepChoice keepChoice)
{
    QList<std::shared_ptr<Record>> records;
    // A working copy from which matched records are taken. With A and B held and a reply of B and
    // C, the result is the old B object and a new C; A is dropped.
    QList<std::shared_ptr<Record>> unmatched = earlier;
    for (const QVariant& element : elements) {
        auto fresh = std::make_shared<Record>(element.toMap());
        for (qsizetype i = 0; i < unmatched.size(); ++i) {
            if (identity(*unmatched.at(i)) != identity(*fresh))
                continue;
            // Taken out so that one earlier object is matched once: a second element with the same
            // identity gets another object, not the same one twice.
            std::shared_ptr<Record> kept = unmatched.takeAt(i);
            // The order matters: the choice is first copied into the fresh record, because the
            // assignment after it overwrites the whole kept object, choice included.
            keepChoice(*kept, *fresh);
            *kept = *fresh;
            fresh = kept;
            break;
        }
        records.append(fresh);
    }
    return records;
}
} // namespace

VelmoraSettingGetter::VelmoraSettingGetter(QObject* parent)
    : MVTModel(parent)
{
    // A supplier's form settings: nothing of the user's goes or comes back.
    declarePublic();
}

void VelmoraSettingGetter::load()
{
    // The order of the pairs matters, since the first null value ends them: a null m_selfDriveID
    // leaves only "c", and a null rent date drops both dates.
    const QVariantMap pairs = VelmoraRequest::untilAbsent({
        {QStringLiteral("c"), QString::number(m_supplierID)},
        {QStringLiteral("l"), m_selfDriveID},
        {QStringLiteral("t"), QString::number(m_serviceType)},
        {QStringLiteral("ls"), QString::number(static_cast<int>(m_lease))},
        {QStringLiteral("rt"), m_rentDate},
        {QStringLiteral("ret"), m_returnDate},
    });
    addUrlStringWithParam(VelmoraRequest::url(QStringLiteral("GetSelfdriveSetting.php")), VelmoraRequest::param(pairs));
    MVTModel::load();
}

int VelmoraSettingGetter::parseReply(const QByteArray& body)
{
    // Line feeds inside texts stand for "[LEK]"; those between tokens are only layout.
    const ReplyEnvelope reply = ReplyEnvelope::decodeLenient(body);
    if (!reply.isObject()) {
        m_success = false;
        m_message = kVelmoraSettingGetterUnreadable;
        return MVTResult::Refused;
    }
    // From here on a refusal returns before any setting is touched, so the settings of an earlier
    // load stay as they were.
    m_success = reply.succeeded();
    if (!m_success) {
        const QString text = reply.text();
        m_message = ReplyEnvelope::alertText(text.isNull() ? QString() : StringExt::unescape(text));
        return MVTResult::Refused;
    }
    const QVariant dataValue = reply.data();
    const QVariantMap data = reply.dataMap();
    m_invoiceRate = DictionaryExt::intForKey(data, QStringLiteral("inv"));
    m_shouldUseCreditCard = DictionaryExt::boolForKey(data, QStringLiteral("cr"));
    m_tips = parseStringArray(data.value(QStringLiteral("tip")));
    m_notes = parseStringArray(data.value(QStringLiteral("note")));
    m_textForDriversLicense = DictionaryExt::stringForKey(data, QStringLiteral("da"));
    m_textForIDOutdate = DictionaryExt::stringForKey(data, QStringLiteral("pa"));
    if (DictionaryExt::boolForKey(data, QStringLiteral("pp")))
        m_textForHousehold = QStringLiteral("户籍所在地是否为%@？");
    const QVariant prompts = data.value(QStringLiteral("ots"));
    // Cleared first, so that a reload without a string under "user" does not leave the earlier
    // prompt standing.
    m_userPrompt = QString();
    if (prompts.typeId() == QMetaType::QVariantMap) {
        const QVariant user = DictionaryExt::objectSafeForKey(prompts.toMap(), QStringLiteral("user"));
        if (user.typeId() == QMetaType::QString)
            m_userPrompt = user.toString();
    }
    parseVases(data.value(QStringLiteral("vas")));
    parseSparses(data.value(QStringLiteral("fro")));
    // Gets the raw value rather than the map, so that a subclass can tell a "data" that is no
    // object from an empty one.
    parseExtend(dataValue);
    return MVTResult::Success;
}

void VelmoraSettingGetter::parseExtend(const QVariant& data)
{
    (void)data;
}

QStringList VelmoraSettingGetter::parseStringArray(const QVariant& array)
{
    QStringList result;
    for (const QVariant& element : nonEmptyList(array)) {
        // Nulls and nested values are skipped without a placeholder: "a", null, "b" gives two
        // texts, so positions may differ from the reply's.
        if (DictionaryExt::isNull(element) || element.typeId() == QMetaType::QVariantList
            || element.typeId() == QMetaType::QVariantMap)
            continue;
        result.append(StringExt::unescape(DictionaryExt::valueText(element)));
    }
    return result;
}

void VelmoraSettingGetter::parseVases(const QVariant& array)
{
    const QVariantList elements = nonEmptyList(array);
    // A missing or empty list leaves the services already held in place.
    if (elements.isEmpty())
        return;
    // Services are matched by ID; the value and the text are the customer's part and outlive the
    // reload, while the rest comes from the new reply.
    m_vases = keepingChoices(
        m_vases, elements, [](const VelmoraVas& vas) { return vas.ID(); },
        [](const VelmoraVas& kept, VelmoraVas& fresh) {
            fresh.setValue(kept.value());
            fresh.setText(kept.text());
        });
}

void VelmoraSettingGetter::parseSparses(const QVariant& array)
{
    const QVariantList elements = nonEmptyList(array);
    if (elements.isEmpty())
        return;
    // The same merge for the spares, matched by key, with the selection and its text as the
    // customer's part.
    m_spares = keepingChoices(
        m_spares, elements, [](const VelmoraSpare& spare) { return spare.key(); },
        [](const VelmoraSpare& kept, VelmoraSpare& fresh) {
            fresh.setSelected(kept.selected());
            fresh.setText(kept.text());
        });
}

QString VelmoraSettingGetter::textForHouseholdWithCityName(const QString& cityName) const
{
    if (m_textForHousehold.isNull())
        return QString();
    // Works on a copy, so the placeholder stays for the next city: "北京" gives "户籍所在地是否为北京？".
    QString text = m_textForHousehold;
    return text.replace(QStringLiteral("%@"), cityName);
}

std::shared_ptr<VelmoraSpare> VelmoraSettingGetter::firstSelectedSpare() const
{
    // List order decides when several are selected. textForSpare and keyForSpare both go through
    // here, so the two belong to the same spare.
    for (const auto& spare : m_spares) {
        if (spare->selected())
            return spare;
    }
    return nullptr;
}

QString VelmoraSettingGetter::textForSpare() const
{
    const auto spare = firstSelectedSpare();
    return spare ? spare->text() : QString();
}

QString VelmoraSettingGetter::keyForSpare() const
{
    const auto spare = firstSelectedSpare();
    return spare ? spare->key() : QString();
}
