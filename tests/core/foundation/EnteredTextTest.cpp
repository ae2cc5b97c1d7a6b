#include "core/foundation/EnteredText.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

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

// A field is sent as typed: of the blanks only the plain one may stand before, between or after
// what a check asks for. A tab, a line break, another script's blank or a control character
// anywhere fails every check that reads the text as it is sent.
TEST(EnteredTextTest, OnlyThePlainBlankMayStandAnywhereInAField)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> check;
        QString text; // passes as it is
    } checks[] = {
        {"telephone", [](const QString& t) { return EnteredText::isDigits(t, 5, 20, true); },
            QStringLiteral("+86 21-6888 8888")},
        {"card number", [](const QString& t) { return EnteredText::isDigits(t, 13, 19); },
            QStringLiteral("4111 1111 1111 1111")},
        {"cvc", [](const QString& t) { return EnteredText::isDigits(t, 3, 4); }, QStringLiteral("123")},
        {"mobile", EnteredText::isMobileNumber, QStringLiteral("+86 138-0013-8000")},
        {"flight", EnteredText::isFlightNumber, QStringLiteral("MU 5101")},
        {"name", EnteredText::namesSomething, QStringLiteral("WANG XIAOMING")},
        {"chinese", EnteredText::holdsChinese, QStringLiteral("王小明")},
    };
    const struct {
        const char* name;
        char16_t c;
    } strays[] = {{"tab", u'\t'}, {"line feed", u'\n'}, {"carriage return", u'\r'}, {"vertical tab", u'\v'},
        {"next line", u'\u0085'}, {"line separator", u'\u2028'}, {"paragraph separator", u'\u2029'},
        {"ideographic blank", u'\u3000'}, {"no-break blank", u'\u00a0'}, {"thin blank", u'\u2009'},
        {"control", u'\u0001'}};
    for (const auto& check : checks) {
        SCOPED_TRACE(check.name);
        ASSERT_TRUE(check.check(check.text));
        const qsizetype middle = check.text.size() / 2;
        const auto placed = [&check, middle](QChar c) {
            return std::array{
                QString(c) + check.text, check.text.left(middle) + c + check.text.mid(middle), check.text + c};
        };
        for (const QString& text : placed(QLatin1Char(' ')))
            EXPECT_TRUE(check.check(text)) << text.toStdString();
        for (const auto& stray : strays) {
            for (const QString& text : placed(QChar(stray.c)))
                EXPECT_FALSE(check.check(text)) << stray.name << " in \"" << text.toStdString() << '"';
        }
    }
    // A field of nothing but blanks of any kind is still one left empty.
    for (const auto& stray : strays) {
        if (QChar::isSpace(stray.c)) {
            EXPECT_TRUE(EnteredText::isBlank(QString(QChar(stray.c)) + QLatin1Char(' '))) << stray.name;
        }
    }
}
