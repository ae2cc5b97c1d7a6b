/*
 * Checks the booking form's entries one rule after another and stops at the first that fails, so
 * the customer hears of one field at a time. validateForm drives the pass: required texts from a
 * table, then the two expiry answers, the credit card, the household, the services, the invoice
 * and last the shape of the phone number. The functions keep no state, so a call judges only the
 * entries it is given.
 */
#include "selfdrive_booking/models/VelmoraFormValidator.h"

#include "core/foundation/EnteredText.h"
#include "platform/system/BeijingTime.h"
#include "selfdrive_booking/models/VelmoraVas.h"

namespace
{
// The credit card alert in validateForm spells out the same 60 days in its text, so the two must
// change together.
constexpr int kValidatorCreditCardDays = 60;

// The customer view answers "1" where the papers last; no answer is no question asked.
bool answeredValid(const QString& value)
{
    // Null and empty differ here: a null answer passes as not asked, while an empty one fails just
    // as "0" does.
    return value.isNull() || value == QLatin1String("1");
}

VelmoraFormValidator::Failure messageFailure(VelmoraFormValidator::Field field, const QString& message)
{
    return {field, {{QString(), message}}};
}
} // namespace

std::optional<VelmoraFormValidator::Failure> VelmoraFormValidator::validateForm(const Entries& entries)
{
    struct Required {
        Field field;
        // A reference into the caller's entries, so the table copies no texts and must not outlive
        // the call.
        const QString& text;
        const char* message;
    };
    const Required required[] = {
        // A saved driver of an unknown kind leaves none chosen: the platform books none without.
        {Field::PapersType, entries.papersType, "请选择证件类型"},
        {Field::PapersNo, entries.papersNo, "请输入证件号码"},
        {Field::DriverLicenseNo, entries.driverLicenseNo, "请输入驾照号码"},
        {Field::DriverName, entries.driverName, "请输入您的姓名"},
        {Field::DriverPhone, entries.driverPhone, "请输入您的手机号码"},
        {Field::DriverEmail, entries.driverEmail, "请输入您的邮箱"},
    };
    // The table's order decides what is told: with both the papers number and the email empty,
    // only the papers number is reported.
    for (const Required& entry : required) {
        if (!validateString(entry.text))
            return messageFailure(entry.field, QString::fromUtf8(entry.message));
    }
    if (!validatePapersOutdate(entries.papersOutdate))
        return messageFailure(Field::PapersOutdate, QStringLiteral("证件有效期低于还车日30日内不能提车"));
    if (!validateDriverLicenseOutdate(entries.driverLicenseOutdate))
        return messageFailure(
            Field::DriverLicenseOutdate, QStringLiteral("驾驶证领证时间须6个月以上，有效期低于还车日30日内不能提车"));
    if (entries.shouldUseCreditCard) {
        // The card month is the renter's answer: none is made up for it.
        if (entries.creditCardOutYear.isEmpty())
            return messageFailure(Field::CreditCardOutdate, QStringLiteral("请选择信用卡有效期"));
        const Outdate card
            = validateCreditCardOutdate(entries.creditCardOutYear, entries.creditCardOutMonth, entries.returnDate);
        if (card != Outdate::Enough) {
            Failure failure
                = messageFailure(Field::CreditCardOutdate, QStringLiteral("信用卡有效期需在还车日60日之后"));
            // The failure's alerts are shown in order, so prepending leaves the 60-day message on
            // top of this one.
            if (card == Outdate::Unreadable)
                failure.alerts.prepend(unreadableDateAlert());
            return failure;
        }
    }
    // So is the household.
    if (entries.isHouseholdAsked && entries.household.isEmpty())
        return messageFailure(Field::Household, QStringLiteral("请回答“%1”").arg(entries.householdQuestion));
    if (const std::optional<Alert> vas = validateVasTextField(entries.vases))
        return Failure{Field::Vas, {*vas}};
    if (entries.isInvoiceSelected && !validateString(entries.invoiceHeader))
        return messageFailure(Field::InvoiceHeader, QStringLiteral("请填写发票抬头"));
    // The order's texts and its cancelling by telephone go to this number: it must be one.
    if (!EnteredText::isMobileNumber(entries.driverPhone))
        return messageFailure(Field::DriverPhone, QStringLiteral("请填写正确的手机号码"));
    return std::nullopt;
}

bool VelmoraFormValidator::validateString(const QString& text)
{
    return !text.isEmpty();
}

VelmoraFormValidator::Outdate VelmoraFormValidator::validateOutdate(
    const QDateTime& date, const QDateTime& sinceDate, int days)
{
    // Tested before the subtraction because Qt's secsTo gives 0 for an invalid date, which a
    // positive number of days would turn into TooSoon.
    if (!date.isValid() || !sinceDate.isValid())
        return Outdate::Unreadable;
    // The limit itself is enough: with 60 days, a return on 1 March at 10:00 needs a date of 30
    // April at 10:00 or later. The days are widened first, as an int product would overflow from
    // 24856 days on.
    return sinceDate.secsTo(date) >= qint64(days) * 86400 ? Outdate::Enough : Outdate::TooSoon;
}

bool VelmoraFormValidator::validatePapersOutdate(const QString& value)
{
    return answeredValid(value);
}

bool VelmoraFormValidator::validateDriverLicenseOutdate(const QString& value)
{
    return answeredValid(value);
}

VelmoraFormValidator::Outdate VelmoraFormValidator::validateCreditCardOutdate(
    const QString& year, const QString& month, const QString& returnDate)
{
    // "M" reads the month with or without its leading zero.
    const QDateTime card = BeijingTime::read(QStringLiteral("%1-%2").arg(year, month), QStringLiteral("yyyy-M"));
    const QDateTime returned = BeijingTime::read(returnDate, QStringLiteral("yyyy-MM-dd HH:mm"));
    // An invalid date from either read comes back as Unreadable, which validateForm tells with one
    // alert more than TooSoon.
    return validateOutdate(card, returned, kValidatorCreditCardDays);
}

std::optional<VelmoraFormValidator::Alert> VelmoraFormValidator::validateVasTextField(
    const QList<std::shared_ptr<VelmoraVas>>& vases)
{
    for (const auto& vas : vases) {
        // Passed over are services not chosen (value 0), those of another type than "text", and
        // those whose text is filled in.
        if (vas->value() == 0 || vas->type() != QLatin1String("text") || !vas->text().isEmpty())
            continue;
        return Alert{vas->name(), vas->tip1()};
    }
    return std::nullopt;
}

VelmoraFormValidator::Alert VelmoraFormValidator::unreadableDateAlert()
{
    return {QStringLiteral("非常抱歉"), QStringLiteral("程序无法处理的异常")};
}
