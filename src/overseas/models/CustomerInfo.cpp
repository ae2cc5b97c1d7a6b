#include "overseas/models/CustomerInfo.h"

#include "core/foundation/StringExt.h"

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
    const struct {
        bool fails;
        const char* message;
    } rules[] = {
        {m_city.isEmpty(), "请输入城市！"},
        {m_phone.isEmpty(), "请输入联系电话！"},
        {m_email.isEmpty(), "请输入邮箱地址！"},
        {!isValidateEmail(m_email), "邮箱地址格式不正确！"},
        {m_firstName.isEmpty() || holdsLatin(m_firstName), "请输入中文姓！"},
        {m_lastName.isEmpty() || holdsLatin(m_lastName), "请输入中文名！"},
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
