/*
 * Checks the card entered for a booking and formats its expiry date. The constructor notes the
 * current year and month, against which validateInfos() later tests the expiry. That method leaves
 * the text of the first failed rule in the message, or clears it when all pass. luhnCheck() holds
 * no state and can be called alone.
 */
#include "overseas/models/CreditCardInfo.h"

#include "core/foundation/EnteredText.h"
#include "platform/system/DeviceClock.h"

#include <QByteArray>

#include <algorithm>

namespace
{
// Card numbers run from 13 (old Visa) to 19 digits; a CVC is 3 digits, 4 on some cards.
constexpr int kFewestCardDigits = 13;
constexpr int kMostCardDigits = 19;
constexpr int kFewestCvcDigits = 3;
constexpr int kMostCvcDigits = 4;
} // namespace

bool luhnCheck(const QString& number)
{
    if (number.isNull())
        return false;
    QByteArray digits = number.toUtf8();
    std::reverse(digits.begin(), digits.end());
    int sum = 0;
    int position = 0;
    for (const char byte : digits) {
        // Skipped before position is raised, so separators do not shift which digits are doubled.
        if (byte == ' ' || byte == '-')
            continue;
        if (byte < '0' || byte > '9')
            return false;
        const int d = byte - '0';
        // Counting from the right, each second digit is doubled, less 9 if that exceeds 9: "59"
        // gives 9 + (10 - 9) = 10 and passes.
        if (position % 2 == 0)
            sum += d;
        else
            sum += 2 * d > 9 ? 2 * d - 9 : 2 * d;
        ++position;
    }
    // Separators alone are no number, though nothing was summed.
    if (position == 0 && !digits.isEmpty())
        return false;
    return sum % 10 == 0;
}

CreditCardInfo::CreditCardInfo()
{
    const QDate today = DeviceClock::today();
    m_currentYear = today.year();
    m_currentMonth = today.month();
}

bool CreditCardInfo::validateCardNo(const QString& cardNo)
{
    return luhnCheck(cardNo);
}

bool CreditCardInfo::validateInfos()
{
    // A card still counts in its expiry month: 2030-05 expires once the current month is 2030-06.
    const bool expired
        = m_expiryYear < m_currentYear || (m_expiryYear == m_currentYear && m_expiryMonth < m_currentMonth);
    // The order decides which message appears. An unchosen expiry of 0 also counts as expired, so
    // hasExpiry() has to come before that rule.
    const struct {
        bool fails;
        const char* message;
    } rules[] = {
        {EnteredText::isBlank(m_cardholder), "请输入持卡人姓名！"},
        {EnteredText::isBlank(m_bankName), "请填写发卡行"},
        {EnteredText::isBlank(m_cardNo), "请输入卡号！"},
        {EnteredText::isBlank(m_cvc), "请输入CVC！"},
        {!validateCardNo(m_cardNo), "卡号不正确！"},
        {!hasExpiry(), "请选择信用卡有效期！"},
        {expired, "信用卡已过期！"},
        {m_cvc.size() != 3, "CVC长度不正确！"},
        // What passes the rules above and is no card: "0" and "18" pass the Luhn test alone.
        {!EnteredText::namesSomething(m_cardholder), "持卡人姓名格式不正确！"},
        {!EnteredText::isDigits(m_cardNo, kFewestCardDigits, kMostCardDigits), "卡号位数不正确！"},
        {!EnteredText::isDigits(m_cvc, kFewestCvcDigits, kMostCvcDigits), "CVC格式不正确！"},
    };
    for (const auto& rule : rules) {
        if (rule.fails) {
            m_message = QString::fromUtf8(rule.message);
            return false;
        }
    }
    m_message = QString();
    return true;
}

QString CreditCardInfo::expiryYearString() const
{
    return QString::number(m_expiryYear);
}

QString CreditCardInfo::expiryMonthString() const
{
    // Month 5 becomes "05", and an unchosen month reads "00".
    return m_expiryMonth < 10 ? QStringLiteral("0%1").arg(m_expiryMonth) : QString::number(m_expiryMonth);
}

QString CreditCardInfo::expiryDateString() const
{
    return expiryYearString() + QLatin1Char('-') + expiryMonthString();
}
