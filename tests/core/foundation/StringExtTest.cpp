/*
 * Checks how texts are escaped, matched, hashed, encoded and read as numbers, bools and dates, and
 * how numbers are written back as text. The number readers are lenient: they take the longest
 * usable start of a text and fall back to zero. The pattern and date checks are strict and must
 * match the whole text. Where there is no result, a null string or an invalid date is returned,
 * and the tests keep that apart from an empty text.
 */
#include "core/foundation/StringExt.h"

#include "core/foundation/ValueText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

TEST(StringExtTest, EscapeDropsCarriageReturnsAndWritesLineFeedsAsLek)
{
    // The carriage return of a Windows line end is dropped, so the pair gives one mark and not
    // two.
    EXPECT_EQ(StringExt::escape("a\r\nb"), "a[LEK]b");
    // A carriage return on its own vanishes without leaving a break, so "a" and "b" close up.
    EXPECT_EQ(StringExt::escape("a\rb\n\nc"), "ab[LEK][LEK]c");
    EXPECT_EQ(StringExt::escape(""), "");
    EXPECT_TRUE(StringExt::escape(QString()).isNull());
}

TEST(StringExtTest, UnescapeWritesLekBackAsLineFeeds)
{
    EXPECT_EQ(StringExt::unescape("a[LEK]b"), "a\nb");
    EXPECT_EQ(StringExt::unescape("[LEK][LEK]"), "\n\n");
    // The mark is matched with its case, so a lower-case one stays ordinary text.
    EXPECT_EQ(StringExt::unescape("[lek]"), "[lek]");
    EXPECT_TRUE(StringExt::unescape(QString()).isNull());
    // The round trip holds for line feeds only: a carriage return is lost in escaping and cannot
    // come back.
    EXPECT_EQ(StringExt::unescape(StringExt::escape("x\ny")), "x\ny");
}

TEST(StringExtTest, LogicEmptyIsEmptyZeroOrNullInAnyCase)
{
    EXPECT_TRUE(StringExt::isLogicEmpty(""));
    EXPECT_TRUE(StringExt::isLogicEmpty(QString()));
    EXPECT_TRUE(StringExt::isLogicEmpty("0"));
    EXPECT_TRUE(StringExt::isLogicEmpty("null"));
    EXPECT_TRUE(StringExt::isLogicEmpty("NULL"));
    EXPECT_TRUE(StringExt::isLogicEmpty("Null"));
    // The text is compared as a whole and not read as a number or trimmed, so "00" and a single
    // blank are not empty.
    EXPECT_FALSE(StringExt::isLogicEmpty("00"));
    EXPECT_FALSE(StringExt::isLogicEmpty(" "));
    EXPECT_FALSE(StringExt::isLogicEmpty("nil"));
}

TEST(StringExtTest, PhonePatternIsAnchoredDigitsLongerThanTen)
{
    // What counts is the number of digits, not of characters: "010-12345678" passes with 11 digits
    // although it has a hyphen.
    EXPECT_FALSE(StringExt::isPhonePattern("1381234567")); // 10 digits
    EXPECT_TRUE(StringExt::isPhonePattern("13812345678")); // 11 digits
    EXPECT_TRUE(StringExt::isPhonePattern("  13812345678 "));
    EXPECT_TRUE(StringExt::isPhonePattern("+8613812345678"));
    EXPECT_TRUE(StringExt::isPhonePattern("010-12345678"));
    EXPECT_TRUE(StringExt::isPhonePattern("+86 138 1234 5678"));
    // A search for "\b\d+\b" anywhere in the text let these through.
    EXPECT_FALSE(StringExt::isPhonePattern("abc 12345678"));
    EXPECT_FALSE(StringExt::isPhonePattern("call 13812345678"));
    EXPECT_FALSE(StringExt::isPhonePattern("13812345678x"));
    // A hyphen may only stand singly between digits; a double, leading or trailing one fails, and
    // a plus is allowed only in front.
    EXPECT_FALSE(StringExt::isPhonePattern("138--12345678"));
    EXPECT_FALSE(StringExt::isPhonePattern("-13812345678"));
    EXPECT_FALSE(StringExt::isPhonePattern("13812345678-"));
    EXPECT_FALSE(StringExt::isPhonePattern("1381234567+8"));
    EXPECT_FALSE(StringExt::isPhonePattern(QString::fromUtf8("１３８１２３４５６７８"))); // full-width digits
    EXPECT_FALSE(StringExt::isPhonePattern(""));
    EXPECT_FALSE(StringExt::isPhonePattern(QString()));
    // A long failing text does not make the matcher backtrack for ever.
    EXPECT_FALSE(StringExt::isPhonePattern(QString(5000, QLatin1Char('1')) + QLatin1Char('x')));
}

TEST(StringExtTest, EmailPatternIsTheGivenExpressionAnchored)
{
    // The last part of the domain takes two to six letters, so "cn" passes while "c" with one and
    // "abcdefg" with seven fail.
    EXPECT_TRUE(StringExt::isEmailPattern("a@b.cn"));
    EXPECT_TRUE(StringExt::isEmailPattern("first.last+tag%x@mail.example.com"));
    EXPECT_TRUE(StringExt::isEmailPattern("a_b-c@sub-domain.co.uk"));
    // A search for the expression anywhere in the text let these through.
    EXPECT_FALSE(StringExt::isEmailPattern("x a@b.cn y"));
    EXPECT_FALSE(StringExt::isEmailPattern("mail me at a@b.cn"));
    // Blanks around the address are not trimmed, unlike in the phone check.
    EXPECT_FALSE(StringExt::isEmailPattern(" a@b.cn"));
    EXPECT_FALSE(StringExt::isEmailPattern("a@b.c"));
    EXPECT_FALSE(StringExt::isEmailPattern("a@b.abcdefg"));
    EXPECT_FALSE(StringExt::isEmailPattern("a@bcn"));
    EXPECT_FALSE(StringExt::isEmailPattern("@b.cn"));
    // A digit in the last part fails because the match must run to the end; a search would stop
    // after "CN" and accept it.
    EXPECT_FALSE(StringExt::isEmailPattern("a@b.CN1"));
    EXPECT_TRUE(StringExt::isEmailPattern("A@B.CN")); // letters of either case are listed
    EXPECT_FALSE(StringExt::isEmailPattern(""));
    EXPECT_FALSE(StringExt::isEmailPattern(QString::fromUtf8("张@b.cn")));
}

TEST(StringExtTest, Md5IsLowerCaseHexOfUtf8AndAbsentForEmpty)
{
    // MD5 is defined for empty input too, but here an empty text gives no hash at all, so callers
    // must be ready for a null string.
    EXPECT_TRUE(StringExt::stringFromMD5("").isNull());
    EXPECT_TRUE(StringExt::stringFromMD5(QString()).isNull());
    EXPECT_EQ(StringExt::stringFromMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The 16 bytes of the hash always give 32 hex digits, however many bytes the input has.
    EXPECT_EQ(StringExt::stringFromMD5(QString::fromUtf8("中")).size(), 32);
}

TEST(StringExtTest, EncodeStringKeepsOnlyUnreservedCharacters)
{
    // Letters, digits and these four marks pass unchanged; everything else is escaped, including
    // characters that have a role in a URL, such as "/" and "?".
    EXPECT_EQ(StringExt::encodeString("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(StringExt::encodeString(" \"!@#$%&*=+()[]{}<>;:',/?"),
        "%20%22%21%40%23%24%25%26%2A%3D%2B%28%29%5B%5D%7B%7D%3C%3E%3B%3A%27%2C%2F%3F");
    EXPECT_EQ(StringExt::encodeString(QString::fromUtf8("中")), "%E4%B8%AD");
}

TEST(StringExtTest, IntegerReadingFollowsThePlatform)
{
    // Leading blanks are skipped, one sign is taken, and reading ends at the first character that
    // is not a digit.
    EXPECT_EQ(StringExt::intValue(" 12abc"), 12);
    EXPECT_EQ(StringExt::intValue("\t\n -7x"), -7);
    EXPECT_EQ(StringExt::intValue("+42"), 42);
    EXPECT_EQ(StringExt::intValue("abc"), 0);
    EXPECT_EQ(StringExt::intValue(""), 0);
    // The sign must touch the digits; with a blank between them no number is found.
    EXPECT_EQ(StringExt::intValue("- 5"), 0);
    EXPECT_EQ(StringExt::intValue("3.9"), 3);
    // A value out of range is held at the nearest limit and does not wrap around.
    EXPECT_EQ(StringExt::intValue("99999999999"), std::numeric_limits<qint32>::max());
    EXPECT_EQ(StringExt::intValue("-99999999999"), std::numeric_limits<qint32>::min());
    EXPECT_EQ(StringExt::integerValue("2147483647"), 2147483647);
    EXPECT_EQ(StringExt::longLongValue("99999999999"), 99999999999LL);
    // The lowest value has no positive counterpart in 64 bits, so reading the digits first and
    // negating afterwards would overflow here.
    EXPECT_EQ(StringExt::longLongValue("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(StringExt::longLongValue("99999999999999999999"), std::numeric_limits<qint64>::max());
}

TEST(StringExtTest, RealReadingFollowsThePlatform)
{
    // The real reader also stops at the first character that does not fit, so a unit after the
    // number does no harm.
    EXPECT_DOUBLE_EQ(StringExt::doubleValue(" 2.5km"), 2.5);
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("1e3x"), 1000.0);
    // An exponent mark without digits is left out, and the number before it still counts.
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("1e"), 1.0);
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("7."), 7.0);
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("."), 0.0);
    // The C function strtod would accept "inf" and read "0x10" as 16. Here only decimal notation
    // counts, so the first gives 0 and the second stops after its leading 0.
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("inf"), 0.0);
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("0x10"), 0.0);
    // The second dot ends the number.
    EXPECT_DOUBLE_EQ(StringExt::doubleValue("6.1.3"), 6.1);
    EXPECT_FLOAT_EQ(StringExt::floatValue("0.1"), 0.1f);
}

TEST(StringExtTest, BoolReadingFollowsThePlatform)
{
    // After blanks, one sign and any zeros, the next character decides: Y, T or a digit from 1 to
    // 9 gives true, in either case for the letters.
    EXPECT_TRUE(StringExt::boolValue("  +0y"));
    EXPECT_TRUE(StringExt::boolValue("YES"));
    EXPECT_TRUE(StringExt::boolValue("true"));
    EXPECT_TRUE(StringExt::boolValue("T"));
    EXPECT_TRUE(StringExt::boolValue("-1"));
    EXPECT_TRUE(StringExt::boolValue("0009"));
    EXPECT_FALSE(StringExt::boolValue("0"));
    EXPECT_FALSE(StringExt::boolValue("000"));
    // Reading stops at the dot, so 0.5 is false here, although as a stored number any value other
    // than zero is true.
    EXPECT_FALSE(StringExt::boolValue("0.5"));
    EXPECT_FALSE(StringExt::boolValue("no"));
    // Only one sign is skipped; the second one ends the reading.
    EXPECT_FALSE(StringExt::boolValue("+-1"));
    EXPECT_FALSE(StringExt::boolValue(""));
}

TEST(StringExtTest, DateWithFormatReadsTheWholeTextAsALocalClockReading)
{
    const QDateTime date = StringExt::dateWithFormat("2013-05-09 10:30", "yyyy-MM-dd HH:mm");
    ASSERT_TRUE(date.isValid());
    // Converted to local time before comparing, so the check holds in whatever time zone the test
    // runs.
    const QDateTime local = date.toLocalTime();
    EXPECT_EQ(local.date(), QDate(2013, 5, 9));
    EXPECT_EQ(local.time(), QTime(10, 30));
    // A format without a time gives midnight, local time.
    EXPECT_EQ(StringExt::dateWithFormat("2013-05-09", "yyyy-MM-dd").toLocalTime().time(), QTime(0, 0));
    EXPECT_FALSE(StringExt::dateWithFormat("2013-05-09x", "yyyy-MM-dd").isValid());
    // A day that does not exist is refused and not carried over into March.
    EXPECT_FALSE(StringExt::dateWithFormat("2013-02-30", "yyyy-MM-dd").isValid());
    EXPECT_FALSE(StringExt::dateWithFormat("tomorrow", "yyyy-MM-dd").isValid());
    EXPECT_FALSE(StringExt::dateWithFormat("", "yyyy-MM-dd").isValid());
    EXPECT_FALSE(StringExt::dateWithFormat(QString(), "yyyy-MM-dd").isValid());
    // A text that names its zone gives that instant.
    const QDateTime zoned = StringExt::dateWithFormat("2013-05-09 10:30 +0800", "yyyy-MM-dd HH:mm Z");
    ASSERT_TRUE(zoned.isValid());
    // 10:30 at +0800 is 02:30 UTC. Comparing in UTC keeps the machine's own zone out of the
    // result.
    EXPECT_EQ(zoned.toUTC(), QDateTime(QDate(2013, 5, 9), QTime(2, 30), Qt::UTC));
}

TEST(StringExtTest, WeekNameIsTheAbbreviatedWeekdayOfTheDefaultLanguage)
{
    // A default-constructed QLocale is a copy of the current default. The default applies to the
    // whole process, so it is restored at the end; the checks in between are EXPECT and not
    // ASSERT, so a failure does not skip that step.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(StringExt::obtainWeekName("2013-05-09"), QString::fromUtf8("周四"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(StringExt::obtainWeekName("2013-05-12"), "Sun");
    // Only dates with hyphens are read, so slashes give a null string.
    EXPECT_TRUE(StringExt::obtainWeekName("2013/05/12").isNull());
    EXPECT_TRUE(StringExt::obtainWeekName(QString()).isNull());
    QLocale::setDefault(saved);
}

TEST(ValueTextTest, IntegersAreDecimal)
{
    // The char types must print as numbers, not as characters, and most cases sit at a limit of
    // their type.
    EXPECT_EQ(ValueText::stringFromChar(-128), "-128");
    EXPECT_EQ(ValueText::stringFromUnsignedChar(255), "255");
    EXPECT_EQ(ValueText::stringFromShort(-32768), "-32768");
    EXPECT_EQ(ValueText::stringFromUnsignedShort(65535), "65535");
    // Written as a subtraction because 2147483648 does not fit an int, so the minus would apply to
    // a wider type.
    EXPECT_EQ(ValueText::stringFromInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(ValueText::stringFromUnsignedInt(4294967295u), "4294967295");
    EXPECT_EQ(ValueText::stringFromLong(-5), "-5");
    EXPECT_EQ(ValueText::stringFromUnsignedLong(5), "5");
    EXPECT_EQ(ValueText::stringFromLongLong(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(ValueText::stringFromUnsignedLongLong(std::numeric_limits<quint64>::max()), "18446744073709551615");
    EXPECT_EQ(ValueText::stringFromInteger(0), "0");
    EXPECT_EQ(ValueText::stringFromUnsignedInteger(7), "7");
    EXPECT_EQ(ValueText::stringFromBOOL(true), "1");
    EXPECT_EQ(ValueText::stringFromBOOL(false), "0");
}

// The shortest digits that identify the value are used, not a fixed number of decimals, and very
// large or small values switch to an exponent.
TEST(ValueTextTest, RealsTakeTheShortestTextThatReadsBack)
{
    EXPECT_EQ(ValueText::stringFromDouble(0.1), "0.1");
    EXPECT_EQ(ValueText::stringFromDouble(3.0), "3");
    EXPECT_EQ(ValueText::stringFromDouble(-2.5), "-2.5");
    EXPECT_EQ(ValueText::stringFromDouble(100000.0), "100000");
    EXPECT_EQ(ValueText::stringFromDouble(0.0001), "0.0001");
    // The exponent starts below 0.0001 and has at least two digits.
    EXPECT_EQ(ValueText::stringFromDouble(0.00001), "1e-05");
    EXPECT_EQ(ValueText::stringFromDouble(1e20), "1e+20");
    EXPECT_EQ(ValueText::stringFromDouble(123456789012345.0), "123456789012345");
    // The upper switch to an exponent lies here: fifteen digits before the point are still written
    // out, 1e15 is not.
    EXPECT_EQ(ValueText::stringFromDouble(1e15), "1e+15");
    // The sum is not the double nearest to 0.3, so it needs all 17 digits to be told apart from
    // it.
    EXPECT_EQ(ValueText::stringFromDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ValueText::stringFromDouble(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(ValueText::stringFromDouble(121.473701), "121.473701");
    EXPECT_EQ(ValueText::stringFromDouble(0.0), "0");
    // The sign of zero is kept, as it is needed to read the same value back.
    EXPECT_EQ(ValueText::stringFromDouble(-0.0), "-0");
    EXPECT_EQ(ValueText::stringFromDouble(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(ValueText::stringFromDouble(std::numeric_limits<double>::quiet_NaN()), "nan");
    // The digits are chosen for float precision; as a double the same value would need many more.
    EXPECT_EQ(ValueText::stringFromFloat(0.1f), "0.1");
    EXPECT_EQ(ValueText::stringFromFloat(31.2304f), "31.2304");
    EXPECT_EQ(ValueText::stringFromFloat(1.5e-7f), "1.5e-07");
    // Compared exactly and not within a tolerance, since reading back must give the very same
    // double.
    for (const double value : {0.1, 1.0 / 3, 2.0 / 7, 1e-300, 6.02214076e23, 121.473701})
        EXPECT_EQ(ValueText::stringFromDouble(value).toDouble(), value);
}

TEST(ValueTextTest, NumberValuesGiveTheirStringValue)
{
    EXPECT_EQ(ValueText::stringFromNumber(QVariant(5)), "5");
    // A bool counts as a number and gives 1, as in the setters.
    EXPECT_EQ(ValueText::stringFromNumber(QVariant(true)), "1");
    EXPECT_EQ(ValueText::stringFromNumber(QVariant(2.5)), "2.5");
    // This value would lose its last digits on the way through a double, so it must be written as
    // an unsigned integer.
    EXPECT_EQ(ValueText::stringFromNumber(QVariant(std::numeric_limits<quint64>::max())), "18446744073709551615");
    // A text is not a number even when it holds digits, so the result is a null string.
    EXPECT_TRUE(ValueText::stringFromNumber(QVariant(QStringLiteral("5"))).isNull());
    EXPECT_FALSE(ValueText::isNumber(QVariant()));
}
