/*
 * Runs the booking form's validation over a table of cases. Each case takes a freshly built form
 * that passes, applies one small change and gives it to validateForm, which returns either nothing
 * or a failure naming a field and the alerts to show. The table is in three parts: single broken
 * rules with their exact wording, changes that must still pass, and forms broken in several
 * places, which pin the order of the rules. A rule added to the validator needs its passing value
 * in the filled-in form, or every passing case here breaks.
 */
#include "selfdrive_booking/models/VelmoraFormValidator.h"

#include "selfdrive_booking/models/VelmoraVas.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace
{
using Field = VelmoraFormValidator::Field;
using Alert = VelmoraFormValidator::Alert;
using Entries = VelmoraFormValidator::Entries;

// Name, type and tip go in through the map under their short keys, while the value and text, which
// are the customer's part, go in through setters. The tip matters for services of type "text": it
// is the message expected when the text is missing.
std::shared_ptr<VelmoraVas> velmoraFormValidatorVas(
    const char* name, const char* type, int value, const char* text, const char* tip = "")
{
    auto vas = std::make_shared<VelmoraVas>(
        QVariantMap{{"n", QString::fromUtf8(name)}, {"t", QString::fromLatin1(type)}, {"tip", QString::fromUtf8(tip)}});
    vas->setValue(value);
    vas->setText(QString::fromUtf8(text));
    return vas;
}

// A form that passes every rule, with every optional question asked and answered.
Entries velmoraFormValidatorFilledIn()
{
    Entries e;
    e.papersType = QStringLiteral("1");
    e.papersNo = QStringLiteral("310101199001011234");
    e.driverLicenseNo = QStringLiteral("D1");
    e.driverName = QStringLiteral("李雷");
    e.driverPhone = QStringLiteral("13800000000");
    e.driverEmail = QStringLiteral("l@l.cn");
    // "1" is the answer that passes. The cases below show that "0" and an empty string both fail,
    // while a null string means the question was not asked and passes.
    e.papersOutdate = QStringLiteral("1");
    e.driverLicenseOutdate = QStringLiteral("1");
    e.shouldUseCreditCard = true;
    // The first of August is 90 days after the return.
    e.creditCardOutYear = QStringLiteral("2013");
    // The month is accepted with or without a leading zero: "8" here, "07" in the 59-day case,
    // where the only alert is about the 60 days and none about an unreadable date.
    e.creditCardOutMonth = QStringLiteral("8");
    // The time belongs to the expected format. The "return unreadable" case drops it and gets the
    // unreadable alert.
    e.returnDate = QStringLiteral("2013-05-03 00:00");
    e.isHouseholdAsked = true;
    e.householdQuestion = QStringLiteral("户籍所在地是否为上海？");
    e.household = QStringLiteral("0");
    // The order matters, as the cases change the service at index 1, the one of type "text" that
    // is chosen and filled. The first has no text but is a "select", so it needs none; the third
    // is a "text" service without text that passes because its value is 0.
    e.vases = {velmoraFormValidatorVas("儿童座椅", "select", 1, ""),
        velmoraFormValidatorVas("送车上门", "text", 1, "人民广场", "请填写送车地址"),
        velmoraFormValidatorVas("异地还车", "text", 0, "", "请填写还车地址")};
    e.isInvoiceSelected = true;
    e.invoiceHeader = QStringLiteral("上海某公司");
    return e;
}

// Builds an alert without a title. The alerts for a text service and for an unreadable date do
// carry one and are written out in full.
Alert velmoraFormValidatorMessage(const char* message)
{
    return {QString(), QString::fromUtf8(message)};
}

struct VelmoraFormValidatorCase {
    const char* name;
    std::function<void(Entries&)> change;
    // No field: the form passes.
    std::optional<Field> field;
    // Compared as a whole, so order and number count. It stays empty for a passing case, where it
    // is not looked at.
    QList<Alert> alerts;
};
} // namespace

// Found by the printer beside the alert's class: a failure reads as the alert's words.
void PrintTo(const VelmoraFormValidator::Alert& alert, std::ostream* out)
{
    *out << '"' << alert.title.toStdString() << "\" / \"" << alert.message.toStdString() << '"';
}

TEST(VelmoraFormValidatorTest, EachRuleWithItsAlert)
{
    // An unreadable card or return date gives two alerts in one failure: this one first, then the
    // 60-day alert, because a date that cannot be read does not satisfy that rule either.
    const Alert unreadable{QStringLiteral("非常抱歉"), QStringLiteral("程序无法处理的异常")};
    const Alert card = velmoraFormValidatorMessage("信用卡有效期需在还车日60日之后");
    // Missing texts are written as QString() in some cases and QString("") in others on purpose.
    // For the required texts either one fails, but for the two expiry answers only the empty one
    // does, so the two forms are not interchangeable.
    const VelmoraFormValidatorCase cases[] = {
        {"filled in", [](Entries&) {}, std::nullopt, {}},
        {"no ID kind", [](Entries& e) { e.papersType = QString(); }, Field::PapersType,
            {velmoraFormValidatorMessage("请选择证件类型")}},
        {"no ID", [](Entries& e) { e.papersNo = QString(""); }, Field::PapersNo,
            {velmoraFormValidatorMessage("请输入证件号码")}},
        {"no licence", [](Entries& e) { e.driverLicenseNo = QString(); }, Field::DriverLicenseNo,
            {velmoraFormValidatorMessage("请输入驾照号码")}},
        {"no name", [](Entries& e) { e.driverName = QString(); }, Field::DriverName,
            {velmoraFormValidatorMessage("请输入您的姓名")}},
        {"no mobile", [](Entries& e) { e.driverPhone = QString(); }, Field::DriverPhone,
            {velmoraFormValidatorMessage("请输入您的手机号码")}},
        {"no e-mail", [](Entries& e) { e.driverEmail = QString(); }, Field::DriverEmail,
            {velmoraFormValidatorMessage("请输入您的邮箱")}},
        {"papers run out", [](Entries& e) { e.papersOutdate = QStringLiteral("0"); }, Field::PapersOutdate,
            {velmoraFormValidatorMessage("证件有效期低于还车日30日内不能提车")}},
        // An answer of nothing is not the absent answer.
        {"papers answered empty", [](Entries& e) { e.papersOutdate = QString(""); }, Field::PapersOutdate,
            {velmoraFormValidatorMessage("证件有效期低于还车日30日内不能提车")}},
        {"licence runs out", [](Entries& e) { e.driverLicenseOutdate = QStringLiteral("0"); },
            Field::DriverLicenseOutdate,
            {velmoraFormValidatorMessage("驾驶证领证时间须6个月以上，有效期低于还车日30日内不能提车")}},
        {"no card month", [](Entries& e) { e.creditCardOutYear = QString(""); }, Field::CreditCardOutdate,
            {velmoraFormValidatorMessage("请选择信用卡有效期")}},
        // The first of July is 59 days after the 3rd of May.
        {"card 59 days past the return", [](Entries& e) { e.creditCardOutMonth = QStringLiteral("07"); },
            Field::CreditCardOutdate, {card}},
        {"card month unreadable", [](Entries& e) { e.creditCardOutMonth = QStringLiteral("13"); },
            Field::CreditCardOutdate, {unreadable, card}},
        {"card without month", [](Entries& e) { e.creditCardOutMonth = QString(""); }, Field::CreditCardOutdate,
            {unreadable, card}},
        {"return unreadable", [](Entries& e) { e.returnDate = QStringLiteral("2013-05-03"); }, Field::CreditCardOutdate,
            {unreadable, card}},
        {"household unanswered", [](Entries& e) { e.household = QString(""); }, Field::Household,
            {velmoraFormValidatorMessage("请回答“户籍所在地是否为上海？”")}},
        {"text service without text", [](Entries& e) { e.vases.at(1)->setText(QString("")); }, Field::Vas,
            {{QStringLiteral("送车上门"), QStringLiteral("请填写送车地址")}}},
        {"invoice without title", [](Entries& e) { e.invoiceHeader = QString(""); }, Field::InvoiceHeader,
            {velmoraFormValidatorMessage("请填写发票抬头")}},
        {"not a mobile number", [](Entries& e) { e.driverPhone = QStringLiteral("021-12345"); }, Field::DriverPhone,
            {velmoraFormValidatorMessage("请填写正确的手机号码")}},

        // What passes.
        {"papers not asked", [](Entries& e) { e.papersOutdate = e.driverLicenseOutdate = QString(); }, std::nullopt,
            {}},
        {"card exactly 60 days past the return",
            [](Entries& e) {
                // Moves the return back one day to reach the limit exactly: from 2 May to 1 July
                // is 29 + 30 + 1 = 60 days, which passes. From 3 May it is 59, which fails.
                e.returnDate = QStringLiteral("2013-05-02 00:00");
                e.creditCardOutMonth = QStringLiteral("7");
            },
            std::nullopt, {}},
        {"no card asked",
            [](Entries& e) {
                // The flag alone switches the card rule off. The three empty dates would otherwise
                // bring the card alert.
                e.shouldUseCreditCard = false;
                e.creditCardOutYear = e.creditCardOutMonth = e.returnDate = QString("");
            },
            std::nullopt, {}},
        {"household not asked",
            [](Entries& e) {
                e.isHouseholdAsked = false;
                e.household = QString("");
            },
            std::nullopt, {}},
        {"text service not chosen",
            [](Entries& e) {
                // A value of 0 means not chosen, and then the missing text is no failure.
                e.vases.at(1)->setValue(0);
                e.vases.at(1)->setText(QString(""));
            },
            std::nullopt, {}},
        {"no invoice",
            [](Entries& e) {
                e.isInvoiceSelected = false;
                e.invoiceHeader = QString();
            },
            std::nullopt, {}},
        {"texts of spaces", [](Entries& e) { e.driverName = e.driverEmail = e.invoiceHeader = QStringLiteral("  "); },
            std::nullopt, {}},

        // Only the first failure is told.
        {"no ID, no name",
            [](Entries& e) {
                // Both entries are missing, and the ID number is told because its rule runs before
                // the one for the name.
                e.papersNo = QString();
                e.driverName = QString();
            },
            Field::PapersNo, {velmoraFormValidatorMessage("请输入证件号码")}},
        {"household, service, invoice and mobile",
            [](Entries& e) {
                // Four rules are broken at once, and the household question is checked before the
                // services, the invoice and the mobile's pattern.
                e.household = QString("");
                e.vases.at(1)->setText(QString(""));
                e.invoiceHeader = QString("");
                e.driverPhone = QStringLiteral("123");
            },
            Field::Household, {velmoraFormValidatorMessage("请回答“户籍所在地是否为上海？”")}},
        {"two services without text",
            [](Entries& e) {
                // The added service lacks its text as well, so two services fail. The one earlier
                // in the list is told, and the services come before the invoice title.
                e.vases.append(velmoraFormValidatorVas("接机", "text", 1, "", "请填写航班号"));
                e.vases.at(1)->setText(QString(""));
                e.invoiceHeader = QString("");
            },
            Field::Vas, {{QStringLiteral("送车上门"), QStringLiteral("请填写送车地址")}}},
        {"the mobile's pattern after every other rule",
            [](Entries& e) {
                // "123" is not empty, so only the pattern check can refuse it. With the return on
                // 3 May, July is 59 days away, and that card failure is reported first.
                e.driverPhone = QStringLiteral("123");
                e.creditCardOutMonth = QStringLiteral("7");
            },
            Field::CreditCardOutdate, {card}},
    };
    for (const VelmoraFormValidatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case rather than copied from one form: the services are held by
        // shared pointers, so a text changed in a copy would show up in the later cases too.
        Entries entries = velmoraFormValidatorFilledIn();
        c.change(entries);
        const std::optional<VelmoraFormValidator::Failure> failure = VelmoraFormValidator::validateForm(entries);
        // An assertion, since both optionals are dereferenced below. A mismatch here ends the
        // whole test, and the cases after it are not run.
        ASSERT_EQ(failure.has_value(), c.field.has_value());
        if (!failure)
            continue;
        EXPECT_EQ(failure->field, *c.field);
        EXPECT_EQ(failure->alerts, c.alerts);
    }
}
