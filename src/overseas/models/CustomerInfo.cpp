#include "overseas/models/CustomerInfo.h"

#include "core/foundation/EnteredText.h"
#include "core/foundation/StringExt.h"

namespace
{
// From a short local number to a whole international one with its country code.
constexpr int kFewestPhoneDigits = 5;
constexpr int kMostPhoneDigits = 20;
} // namespace

CustomerInfo::CustomerInfo()
    : m_country(QStringLiteral("CN"), QStringLiteral("中国"))
{
}

bool CustomerInfo::holdsLatin(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() >= u'A' && c.unicode() <= u'z')
            return true;
    }
    return false;
}

bool CustomerInfo::isValidateEmail(const QString& text)
{
    // Anchored at both ends of the text, so a trailing line break cannot pass.
    return StringExt::containsMatch(text, QStringLiteral("\\A(?:[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,})\\z"));
}

bool CustomerInfo::validateInfo(const QString&)
{
    // Blanks alone are as missing as nothing. What passes the rules and is plainly no city, no
    // telephone number or no Chinese name is refused after them, before it is sent.
    const struct {
        bool fails;
        const char* message;
    } rules[] = {
        {EnteredText::isBlank(m_city), "请输入城市！"},
        {EnteredText::isBlank(m_phone), "请输入联系电话！"},
        {EnteredText::isBlank(m_email), "请输入邮箱地址！"},
        {!isValidateEmail(m_email), "邮箱地址格式不正确！"},
        {EnteredText::isBlank(m_firstName) || holdsLatin(m_firstName), "请输入中文姓！"},
        {EnteredText::isBlank(m_lastName) || holdsLatin(m_lastName), "请输入中文名！"},
        {!EnteredText::namesSomething(m_city), "城市名称不正确！"},
        {!EnteredText::isDigits(m_phone, kFewestPhoneDigits, kMostPhoneDigits, true), "联系电话格式不正确！"},
        {!EnteredText::holdsChinese(m_firstName), "请输入中文姓！"},
        {!EnteredText::holdsChinese(m_lastName), "请输入中文名！"},
    };
    for (const auto& rule : rules) {
        if (rule.fails) {
            m_message = QString::fromUtf8(rule.message);
            return false;
        }
    }
    m_message.clear();
    return true;
}
