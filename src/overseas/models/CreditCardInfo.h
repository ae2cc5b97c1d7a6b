#pragma once

#include <QString>

// The Luhn test on a private copy of the number's UTF-8 bytes. Blanks and dashes between the
// digits are skipped, as people type card numbers in groups; any other sign, or a text of
// separators only, fails. The empty text passes (the card check asks for a number first).
bool luhnCheck(const QString& number);

// The payment card of an overseas booking. It lives in memory for the booking only: it has no
// text form and is never stored or logged. The expiry starts unchosen (year and month 0): a
// month made up for the traveller would pass the check on a card it does not describe.
class CreditCardInfo
{
public:
    CreditCardInfo();
    CreditCardInfo(const CreditCardInfo&) = delete;
    CreditCardInfo& operator=(const CreditCardInfo&) = delete;

    bool validateInfos();
    static bool validateCardNo(const QString& cardNo);

    // "%d"; the month always in two digits; "year-month".
    QString expiryYearString() const;
    QString expiryMonthString() const;
    QString expiryDateString() const;

    QString cardholder() const { return m_cardholder; }
    void setCardholder(const QString& text) { m_cardholder = text; }
    QString cardNo() const { return m_cardNo; }
    void setCardNo(const QString& text) { m_cardNo = text; }
    QString bankName() const { return m_bankName; }
    void setBankName(const QString& text) { m_bankName = text; }
    QString cvc() const { return m_cvc; }
    void setCvc(const QString& text) { m_cvc = text; }
    QString message() const { return m_message; }
    bool hasExpiry() const { return m_expiryYear > 0 && m_expiryMonth >= 1 && m_expiryMonth <= 12; }
    int expiryYear() const { return m_expiryYear; }
    void setExpiryYear(int year) { m_expiryYear = year; }
    int expiryMonth() const { return m_expiryMonth; }
    void setExpiryMonth(int month) { m_expiryMonth = month; }
    int currentYear() const { return m_currentYear; }
    int currentMonth() const { return m_currentMonth; }
    QString creditcardtype() const { return m_creditcardtype; }
    void setCreditcardtype(const QString& type) { m_creditcardtype = type; }

private:
    QString m_cardholder;
    QString m_cardNo;
    QString m_bankName;
    QString m_cvc;
    QString m_message;
    int m_expiryYear = 0;
    int m_expiryMonth = 0;
    int m_currentYear = 0;
    int m_currentMonth = 0;
    QString m_creditcardtype = QStringLiteral("1");
};
