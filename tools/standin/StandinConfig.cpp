/*
 * Reads switch settings from a control query, reports them as JSON, and supplies the dates, clock
 * readings and keys that hang on them. A query passes through two stages in apply: the values that
 * can be wrong are parsed into optionals first, and the members are written only once those have
 * passed. An optional left empty means the key was not in the query, so its member keeps its
 * value. The path lists share one helper, under which values add up and an empty one clears. The
 * signing keys stand apart: they survive a reset and are left out of the JSON.
 */
#include "StandinConfig.h"

#include "platform/system/BeijingTime.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{

// QSet iterates in no fixed order, so the paths are sorted to give the same JSON for the same
// switches.
QJsonArray sortedArray(const QSet<QString>& paths)
{
    QStringList list(paths.begin(), paths.end());
    std::sort(list.begin(), list.end());
    return QJsonArray::fromStringList(list);
}

// Values take effect in query order: "fail=&fail=/a" leaves only /a, while "fail=/a&fail=" leaves
// nothing. Without the key the set stays as it is, and a path already in it changes nothing.
void applyPaths(const QUrlQuery& query, const QString& key, QSet<QString>& paths)
{
    for (const QString& path : query.allQueryItemValues(key, QUrl::FullyDecoded)) {
        if (path.isEmpty())
            paths.clear();
        else
            paths.insert(path);
    }
}

} // namespace

// The match is exact and case-sensitive; no value at all, unlike None, lets apply tell a wrong
// word from "none".
std::optional<StandinConfig::Update> StandinConfig::parseUpdate(const QString& text)
{
    if (text == QLatin1String("none"))
        return Update::None;
    if (text == QLatin1String("optional"))
        return Update::Optional;
    if (text == QLatin1String("forced"))
        return Update::Forced;
    return std::nullopt;
}

// The inverse of parseUpdate: the names given here must stay the words it accepts, since toJson
// reports them.
QString StandinConfig::updateName(Update update)
{
    switch (update) {
    case Update::Optional:
        return QStringLiteral("optional");
    case Update::Forced:
        return QStringLiteral("forced");
    case Update::None:
        break;
    }
    return QStringLiteral("none");
}

QString StandinConfig::apply(const QUrlQuery& query)
{
    // Check everything first, so a bad request leaves the switches as they were.
    std::optional<Update> update;
    if (query.hasQueryItem(QStringLiteral("update"))) {
        update = parseUpdate(query.queryItemValue(QStringLiteral("update")));
        if (!update)
            return QStringLiteral("update must be none, optional or forced");
    }
    // The settings that take a whole number: the key, the member that keeps it and its unit.
    static const struct {
        // Each entry ties a query key to the member it sets, so a new whole-number setting needs
        // one more line here and is then checked and stored by the two loops.
        const char* key;
        int StandinConfig::*member;
        const char* unit;
    } kNumbers[] = {
        {"delayMs", &StandinConfig::m_delayMs, "milliseconds"},
        {"searchDelayMs", &StandinConfig::m_searchDelayMs, "milliseconds"},
        {"sessionLifetimeMs", &StandinConfig::m_sessionLifetimeMs, "milliseconds"},
        {"codeIntervalMs", &StandinConfig::m_codeIntervalMs, "milliseconds"},
        {"feedbackReplyMs", &StandinConfig::m_feedbackReplyMs, "milliseconds"},
        {"priceRise", &StandinConfig::m_priceRise, "yuan"},
        {"stallMs", &StandinConfig::m_stallMs, "milliseconds"},
        {"payNotifyMs", &StandinConfig::m_payNotifyMs, "milliseconds"},
        {"firmCodeLength", &StandinConfig::m_firmCodeLength, "characters"},
    };
    // Slot i belongs to entry i of kNumbers and stays empty when the query lacks that key.
    std::optional<int> numbers[std::size(kNumbers)];
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
        const QString key = QLatin1String(kNumbers[i].key);
        if (!query.hasQueryItem(key))
            continue;
        bool ok = false;
        // toInt reports failure for an empty text, for letters and for a number beyond int, such
        // as 3000000000. The slot holds 0 then, so ok has to be tested as well as the sign.
        numbers[i] = query.queryItemValue(key).toInt(&ok);
        if (!ok || *numbers[i] < 0)
            return key + QStringLiteral(" must be a whole number of ") + QLatin1String(kNumbers[i].unit);
    }
    std::optional<bool> zeroTotal;
    if (query.hasQueryItem(QStringLiteral("zeroTotalQuote"))) {
        const QString text = query.queryItemValue(QStringLiteral("zeroTotalQuote"));
        if (text != QLatin1String("0") && text != QLatin1String("1"))
            return QStringLiteral("zeroTotalQuote must be 1 or 0");
        zeroTotal = text == QLatin1String("1");
    }
    // Two kinds of absence are kept apart: an empty optional means "today" was not sent, while one
    // holding an invalid date means it was sent empty, which unpins the date.
    std::optional<QDate> today;
    if (query.hasQueryItem(QStringLiteral("today"))) {
        const QString text = query.queryItemValue(QStringLiteral("today"));
        today = text.isEmpty() ? QDate() : parseToday(text);
        if (!text.isEmpty() && !today->isValid())
            return QStringLiteral("today must be a date yyyy-MM-dd");
    }
    // The reset comes after the checks and before the assignments, so "reset=1&delayMs=50" gives
    // the defaults with a delay of 50. It also unpins the session clock, which is a member like
    // the switches.
    if (query.queryItemValue(QStringLiteral("reset")) == QLatin1String("1")) {
        // The keys are settings, not switches: what was signed before a reset still checks.
        const QByteArray merchantKey = m_merchantKey;
        const QByteArray providerKey = m_providerKey;
        *this = StandinConfig();
        // The fresh object drew random keys of its own; the saved ones replace them.
        m_merchantKey = merchantKey;
        m_providerKey = providerKey;
    }
    if (today)
        m_today = *today;
    if (update)
        m_update = *update;
    if (zeroTotal)
        m_zeroTotalQuote = *zeroTotal;
    // Writes through the member pointers, past the setters that clamp at 0; the first loop has
    // already turned negative numbers away.
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
        if (numbers[i])
            this->*kNumbers[i].member = *numbers[i];
    }
    // From here on nothing can be refused: path lists and texts are taken as they come.
    applyPaths(query, QStringLiteral("dropAfter"), m_dropAfterPaths);
    applyPaths(query, QStringLiteral("garbleAfter"), m_garbleAfterPaths);
    applyPaths(query, QStringLiteral("stallAfter"), m_stallAfterPaths);
    applyPaths(query, QStringLiteral("cutAfter"), m_cutAfterPaths);
    applyPaths(query, QStringLiteral("nullDataAfter"), m_nullDataAfterPaths);
    applyPaths(query, QStringLiteral("padAfter"), m_padAfterPaths);
    // Presence is tested, not content, because an empty value is a request of its own: it brings
    // the real amounts back.
    if (query.hasQueryItem(QStringLiteral("spoiledAmount")))
        m_spoiledAmount = query.queryItemValue(QStringLiteral("spoiledAmount"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("spoiledStatus")))
        m_spoiledStatus = query.queryItemValue(QStringLiteral("spoiledStatus"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("spoiledDays")))
        m_spoiledDays = query.queryItemValue(QStringLiteral("spoiledDays"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("driverKind"))) {
        const QString kind = query.queryItemValue(QStringLiteral("driverKind"), QUrl::FullyDecoded);
        // Null stands for the drivers' own kind, so an empty value is stored as a null text.
        m_driverKind = kind.isEmpty() ? QString() : kind;
    }
    applyPaths(query, QStringLiteral("fail"), m_failPaths);
    applyPaths(query, QStringLiteral("refuse"), m_refusePaths);
    applyPaths(query, QStringLiteral("spoilPrice"), m_spoilPricePaths);
    // Goes through the setter, which turns an empty value back into "NaN"; spoilDataWith below
    // falls back to "half" the same way.
    if (query.hasQueryItem(QStringLiteral("spoilWith")))
        setSpoilWith(query.queryItemValue(QStringLiteral("spoilWith"), QUrl::FullyDecoded));
    // The setter replaces the whole list and skips empty parts: "a,,b" names two keys, and an
    // empty value names none.
    if (query.hasQueryItem(QStringLiteral("spoilKeys")))
        setSpoilKeys(query.queryItemValue(QStringLiteral("spoilKeys"), QUrl::FullyDecoded));
    applyPaths(query, QStringLiteral("unreadablePrices"), m_unreadablePricePaths);
    applyPaths(query, QStringLiteral("spoilData"), m_spoilDataPaths);
    if (query.hasQueryItem(QStringLiteral("spoilDataWith")))
        setSpoilDataWith(query.queryItemValue(QStringLiteral("spoilDataWith"), QUrl::FullyDecoded));
    applyPaths(query, QStringLiteral("refuseBlank"), m_refuseBlankPaths);
    applyPaths(query, QStringLiteral("successAsText"), m_successAsTextPaths);
    applyPaths(query, QStringLiteral("redirectTo"), m_redirectPaths);
    if (query.hasQueryItem(QStringLiteral("redirectHost")))
        m_redirectHost = query.queryItemValue(QStringLiteral("redirectHost"), QUrl::FullyDecoded);
    // A null text means success; the error returns above all carry words.
    return QString();
}

QDate StandinConfig::today() const
{
    if (m_today.isValid())
        return m_today;
    // Converts from UTC, so the machine's own time zone has no say: at 17:00 UTC on 1 May it is
    // already 2 May in Beijing.
    return QDateTime::currentDateTimeUtc().toTimeZone(BeijingTime::zone()).date();
}

qint64 StandinConfig::sessionClockMs() const
{
    // The deadline of a timer that expires now is the monotonic clock's reading. It has no tie to
    // the calendar, so only differences between two readings mean anything. A clock pinned at 0
    // still counts as pinned.
    return m_pinnedSessionClockMs ? *m_pinnedSessionClockMs : QDeadlineTimer::current().deadline();
}

QDate StandinConfig::parseToday(const QString& text)
{
    // A day that does not exist, such as 2024-02-30, comes back invalid too.
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// The names are the keys apply reads. "today" is the date in force, so it holds the machine's date
// when none is pinned.
QJsonObject StandinConfig::toJson() const
{
    return {{QStringLiteral("update"), updateName(m_update)}, {QStringLiteral("delayMs"), m_delayMs},
        {QStringLiteral("searchDelayMs"), m_searchDelayMs}, {QStringLiteral("sessionLifetimeMs"), m_sessionLifetimeMs},
        {QStringLiteral("codeIntervalMs"), m_codeIntervalMs}, {QStringLiteral("feedbackReplyMs"), m_feedbackReplyMs},
        {QStringLiteral("priceRise"), m_priceRise}, {QStringLiteral("stallMs"), m_stallMs},
        {QStringLiteral("payNotifyMs"), m_payNotifyMs}, {QStringLiteral("firmCodeLength"), m_firmCodeLength},
        {QStringLiteral("zeroTotalQuote"), m_zeroTotalQuote},
        {QStringLiteral("dropAfter"), sortedArray(m_dropAfterPaths)},
        {QStringLiteral("garbleAfter"), sortedArray(m_garbleAfterPaths)},
        {QStringLiteral("stallAfter"), sortedArray(m_stallAfterPaths)},
        {QStringLiteral("cutAfter"), sortedArray(m_cutAfterPaths)},
        {QStringLiteral("nullDataAfter"), sortedArray(m_nullDataAfterPaths)},
        {QStringLiteral("padAfter"), sortedArray(m_padAfterPaths)}, {QStringLiteral("spoiledAmount"), m_spoiledAmount},
        {QStringLiteral("spoiledStatus"), m_spoiledStatus}, {QStringLiteral("spoiledDays"), m_spoiledDays},
        {QStringLiteral("driverKind"), m_driverKind},
        {QStringLiteral("today"), today().toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("fail"), sortedArray(m_failPaths)}, {QStringLiteral("refuse"), sortedArray(m_refusePaths)},
        {QStringLiteral("spoilPrice"), sortedArray(m_spoilPricePaths)}, {QStringLiteral("spoilWith"), m_spoilWith},
        {QStringLiteral("spoilKeys"), QJsonArray::fromStringList(m_spoilKeys)},
        {QStringLiteral("unreadablePrices"), sortedArray(m_unreadablePricePaths)},
        {QStringLiteral("refuseBlank"), sortedArray(m_refuseBlankPaths)},
        {QStringLiteral("successAsText"), sortedArray(m_successAsTextPaths)},
        {QStringLiteral("spoilData"), sortedArray(m_spoilDataPaths)},
        {QStringLiteral("spoilDataWith"), m_spoilDataWith},

        {QStringLiteral("redirectTo"), sortedArray(m_redirectPaths)}, {QStringLiteral("redirectHost"), m_redirectHost}};
}

QByteArray StandinConfig::randomKey()
{
    QByteArray key(32, Qt::Uninitialized);
    // fillRange counts 32-bit words: 32 bytes make 8 of them. The length must stay a multiple of
    // 4, or the last bytes would be left uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
    return key;
}

void StandinConfig::setMerchantKey(const QByteArray& key)
{
    // An empty key asks for a random one, so the member never ends up empty.
    m_merchantKey = key.isEmpty() ? randomKey() : key;
}

// Follows the same rule as the merchant's key, with a separate draw, so the two random keys are
// independent.
void StandinConfig::setProviderKey(const QByteArray& key)
{
    m_providerKey = key.isEmpty() ? randomKey() : key;
}
