/*
 * Pins how loosely typed values are read from and written to string-keyed variant maps and lists.
 * The read tests mostly parse a JSON literal first, so that the readers meet the variant types Qt
 * makes of a reply, and then ask for one key at a time. The conversions follow the kind of the
 * stored value: texts are read by their leading number, numbers are converted directly, and null,
 * containers or a missing key give zero. The setter test goes the other way and expects decimal
 * texts, which the query string then takes as they are.
 */
#include "core/foundation/DictionaryExt.h"

#include "core/foundation/ArrayExt.h"
#include "core/foundation/MutableDictionaryExt.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Text that is not a JSON object ends up as an empty map, without an error. A typo in a literal
// therefore shows as missing keys in the checks that follow. A JSON null stays in the map as a
// null value under its key, which differs from the key being absent.
QVariantMap parsed(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

} // namespace

TEST(DictionaryExtTest, QueryStringEncodesEveryPair)
{
    EXPECT_EQ(DictionaryExt::queryString({}), "");
    // A blank is written as %20, not as the plus sign of form encoding.
    EXPECT_EQ(DictionaryExt::queryString({{"a", "x y"}}), "?a=x%20y");
    EXPECT_EQ(DictionaryExt::queryString({{"n", 5}}), "?n=5");
    // Encoding works on UTF-8 bytes, so one character of three bytes gives three escapes.
    EXPECT_EQ(DictionaryExt::queryString({{"c", QString::fromUtf8("中")}}), "?c=%E4%B8%AD");
    // QVariantMap iterates in key order, so "a" comes before "b" however the pairs are listed.
    EXPECT_EQ(DictionaryExt::queryString({{"a", 1}, {"b", "2"}}), "?a=1&b=2");
    // A bool is sent as 1, not as "true", and the real keeps its short form 0.1.
    EXPECT_EQ(DictionaryExt::queryString({{"r", 0.1}, {"t", true}}), "?r=0.1&t=1");
    // Keys are encoded like values. A bare "=" or "&" would otherwise split the pair in the wrong
    // place.
    EXPECT_EQ(DictionaryExt::queryString({{"k=", "&"}}), "?k%3D=%26");
}

TEST(DictionaryExtTest, Null2NilDropsNullAndEmptyListsOnly)
{
    const QVariantMap reply = parsed(R"({"n":null,"l":[],"d":{},"s":"","x":[1],"z":0})");
    EXPECT_FALSE(DictionaryExt::objectNull2nilForKey(reply, "n").isValid());
    // An empty list counts as nothing, and line by line the same holds for a null and a missing
    // key: the caller gets an invalid variant for each.
    EXPECT_FALSE(DictionaryExt::objectNull2nilForKey(reply, "l").isValid());
    EXPECT_FALSE(DictionaryExt::objectNull2nilForKey(reply, "missing").isValid());
    // A QStringList is another variant type than the parsed QVariantList, so its empty form needs
    // its own check.
    EXPECT_FALSE(DictionaryExt::objectNull2nilForKey({{"sl", QStringList()}}, "sl").isValid());
    // An empty dictionary is kept, unlike an empty list. The type is checked too, so that a
    // replaced value would not pass.
    const QVariant dict = DictionaryExt::objectNull2nilForKey(reply, "d");
    ASSERT_TRUE(dict.isValid());
    EXPECT_EQ(dict.typeId(), QMetaType::QVariantMap);
    // An empty text is valid, so a caller can still tell it from an absent one.
    const QVariant text = DictionaryExt::objectNull2nilForKey(reply, "s");
    ASSERT_TRUE(text.isValid());
    EXPECT_EQ(text.toString(), "");
    EXPECT_EQ(DictionaryExt::objectNull2nilForKey(reply, "x").toList().size(), 1);
    EXPECT_TRUE(DictionaryExt::objectNull2nilForKey(reply, "z").isValid());
}

TEST(DictionaryExtTest, SafeReadUnescapesTextsAndDropsNull)
{
    const QVariantMap reply = parsed(R"({"n":null,"t":"a[LEK]b","l":[],"num":3})");
    // This read drops null as objectNull2nilForKey does, but it also turns the [LEK] mark into a
    // line feed and keeps an empty list.
    EXPECT_FALSE(DictionaryExt::objectSafeForKey(reply, "n").isValid());
    EXPECT_EQ(DictionaryExt::objectSafeForKey(reply, "t").toString(), "a\nb");
    EXPECT_EQ(DictionaryExt::objectSafeForKey(reply, "l").typeId(), QMetaType::QVariantList);
    EXPECT_EQ(DictionaryExt::objectSafeForKey(reply, "num").toInt(), 3);
}

TEST(DictionaryExtTest, HasKeyAndHasObject)
{
    // The key "n" is present with a null value, so hasKey must look at the keys and not at whether
    // the value is usable.
    const QVariantMap map{{"a", QStringLiteral("5")}, {"b", 7}, {"n", QVariant::fromValue(nullptr)}};
    EXPECT_TRUE(DictionaryExt::hasKey(map, "a"));
    EXPECT_TRUE(DictionaryExt::hasKey(map, "n"));
    EXPECT_FALSE(DictionaryExt::hasKey(map, "c"));
    EXPECT_FALSE(DictionaryExt::hasKey(map, QString()));
    // Values have no identity here: an equal value of the same type counts.
    EXPECT_TRUE(DictionaryExt::hasObject(map, QStringLiteral("5")));
    EXPECT_TRUE(DictionaryExt::hasObject(map, 7));
    EXPECT_FALSE(DictionaryExt::hasObject(map, 5)); // the text "5" is no number
    EXPECT_FALSE(DictionaryExt::hasObject(map, QStringLiteral("7"))); // the number 7 is no text
    EXPECT_FALSE(DictionaryExt::hasObject(map, qlonglong(7))); // nor a number of another type
    // An invalid variant finds nothing, even though the map holds a null under "n".
    EXPECT_FALSE(DictionaryExt::hasObject(map, QVariant()));
}

TEST(DictionaryExtTest, StringForKeyTakesTextsAndNumbers)
{
    const QVariantMap reply = parsed(R"({"t":"x[LEK]y","i":12,"r":2.5,"b":true,"l":[1],"n":null})");
    // The plain read leaves the [LEK] mark in place; only unescapeStringForKey turns it into a
    // line feed.
    EXPECT_EQ(DictionaryExt::stringForKey(reply, "t"), "x[LEK]y");
    EXPECT_EQ(DictionaryExt::stringForKey(reply, "i"), "12");
    EXPECT_EQ(DictionaryExt::stringForKey(reply, "r"), "2.5");
    EXPECT_EQ(DictionaryExt::stringForKey(reply, "b"), "1");
    // The result is a null string, not merely an empty one, so a list, a null or a missing key
    // stays distinct from a stored empty text.
    EXPECT_TRUE(DictionaryExt::stringForKey(reply, "l").isNull());
    EXPECT_TRUE(DictionaryExt::stringForKey(reply, "n").isNull());
    EXPECT_TRUE(DictionaryExt::stringForKey(reply, "missing").isNull());
    EXPECT_EQ(DictionaryExt::unescapeStringForKey(reply, "t"), "x\ny");
    EXPECT_TRUE(DictionaryExt::unescapeStringForKey(reply, "missing").isNull());
}

TEST(DictionaryExtTest, TextsOfferOnlyTheTextConversions)
{
    // The texts carry leading blanks and trailing letters on purpose: " 12abc" reads as 12 because
    // reading stops at the first character that cannot belong to the number.
    const QVariantMap map{{"s", QStringLiteral(" 12abc")}, {"b", QStringLiteral("  +0y")},
        {"r", QStringLiteral("2.75")}, {"big", QStringLiteral("9999999999")}};
    EXPECT_EQ(DictionaryExt::intForKey(map, "s"), 12);
    EXPECT_EQ(DictionaryExt::integerForKey(map, "s"), 12);
    EXPECT_EQ(DictionaryExt::longLongForKey(map, "s"), 12);
    EXPECT_FLOAT_EQ(DictionaryExt::floatForKey(map, "r"), 2.75f);
    EXPECT_DOUBLE_EQ(DictionaryExt::doubleForKey(map, "r"), 2.75);
    // Blanks, one sign and leading zeros are passed over, so the "y" in "  +0y" decides and gives
    // true.
    EXPECT_TRUE(DictionaryExt::boolForKey(map, "b"));
    EXPECT_FALSE(DictionaryExt::boolForKey({{"z", QStringLiteral("0")}}, "z"));
    // 9999999999 is above the 32-bit maximum of 2147483647, so it is held at that maximum, while
    // the 64-bit read below returns it whole.
    EXPECT_EQ(DictionaryExt::intForKey(map, "big"), std::numeric_limits<qint32>::max());
    EXPECT_EQ(DictionaryExt::longLongForKey(map, "big"), 9999999999LL);
    // Texts have no char, short, unsigned or long reading.
    EXPECT_EQ(DictionaryExt::charForKey(map, "s"), 0);
    EXPECT_EQ(DictionaryExt::unsignedCharForKey(map, "s"), 0);
    EXPECT_EQ(DictionaryExt::shortForKey(map, "s"), 0);
    EXPECT_EQ(DictionaryExt::unsignedShortForKey(map, "s"), 0);
    EXPECT_EQ(DictionaryExt::unsignedIntForKey(map, "s"), 0u);
    EXPECT_EQ(DictionaryExt::longForKey(map, "s"), 0);
    EXPECT_EQ(DictionaryExt::unsignedLongForKey(map, "s"), 0u);
    EXPECT_EQ(DictionaryExt::unsignedLongLongForKey(map, "s"), 0u);
    EXPECT_EQ(DictionaryExt::unsignedIntegerForKey(map, "s"), 0u);
}

TEST(DictionaryExtTest, NumbersOfferEveryConversion)
{
    // Whole numbers wrap to the width asked for, whereas texts and reals are held at the limits of
    // the type.
    const QVariantMap reply = parsed(R"({"i":300,"neg":-1,"r":-2.9,"t":true,"big":4294967297})");
    EXPECT_EQ(DictionaryExt::charForKey(reply, "i"), 44); // 300 wraps to 8 bits
    EXPECT_EQ(DictionaryExt::unsignedCharForKey(reply, "i"), 44);
    EXPECT_EQ(DictionaryExt::shortForKey(reply, "i"), 300);
    // -1 in 16 unsigned bits is 65536 - 1 = 65535; the 32-bit read below follows the same rule.
    EXPECT_EQ(DictionaryExt::unsignedShortForKey(reply, "neg"), 65535);
    EXPECT_EQ(DictionaryExt::intForKey(reply, "i"), 300);
    EXPECT_EQ(DictionaryExt::unsignedIntForKey(reply, "neg"), 4294967295u);
    // The long reading is 32 bits wide whatever the platform's own long is: 4294967297 is 2^32 +
    // 1, so the low 32 bits leave 1.
    EXPECT_EQ(DictionaryExt::longForKey(reply, "big"), 1);
    EXPECT_EQ(DictionaryExt::unsignedLongForKey(reply, "i"), 300u);
    EXPECT_EQ(DictionaryExt::longLongForKey(reply, "big"), 4294967297LL);
    EXPECT_EQ(DictionaryExt::unsignedLongLongForKey(reply, "big"), 4294967297ULL);
    EXPECT_EQ(DictionaryExt::intForKey(reply, "r"), -2); // truncated toward zero
    EXPECT_FLOAT_EQ(DictionaryExt::floatForKey(reply, "r"), -2.9f);
    EXPECT_DOUBLE_EQ(DictionaryExt::doubleForKey(reply, "i"), 300.0);
    // Truth is decided by the value being other than zero, so a negative real is true.
    EXPECT_TRUE(DictionaryExt::boolForKey(reply, "r"));
    EXPECT_TRUE(DictionaryExt::boolForKey(reply, "t"));
    EXPECT_EQ(DictionaryExt::intForKey(reply, "t"), 1);
    EXPECT_EQ(DictionaryExt::integerForKey(reply, "i"), 300);
    EXPECT_EQ(DictionaryExt::unsignedIntegerForKey(reply, "i"), 300u);
    EXPECT_FALSE(DictionaryExt::boolForKey({{"z", 0.0}}, "z"));
    // Converting a real outside the target's range is undefined in C++, so the result must be
    // limited before the cast.
    EXPECT_EQ(DictionaryExt::intForKey({{"huge", 1e300}}, "huge"), std::numeric_limits<qint32>::max());
    EXPECT_EQ(DictionaryExt::unsignedCharForKey({{"neg", -3.5}}, "neg"), 0); // reals saturate
    // NaN compares false with every limit, so clamping alone would not catch it; it has to give 0.
    EXPECT_EQ(DictionaryExt::intForKey({{"nan", std::numeric_limits<double>::quiet_NaN()}}, "nan"), 0);
}

TEST(DictionaryExtTest, NullListsDictionariesAndAbsentKeysGiveZero)
{
    // The list and the dictionary are not empty and both hold a 1, which shows that neither their
    // size nor their content leaks into the number.
    const QVariantMap reply = parsed(R"({"n":null,"l":[1],"d":{"a":1}})");
    for (const char* key : {"n", "l", "d", "missing"}) {
        // The key is streamed into the message because a failure inside the loop would not
        // otherwise say which case broke.
        EXPECT_EQ(DictionaryExt::intForKey(reply, key), 0) << key;
        EXPECT_EQ(DictionaryExt::longLongForKey(reply, key), 0) << key;
        EXPECT_EQ(DictionaryExt::doubleForKey(reply, key), 0.0) << key;
        EXPECT_FALSE(DictionaryExt::boolForKey(reply, key)) << key;
        EXPECT_EQ(DictionaryExt::charForKey(reply, key), 0) << key;
    }
}

// Each setter takes the map, the value and then the key, and stores text whatever the type of the
// value.
TEST(MutableDictionaryExtTest, SettersStoreDecimalTexts)
{
    QVariantMap map;
    MutableDictionaryExt::setChar(map, -5, "c");
    MutableDictionaryExt::setUnsignedChar(map, 200, "uc");
    MutableDictionaryExt::setShort(map, -300, "s");
    MutableDictionaryExt::setUnsignedShort(map, 60000, "us");
    MutableDictionaryExt::setInt(map, -70000, "i");
    MutableDictionaryExt::setUnsignedInt(map, 4000000000u, "ui");
    MutableDictionaryExt::setLong(map, 12, "l");
    MutableDictionaryExt::setUnsignedLong(map, 13, "ul");
    MutableDictionaryExt::setLongLong(map, -9000000000LL, "ll");
    // This value is above the signed 64-bit maximum of 9223372036854775807, so it would turn
    // negative on a signed path.
    MutableDictionaryExt::setUnsignedLongLong(map, 18000000000000000000ULL, "ull");
    // The text must come from the float itself. Widened to double first, 0.1f would show its extra
    // digits instead of "0.1".
    MutableDictionaryExt::setFloat(map, 0.1f, "f");
    MutableDictionaryExt::setDouble(map, 121.473701, "d");
    MutableDictionaryExt::setBOOL(map, true, "yes");
    MutableDictionaryExt::setBOOL(map, false, "no");
    MutableDictionaryExt::setInteger(map, -1, "n");
    MutableDictionaryExt::setUnsignedInteger(map, 1, "un");
    const QVariantMap expected{{"c", "-5"}, {"uc", "200"}, {"s", "-300"}, {"us", "60000"}, {"i", "-70000"},
        {"ui", "4000000000"}, {"l", "12"}, {"ul", "13"}, {"ll", "-9000000000"}, {"ull", "18000000000000000000"},
        {"f", "0.1"}, {"d", "121.473701"}, {"yes", "1"}, {"no", "0"}, {"n", "-1"}, {"un", "1"}};
    // Comparing whole maps also catches a key that was added or left out.
    EXPECT_EQ(map, expected);
    // The stored type is checked on its own, so that the test does not rest on how QVariant
    // compares values of different types.
    for (const QVariant& value : map)
        EXPECT_EQ(value.typeId(), QMetaType::QString);
    EXPECT_EQ(DictionaryExt::queryString({{"yes", map["yes"]}}), "?yes=1");
}

TEST(ArrayExtTest, FirstObjectOrAbsent)
{
    // The two overloads report an empty list differently: a variant list gives an invalid variant,
    // a string list an empty optional.
    EXPECT_FALSE(ArrayExt::firstObject(QVariantList()).isValid());
    EXPECT_EQ(ArrayExt::firstObject(QVariantList{3, 4}).toInt(), 3);
    EXPECT_FALSE(ArrayExt::firstObject(QStringList()).has_value());
    EXPECT_EQ(ArrayExt::firstObject(QStringList{"a", "b"}).value(), "a");
}
