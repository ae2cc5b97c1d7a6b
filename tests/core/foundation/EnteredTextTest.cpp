#include "core/foundation/EnteredText.h"

#include <gtest/gtest.h>

// Every check reads the text as it leaves: a full-width digit or letter is not the plain one,
// and a mobile number counts its digits, not its characters.
TEST(EnteredTextTest, ChecksTheTextAsItIsSent)
{
    const struct {
        const char* text;
        bool mobile;
        bool telephone; // 5 to 20 digits, a leading "+" allowed
    } numbers[] = {
        {"13800138000", true, true},
        {" 138 0013 8000 ", true, true},
        {"138-0013-8000", true, true},
        {"+86 138 0013 8000", true, true},
        {"+8613800138000", true, true},
        {"1-2-3-4-5-6", false, true},
        {"1380013800", false, true},
        {"138001380001", false, true},
        {"13800138000abc", false, false},
        {"abc", false, false},
        {"", false, false},
        {"+1 13800138000", false, true},
        {"86+13800138000", false, false},
        {"１３８００１３８０００", false, false},
        {"1380013800０", false, false},
    };
    for (const auto& c : numbers) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EnteredText::isMobileNumber(text), c.mobile) << c.text;
        EXPECT_EQ(EnteredText::isDigits(text, 5, 20, true), c.telephone) << c.text;
    }
    // Sent as typed, a separator other than the blank would reach the service inside the number.
    for (const char* text : {"138\n0013 8000", "138\t00138000", "138\u20280013 8000", "13800138000\r\n",
             "\n13800138000", "138\u30000013 8000", "138\u00a00013 8000",
             "138\x01"
             "0013 8000"})
        EXPECT_FALSE(EnteredText::isMobileNumber(QString::fromUtf8(text))) << QByteArray(text).toHex().toStdString();
    EXPECT_TRUE(EnteredText::isDigits(QStringLiteral("123"), 3, 4));
    EXPECT_FALSE(EnteredText::isDigits(QStringLiteral("１２３"), 3, 4)) << "a full-width CVC";
    EXPECT_FALSE(EnteredText::isDigits(QStringLiteral("4111 1111 1111 １１１１"), 13, 19));
    EXPECT_TRUE(EnteredText::isFlightNumber(QStringLiteral("MU 5101")));
    EXPECT_FALSE(EnteredText::isFlightNumber(QStringLiteral("ＭＵ5101")));
    EXPECT_FALSE(EnteredText::isFlightNumber(QStringLiteral("MU５１０１")));
}
