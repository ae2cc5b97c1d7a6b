/*
 * Feeds the records behind a booking form with good and spoiled values and checks which complaint
 * comes back. A record's check returns true or false and leaves a message: the text of the first
 * rule that failed, or none after a pass. The larger sets are tables in which a null message means
 * that the row must pass. Driver, flight and other-countries records are checked only while
 * selected. The card tests also need a pinned clock, since whether a card has expired depends on
 * the present month.
 */
#include "PinnedClock.h"

#include "overseas/models/CreditCardInfo.h"
#include "overseas/models/CustomerInfo.h"
#include "overseas/models/DriverInfo.h"
#include "overseas/models/FlightInfo.h"
#include "overseas/models/NoteAndOtherCountries.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{

// Sixteen digits that pass the Luhn sum: doubling every second digit from the right gives 8 for
// the 4 and 14 for seven ones, and the other eight ones bring the total to 30, a multiple of ten.
const QString kValidCard = QStringLiteral("4111111111111111");

// The passing record that the table rows spoil. The first name holds the surname and the last name
// the given name, as the messages for clearing them show.
CustomerInfo goodContact()
{
    CustomerInfo contact;
    contact.setCity(QStringLiteral("上海"));
    contact.setPhone(QStringLiteral("13800138000"));
    contact.setEmail(QStringLiteral("wang@example.com"));
    contact.setFirstName(QStringLiteral("王"));
    contact.setLastName(QStringLiteral("小明"));
    return contact;
}

// The rows fix the order of the rules: missing city, missing phone, missing e-mail, form of the
// e-mail, surname, given name. The form of a phone number is judged only after these, so a change
// of order changes which message the user sees first.
TEST(CustomerInfoTest, StartsInChinaAndChecksItsRulesInOrder)
{
    const CustomerInfo fresh;
    EXPECT_EQ(fresh.country().regionId(), QStringLiteral("CN"));
    EXPECT_EQ(fresh.country().name(), QStringLiteral("中国"));
    EXPECT_TRUE(fresh.countryCode().isEmpty());
    EXPECT_TRUE(fresh.userName().isEmpty());

    struct Case {
        const char* name;
        // Spoils a good contact in place; a row that does nothing here tests the good contact
        // itself.
        std::function<void(CustomerInfo&)> change;
        const char* message;
    };
    // The last label of an e-mail address passes with two or seven letters and fails with one. The
    // underscore in 王_ lies between Z and a and is refused like the letters at the outer ends, A
    // and z. The emoji and the second-plane character both take two UTF-16 units, yet only the
    // latter counts as a name, so the check has to judge the whole code point.
    const Case cases[] = {
        {"all good", [](CustomerInfo&) {}, nullptr},
        // Several failing: the first rule's text.
        {"everything missing", [](CustomerInfo& c) { c = CustomerInfo(); }, "请输入城市！"},
        {"no phone, bad e-mail",
            [](CustomerInfo& c) {
                // The text x would fail as an e-mail address too, yet the missing phone is
                // reported because it is looked at first.
                c.setPhone({});
                c.setEmail(QStringLiteral("x"));
            },
            "请输入联系电话！"},
        {"no e-mail", [](CustomerInfo& c) { c.setEmail({}); }, "请输入邮箱地址！"},
        {"no at sign", [](CustomerInfo& c) { c.setEmail(QStringLiteral("wang.example.com")); }, "邮箱地址格式不正确！"},
        {"seven-letter label", [](CustomerInfo& c) { c.setEmail(QStringLiteral("wang@example.example")); }, nullptr},
        {"no domain label", [](CustomerInfo& c) { c.setEmail(QStringLiteral("wang@example")); },
            "邮箱地址格式不正确！"},
        {"one-letter label", [](CustomerInfo& c) { c.setEmail(QStringLiteral("wang@example.c")); },
            "邮箱地址格式不正确！"},
        {"line break after", [](CustomerInfo& c) { c.setEmail(QStringLiteral("wang@example.com\n")); },
            "邮箱地址格式不正确！"},
        {"two-letter label", [](CustomerInfo& c) { c.setEmail(QStringLiteral("w@a.cn")); }, nullptr},
        {"bad e-mail before a Latin surname",
            [](CustomerInfo& c) {
                c.setEmail(QStringLiteral("@a.cn"));
                c.setFirstName(QStringLiteral("Wang"));
            },
            "邮箱地址格式不正确！"},
        {"no surname", [](CustomerInfo& c) { c.setFirstName({}); }, "请输入中文姓！"},
        {"Latin surname", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("Wang")); }, "请输入中文姓！"},
        {"surname A", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("A")); }, "请输入中文姓！"},
        {"surname z", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("z")); }, "请输入中文姓！"},
        {"surname with a sign between Z and a", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("王_")); },
            "请输入中文姓！"},
        {"no given name", [](CustomerInfo& c) { c.setLastName({}); }, "请输入中文名！"},
        {"one Latin letter in the given name", [](CustomerInfo& c) { c.setLastName(QStringLiteral("小b")); },
            "请输入中文名！"},
        {"country not checked", [](CustomerInfo& c) { c.setCountry(Region()); }, nullptr},
        // Blanks alone are missing; what passes the rules and is no city, telephone or Chinese
        // name is refused after them.
        {"blank city", [](CustomerInfo& c) { c.setCity(QStringLiteral(" 　 ")); }, "请输入城市！"},
        {"blank phone", [](CustomerInfo& c) { c.setPhone(QStringLiteral("  ")); }, "请输入联系电话！"},
        {"blank surname", [](CustomerInfo& c) { c.setFirstName(QStringLiteral(" ")); }, "请输入中文姓！"},
        {"city of digits", [](CustomerInfo& c) { c.setCity(QStringLiteral("123")); }, "城市名称不正确！"},
        {"city in Latin letters", [](CustomerInfo& c) { c.setCity(QStringLiteral("Los Angeles")); }, nullptr},
        {"phone of letters", [](CustomerInfo& c) { c.setPhone(QStringLiteral("abc")); }, "联系电话格式不正确！"},
        {"phone of four digits", [](CustomerInfo& c) { c.setPhone(QStringLiteral("1380")); }, "联系电话格式不正确！"},
        {"phone with a letter", [](CustomerInfo& c) { c.setPhone(QStringLiteral("1380013800o")); },
            "联系电话格式不正确！"},
        {"phone with country code and groups", [](CustomerInfo& c) { c.setPhone(QStringLiteral("+86 138-0013-8000")); },
            nullptr},
        // Sent as typed: full-width digits are no telephone to the service.
        {"phone in full-width digits", [](CustomerInfo& c) { c.setPhone(QStringLiteral("１３８００１３８０００")); },
            "联系电话格式不正确！"},
        // Sent as typed: only the plain blank may stand beside the digits.
        {"phone with a tab", [](CustomerInfo& c) { c.setPhone(QStringLiteral("138\t0013 8000")); },
            "联系电话格式不正确！"},
        {"phone ending in a line break", [](CustomerInfo& c) { c.setPhone(QStringLiteral("13800138000\r\n")); },
            "联系电话格式不正确！"},
        {"phone after an ideographic blank",
            [](CustomerInfo& c) { c.setPhone(QStringLiteral("\u3000+86 13800138000")); }, "联系电话格式不正确！"},
        {"bad phone before a Latin surname",
            [](CustomerInfo& c) {
                // The phone is not missing, and its form is judged only after the names, so the
                // surname's message wins.
                c.setPhone(QStringLiteral("abc"));
                c.setFirstName(QStringLiteral("Wang"));
            },
            "请输入中文姓！"},
        {"emoji surname", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("😀")); }, "请输入中文姓！"},
        {"surname of digits", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("123")); }, "请输入中文姓！"},
        {"given name of digits and blanks", [](CustomerInfo& c) { c.setLastName(QStringLiteral("12 3")); },
            "请输入中文名！"},
        {"surname from the second plane", [](CustomerInfo& c) { c.setFirstName(QStringLiteral("𠀀")); }, nullptr},
    };
    for (const Case& c : cases) {
        // A new contact for each row, so that no change leaks into the next.
        CustomerInfo contact = goodContact();
        c.change(contact);
        EXPECT_EQ(contact.validateInfo(QStringLiteral("ct")), c.message == nullptr) << c.name;
        // QString compares null and empty as equal, so this does not tell them apart; the next
        // test asks for a null message.
        EXPECT_EQ(contact.message(), c.message ? QString::fromUtf8(c.message) : QString()) << c.name;
    }
}

// The same record fails and then passes, so a message left over from the first check would show.
TEST(CustomerInfoTest, APassingCheckClearsTheLastMessage)
{
    CustomerInfo contact = goodContact();
    contact.setCity({});
    EXPECT_FALSE(contact.validateInfo());
    contact.setCity(QStringLiteral("上海"));
    EXPECT_TRUE(contact.validateInfo());
    EXPECT_TRUE(contact.message().isNull());
}

// The messages tell the types apart: 1 is the driver, 2 and 3 are the co-drivers, and only type 1
// is asked for a licence. A record that is not selected passes whatever it holds, even an emoji
// for a name.
TEST(DriverInfoTest, ASelectedDriverNeedsBothNamesAndOnlyTheFirstALicence)
{
    EXPECT_EQ(DriverInfo(1).title(), QStringLiteral("Mr."));
    EXPECT_FALSE(DriverInfo(1).selected());
    EXPECT_EQ(DriverInfo(QStringLiteral("Ms."), QStringLiteral("王"), QStringLiteral("芳"), 2).title(),
        QStringLiteral("Ms."));
    struct Case {
        int type;
        bool selected;
        const char* surname;
        const char* given;
        const char* licence;
        const char* message;
    };
    // Missing fields are looked for before the form of a name: surname 123 without a licence
    // brings up the licence, and with one the same 123 is refused as a name. Latin names pass
    // here, unlike in the contact. The ideographic blank U+3000 counts as missing, just like the
    // plain one.
    const Case cases[] = {
        {1, true, "王", "明", "中国驾照", nullptr},
        {1, true, "", "", "", "请输入驾驶员的‘姓’！"},
        {1, true, "王", "", "", "请输入驾驶员的‘名’！"},
        {1, true, "王", "明", "", "请选择您的驾照类型"},
        {2, true, "王", "", "", "请输入副驾驶的‘名’！"},
        {2, true, "王", "芳", "", nullptr},
        {3, true, "", "芳", "", "请输入副驾驶2的‘姓’！"},
        {3, false, "", "", "", nullptr},
        // Blanks alone are missing; digits, signs and emoji alone are no name.
        {1, true, "  ", "明", "中国驾照", "请输入驾驶员的‘姓’！"},
        {2, true, "王", "\u3000", "", "请输入副驾驶的‘名’！"},
        {1, true, "123", "明", "中国驾照", "驾驶员的‘姓’格式不正确！"},
        {1, true, "123", "明", "", "请选择您的驾照类型"},
        {2, true, "Wang", "😀", "", "副驾驶的‘名’格式不正确！"},
        {3, true, "Li", "Ming", "", nullptr},
        {3, false, "😀", "", "", nullptr},
        {1, false, "", "", "", nullptr},
    };
    for (const Case& c : cases) {
        DriverInfo driver(c.type);
        driver.setSelected(c.selected);
        driver.setFirstName(QString::fromUtf8(c.surname));
        driver.setLastName(QString::fromUtf8(c.given));
        driver.setLicence(QString::fromUtf8(c.licence));
        EXPECT_EQ(driver.validateInfo(), c.message == nullptr) << c.type << c.surname << c.given;
        EXPECT_EQ(driver.message(), c.message ? QString::fromUtf8(c.message) : QString());
    }
    // No driver of type 4 appears in the table, and the label for it is null, not merely empty.
    EXPECT_TRUE(DriverInfo(4).driverLabel().isNull());
}

// The flight is made without a number, which is accepted until it is selected.
TEST(FlightInfoTest, OnlyASelectedFlightNeedsItsNumber)
{
    FlightInfo flight(QString(), HolidayDate(QStringLiteral("2025-10-01"), QString()), QStringLiteral("10:00"));
    EXPECT_TRUE(flight.validateInfo());
    flight.setSelected(true);
    EXPECT_FALSE(flight.validateInfo());
    EXPECT_EQ(flight.message(), QStringLiteral("请输入航班号！"));
    flight.setFlightNo(QStringLiteral("CA983"));
    EXPECT_TRUE(flight.validateInfo());
    EXPECT_TRUE(flight.message().isNull());
    // An airline's code and digits; blanks alone are missing.
    const std::pair<const char*, const char*> numbers[]
        = {{"   ", "请输入航班号！"}, {"😀", "航班号格式不正确！"}, {"983", "航班号格式不正确！"},
            {"CA", "航班号格式不正确！"}, {"CA-983", "航班号格式不正确！"}, {"CA9831234", "航班号格式不正确！"},
            {"ca 983", nullptr}, {"9C8888", nullptr}, {"ＣＡ９８３", "航班号格式不正确！"}};
    // One flight goes through all the rows, so "ca 983" must also clear the message left by the
    // row before. It shows that small letters and a blank are accepted, and 9C8888 that the code
    // may begin with a digit. 983 has no code, CA has no digits, and seven digits after CA are too
    // many.
    for (const auto& [number, message] : numbers) {
        flight.setFlightNo(QString::fromUtf8(number));
        EXPECT_EQ(flight.validateInfo(), message == nullptr) << number;
        EXPECT_EQ(flight.message(), message ? QString::fromUtf8(message) : QString()) << number;
    }
    // The flight still holds the refused full-width number of the last row, so passing here shows
    // that a bad number does not matter once the flight is not selected.
    flight.setSelected(false);
    EXPECT_TRUE(flight.validateInfo());
}

// The record has a note from the start, and the note does not make up for the missing country.
TEST(NoteAndOtherCountriesTest, ASelectedRecordNeedsACountry)
{
    NoteAndOtherCountries record(QString(), QStringLiteral("带儿童座椅"));
    EXPECT_TRUE(record.validateInfo());
    record.setSelected(true);
    EXPECT_FALSE(record.validateInfo());
    EXPECT_EQ(record.message(), QStringLiteral("请输入您要去的国家！"));
    EXPECT_TRUE(record.countries().isNull());
    record.setCountries(QStringLiteral("加拿大"));
    EXPECT_TRUE(record.validateInfo());
}

// In the Luhn sum every second digit from the right is doubled, and the digits of a two-digit
// result are added. For 5500000000000004 the first 5 becomes 10 and counts as 1, so the sum is 1 +
// 5 + 4 = 10 and passes; a final 5 makes it 11 and fails.
TEST(LuhnCheckTest, DigitsCountWithOrWithoutGroupSeparators)
{
    struct Case {
        const char* number;
        bool passes;
    };
    // Blanks and dashes between digits are skipped, but text made only of them fails, whereas an
    // empty text passes. Full-width digits are refused and not read as their values.
    const Case cases[] = {
        {"4111111111111111", true},
        {"4111111111111112", false},
        {"4111 1111 1111 1111", true},
        {"5500-0000-0000-0004", true},
        {"5500 0000 0000 0005", false},
        {"", true},
        {"   ", false},
        {"--", false},
        {"411111111111111a", false},
        {"４１１１", false},
        {"0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(luhnCheck(QString::fromUtf8(c.number)), c.passes) << c.number;
    // Null and empty differ here: the empty row in the table passes, a null string does not. The
    // table cannot hold this case, as fromUtf8 turns an empty literal into an empty string that is
    // not null.
    EXPECT_FALSE(luhnCheck(QString()));
}

// The clock stays pinned as long as the fixture lives, so cards made in a test body take September
// 2025 as the present month, and the expiry rows give the same result on whatever day the tests
// run.
class CreditCardInfoTest : public ::testing::Test
{
protected:
    // Made in September 2025.
    PinnedClock pin{QDate(2025, 9, 20)};
};

// The expiry is the traveller's to choose: none is made up from today.
TEST_F(CreditCardInfoTest, StartsWithoutAnExpiryWithTypeOne)
{
    const CreditCardInfo card;
    EXPECT_EQ(card.currentYear(), 2025);
    EXPECT_EQ(card.currentMonth(), 9);
    // An expiry that has not been chosen is held as year 0 and month 0, while the present year and
    // month come from the pinned clock.
    EXPECT_FALSE(card.hasExpiry());
    EXPECT_EQ(card.expiryYear(), 0);
    EXPECT_EQ(card.expiryMonth(), 0);
    EXPECT_EQ(card.creditcardtype(), QStringLiteral("1"));
}

// The order shown is: missing holder, bank, number and CVC, then the number's sum, a missing
// expiry, a past expiry and the length of the CVC. The digit count of the number comes before the
// form of the CVC.
TEST_F(CreditCardInfoTest, ChecksItsRulesInOrderAndKeepsTheNumberAsTyped)
{
    struct Case {
        const char* name;
        std::function<void(CreditCardInfo&)> change;
        const char* message;
    };
    // The numbers 0 and 18 pass the sum, with 0 and 2 + 8 = 10, so only the digit count can refuse
    // them. Four leading zeros leave a good sum at 30 but make twenty digits; the thirteen-digit
    // number sums to 40 and is accepted. The CVC is measured as typed: "1 3" has three characters
    // and fails on its form, whereas a no-break blank before 123 makes four and fails on length.
    const Case cases[] = {
        {"good", [](CreditCardInfo&) {}, nullptr},
        {"everything missing",
            [](CreditCardInfo& c) {
                c.setCardholder({});
                c.setBankName({});
                c.setCardNo({});
                c.setCvc({});
            },
            "请输入持卡人姓名！"},
        {"no bank", [](CreditCardInfo& c) { c.setBankName({}); }, "请填写发卡行"},
        {"no number", [](CreditCardInfo& c) { c.setCardNo({}); }, "请输入卡号！"},
        {"no CVC, bad number",
            [](CreditCardInfo& c) {
                // Both are wrong here; the missing CVC is reported, because missing fields come
                // before the number's sum.
                c.setCvc({});
                c.setCardNo(QStringLiteral("4111111111111112"));
            },
            "请输入CVC！"},
        {"last digit raised", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("4111111111111112")); },
            "卡号不正确！"},
        {"number in groups", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("4111 1111 1111 1111")); }, nullptr},
        {"bad number and expired",
            [](CreditCardInfo& c) {
                c.setCardNo(QStringLiteral("4111111111111112"));
                // The month stays at 3, so the card ran out in March 2024, yet the wrong number is
                // reported first.
                c.setExpiryYear(2024);
            },
            "卡号不正确！"},
        {"no expiry chosen",
            [](CreditCardInfo& c) {
                c.setExpiryYear(0);
                c.setExpiryMonth(0);
            },
            "请选择信用卡有效期！"},
        {"no expiry and a short CVC",
            [](CreditCardInfo& c) {
                // The year stays at 2026, so a year without a month counts as no expiry at all.
                c.setExpiryMonth(0);
                c.setCvc(QStringLiteral("12"));
            },
            "请选择信用卡有效期！"},
        {"this month",
            [](CreditCardInfo& c) {
                // A card is good through its expiry month: September 2025, the pinned month,
                // passes and August fails.
                c.setExpiryYear(2025);
                c.setExpiryMonth(9);
            },
            nullptr},
        {"last month",
            [](CreditCardInfo& c) {
                c.setExpiryYear(2025);
                c.setExpiryMonth(8);
            },
            "信用卡已过期！"},
        {"last December",
            [](CreditCardInfo& c) {
                // Month 12 is above the present 9, so comparing months alone would let this card
                // pass; the year has to decide first.
                c.setExpiryYear(2024);
                c.setExpiryMonth(12);
            },
            "信用卡已过期！"},
        {"expired and short CVC",
            [](CreditCardInfo& c) {
                c.setExpiryYear(2025);
                c.setExpiryMonth(1);
                c.setCvc(QStringLiteral("12"));
            },
            "信用卡已过期！"},
        {"two-character CVC", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("12")); }, "CVC长度不正确！"},
        {"four-digit CVC", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("1234")); }, "CVC长度不正确！"},
        // Blanks alone are missing; what passes the rules and is no card is refused after them.
        {"blank holder", [](CreditCardInfo& c) { c.setCardholder(QStringLiteral("  ")); }, "请输入持卡人姓名！"},
        {"blank number", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("   ")); }, "请输入卡号！"},
        {"blank CVC", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("   ")); }, "请输入CVC！"},
        {"number 0", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("0")); }, "卡号位数不正确！"},
        {"number 18", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("18")); }, "卡号位数不正确！"},
        {"twenty digits passing the sum",
            [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("00004111111111111111")); }, "卡号位数不正确！"},
        {"thirteen digits", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("4222222222222")); }, nullptr},
        {"dashed groups", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("5500-0000-0000-0004")); }, nullptr},
        {"letters CVC", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("abc")); }, "CVC格式不正确！"},
        {"CVC with a blank", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("1 3")); }, "CVC格式不正确！"},
        {"full-width CVC", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("１２３")); }, "CVC格式不正确！"},
        {"short number before a letters CVC",
            [](CreditCardInfo& c) {
                // 18 passes the sum and abc has the accepted length of three, so both get as far
                // as the later checks, where the digit count is judged first.
                c.setCardNo(QStringLiteral("18"));
                c.setCvc(QStringLiteral("abc"));
            },
            "卡号位数不正确！"},
        {"number with a tab", [](CreditCardInfo& c) { c.setCardNo(QStringLiteral("4111\t1111 1111 1111")); },
            "卡号不正确！"},
        {"CVC after a no-break blank", [](CreditCardInfo& c) { c.setCvc(QStringLiteral("\u00a0123")); },
            "CVC长度不正确！"},
        {"holder of digits", [](CreditCardInfo& c) { c.setCardholder(QStringLiteral("123")); },
            "持卡人姓名格式不正确！"},
    };
    for (const Case& c : cases) {
        // A new card for each row, expiring in March 2026, six months after the pinned date, so
        // that only the row's own change can make it fail.
        CreditCardInfo card;
        card.setCardholder(QStringLiteral("WANG XIAOMING"));
        card.setBankName(QStringLiteral("招商银行"));
        card.setCardNo(kValidCard);
        card.setCvc(QStringLiteral("123"));
        card.setExpiryYear(2026);
        card.setExpiryMonth(3);
        c.change(card);
        // Read after the change and before the check, so that a validation which stripped blanks
        // or dashes from the stored number would be caught.
        const QString typed = card.cardNo();
        EXPECT_EQ(card.validateInfos(), c.message == nullptr) << c.name;
        EXPECT_EQ(card.message(), c.message ? QString::fromUtf8(c.message) : QString()) << c.name;
        EXPECT_EQ(card.cardNo(), typed) << c.name;
    }
}

// Month 7 must come out as 07, while 11 needs no padding. The joined text is year, dash and month,
// as in 2027-11, which the padding keeps at seven characters.
TEST_F(CreditCardInfoTest, TheExpiryMonthIsAlwaysTwoDigits)
{
    CreditCardInfo card;
    card.setExpiryYear(2027);
    card.setExpiryMonth(7);
    EXPECT_EQ(card.expiryYearString(), QStringLiteral("2027"));
    EXPECT_EQ(card.expiryMonthString(), QStringLiteral("07"));
    card.setExpiryMonth(11);
    EXPECT_EQ(card.expiryMonthString(), QStringLiteral("11"));
    EXPECT_EQ(card.expiryDateString(), QStringLiteral("2027-11"));
}

} // namespace
