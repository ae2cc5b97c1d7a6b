/*
 * Encodes, checks and reads strings. The pattern checks go through icuMatches(), which opens and
 * closes its ICU expression within the call. dateWithFormat() parses strictly with ICU, and
 * obtainWeekName() builds on it. The number readers take the number at the start of the text
 * through leadingInteger() or leadingDecimal(), ignore what follows and give 0 when there is none.
 * The one thing kept between calls is the C locale.
 */
#include "core/foundation/StringExt.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QUrl>

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/uregex.h>

#include <clocale>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace
{

// The pointer is valid only while the string lives unchanged. uregex_setText() keeps it without
// copying, so the text has to last until the expression is closed.
const UChar* icuText(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

// Whether the whole text, or only some part of it, matches the ICU regular expression.
bool icuMatches(const QString& pattern, const QString& text, bool whole)
{
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* expression
        = uregex_open(icuText(pattern), static_cast<int32_t>(pattern.size()), 0, nullptr, &status);
    // A pattern ICU cannot compile counts as no match.
    if (U_FAILURE(status))
        return false;
    uregex_setText(expression, icuText(text), static_cast<int32_t>(text.size()), &status);
    const bool matched
        = U_SUCCESS(status) && (whole ? uregex_matches(expression, 0, &status) : uregex_find(expression, 0, &status));
    uregex_close(expression);
    // Matching can fail as well, for instance at ICU's stack limit; that also counts as no match.
    return matched && U_SUCCESS(status);
}

bool icuMatchesWhole(const QString& pattern, const QString& text)
{
    return icuMatches(pattern, text, true);
}

// The ICU name of the default locale ("zh_CN"); the POSIX locale for Qt's "C".
QByteArray icuLocaleName()
{
    const QString name = QLocale().name();
    if (name == QLatin1String("C"))
        return QByteArrayLiteral("en_US_POSIX");
    return name.toLatin1();
}

// Ends in a zero, so it is passed to ICU with the length -1.
const UChar kUtc[] = u"UTC";

qsizetype skipSpaces(const QString& text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The leading integer, saturated at [minimum, maximum].
qint64 leadingInteger(const QString& text, qint64 minimum, qint64 maximum)
{
    qsizetype at = skipSpaces(text, 0);
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        negative = text.at(at) == QLatin1Char('-');
        ++at;
    }
    qint64 value = 0;
    for (; at < text.size() && isAsciiDigit(text.at(at)); ++at) {
        const int digit = text.at(at).unicode() - '0';
        if (!negative) {
            // Tested before multiplying, so the value cannot overflow. For a maximum of 2147483647
            // and the digit 8 the bound is 214748363; with 214748364 already read, the maximum is
            // returned.
            if (value > (maximum - digit) / 10)
                return maximum;
            value = value * 10 + digit;
        } else {
            // Negative numbers are built downwards, as the minimum has no positive counterpart.
            // For -2147483648 the bound at the last digit is -214748364, which the value equals
            // but does not pass, so the minimum is read exactly.
            if (value < (minimum + digit) / 10)
                return minimum;
            value = value * 10 - digit;
        }
    }
    return value;
}

// The leading decimal number ("-12.5e3") as ASCII without a leading "+"; empty when none.
QByteArray leadingDecimal(const QString& text)
{
    qsizetype at = skipSpaces(text, 0);
    QByteArray number;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        if (text.at(at) == QLatin1Char('-'))
            number += '-';
        ++at;
    }
    int digits = 0;
    for (; at < text.size() && isAsciiDigit(text.at(at)); ++at, ++digits)
        number += char(text.at(at).unicode());
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        number += '.';
        for (++at; at < text.size() && isAsciiDigit(text.at(at)); ++at, ++digits)
            number += char(text.at(at).unicode());
    }
    // Digits on either side of the point count: ".5" and "5." are numbers, a lone sign or point is
    // not.
    if (digits == 0)
        return QByteArray();
    if (at < text.size() && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        qsizetype next = at + 1;
        QByteArray exponent = "e";
        if (next < text.size() && (text.at(next) == QLatin1Char('+') || text.at(next) == QLatin1Char('-')))
            exponent += char(text.at(next++).unicode());
        // The exponent is added only when a digit follows: "3e" and "3e+" both give "3".
        if (next < text.size() && isAsciiDigit(text.at(next))) {
            for (; next < text.size() && isAsciiDigit(text.at(next)); ++next)
                exponent += char(text.at(next).unicode());
            number += exponent;
        }
    }
    return number;
}

// Fixes the point as the decimal sign. Under a process locale with a decimal comma, plain strtod
// would read "12.5" as 12.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

QString StringExt::encodeString(const QString& text)
{
    // Works on the UTF-8 bytes and leaves letters, digits and "-._~" alone: a blank becomes "%20",
    // a slash "%2F".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString StringExt::stringFromMD5(const QString& text)
{
    // Empty text gives a null string, not the digest of zero bytes.
    if (text.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString StringExt::escape(const QString& text)
{
    if (text.isNull())
        return QString();
    QString result = text;
    // Carriage returns go first, so "\r\n" becomes a single marker; unescape() brings back "\n"
    // alone.
    result.remove(QLatin1Char('\r'));
    result.replace(QLatin1Char('\n'), QStringLiteral("[LEK]"));
    return result;
}

QString StringExt::unescape(const QString& text)
{
    if (text.isNull())
        return QString();
    QString result = text;
    result.replace(QStringLiteral("[LEK]"), QStringLiteral("\n"));
    return result;
}

bool StringExt::isLogicEmpty(const QString& text)
{
    // The whole text is compared: "0" and "NULL" are empty, "00" and a blank are not.
    return text.isEmpty() || text == QLatin1String("0")
        || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

bool StringExt::isPhonePattern(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The length counts the plus sign and separators too; a bare number needs at least 11 digits.
    return trimmed.size() > 10 && icuMatchesWhole(QStringLiteral("^\\+?[0-9](?:[- ]?[0-9])*$"), trimmed);
}

bool StringExt::isEmailPattern(const QString& text)
{
    // Not trimmed, unlike the telephone check: a blank at either end fails.
    return icuMatchesWhole(
        QStringLiteral("^(?:\\b([a-zA-Z0-9%_.+\\-]+)@([a-zA-Z0-9.\\-]+?\\.[a-zA-Z]{2,6})\\b)$"), text);
}

bool StringExt::containsMatch(const QString& text, const QString& pattern)
{
    return icuMatches(pattern, text, false);
}

QDateTime StringExt::dateWithFormat(const QString& text, const QString& pattern)
{
    if (text.isNull() || pattern.isEmpty())
        return QDateTime();
    const QByteArray locale = icuLocaleName();
    UErrorCode status = U_ZERO_ERROR;
    // Parsed in UTC so that the calendar fields come back as written; they are then
    // read as a clock reading of the device's zone (unless the text names a zone).
    UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), kUtc, -1, icuText(pattern),
        static_cast<int32_t>(pattern.size()), &status);
    // ICU functions do nothing once the status holds a failure, so a failed udat_open() needs no
    // test of its own before this call.
    UCalendar* calendar = ucal_open(kUtc, -1, locale.constData(), UCAL_GREGORIAN, &status);
    QDateTime result;
    if (U_SUCCESS(status)) {
        // With leniency off in both, 30 February is refused instead of rolling over into March.
        udat_setLenient(format, false);
        ucal_setAttribute(calendar, UCAL_LENIENT, 0);
        // A new calendar holds the current moment. Once cleared, fields the pattern lacks take
        // fixed defaults instead of today's values.
        ucal_clear(calendar);
        int32_t position = 0;
        udat_parseCalendar(format, calendar, icuText(text), static_cast<int32_t>(text.size()), &position, &status);
        const bool namedZone = ucal_isSet(calendar, UCAL_ZONE_OFFSET);
        const UDate millis = ucal_getMillis(calendar, &status);
        // The parse has to reach the end of the text, so trailing characters make the date
        // invalid.
        if (U_SUCCESS(status) && position == text.size()) {
            const qint64 msecs = static_cast<qint64>(millis);
            if (namedZone) {
                result = QDateTime::fromMSecsSinceEpoch(msecs).toLocalTime();
            } else {
                const QDateTime fields = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
                result = QDateTime(fields.date(), fields.time(), Qt::LocalTime);
            }
        }
    }
    // Reached on failure too, when either handle may be null.
    if (calendar)
        ucal_close(calendar);
    if (format)
        udat_close(format);
    return result;
}

QString StringExt::obtainWeekName(const QString& text)
{
    const QDateTime date = dateWithFormat(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    const QByteArray locale = icuLocaleName();
    const QString pattern = QStringLiteral("EE");
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), kUtc, -1, icuText(pattern),
        static_cast<int32_t>(pattern.size()), &status);
    QString result;
    if (U_SUCCESS(status)) {
        // Noon in UTC, formatted in UTC, keeps the weekday of the written date. Local midnight at
        // UTC+8 would be 16:00 UTC on the day before.
        const UDate millis = static_cast<UDate>(QDateTime(date.date(), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
        UChar buffer[64];
        const int32_t length = udat_format(format, millis, buffer, 64, nullptr, &status);
        // A name of exactly 64 units leaves no room for a terminator, so the length is passed on
        // explicitly.
        if (U_SUCCESS(status) && length <= 64)
            result = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
    }
    if (format)
        udat_close(format);
    return result;
}

qint32 StringExt::intValue(const QString& text)
{
    // The cast loses nothing, as the limits are those of 32 bits: "99999999999" gives 2147483647.
    return static_cast<qint32>(
        leadingInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint32 StringExt::integerValue(const QString& text)
{
    return intValue(text);
}

qint64 StringExt::longLongValue(const QString& text)
{
    return leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

float StringExt::floatValue(const QString& text)
{
    const QByteArray number = leadingDecimal(text);
    return number.isEmpty() ? 0.0f : strtof_l(number.constData(), nullptr, cLocale());
}

double StringExt::doubleValue(const QString& text)
{
    const QByteArray number = leadingDecimal(text);
    // No clamping to the largest finite value here, unlike the integer readers: "1e999" gives
    // infinity.
    return number.isEmpty() ? 0.0 : strtod_l(number.constData(), nullptr, cLocale());
}

bool StringExt::boolValue(const QString& text)
{
    qsizetype at = skipSpaces(text, 0);
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    // After the zeros a single character decides: "007" and "-1" are true, "000" and "0.5" are
    // false.
    while (at < text.size() && text.at(at) == QLatin1Char('0'))
        ++at;
    if (at >= text.size())
        return false;
    const QChar c = text.at(at);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}
