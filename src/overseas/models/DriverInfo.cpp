/*
 * Checks one driver's names and, for type 1, the licence, wording the name complaints with
 * driverLabel() so the traveller can tell which driver is meant. validateInfo() leaves the text in
 * the message and clears it when the driver passes.
 */
#include "overseas/models/DriverInfo.h"

#include "core/foundation/EnteredText.h"

DriverInfo::DriverInfo(int driverType)
    : m_driverType(driverType)
{
}

DriverInfo::DriverInfo(const QString& title, const QString& firstName, const QString& lastName, int driverType)
    : m_driverType(driverType)
    , m_title(title)
    , m_firstName(firstName)
    , m_lastName(lastName)
{
}

QString DriverInfo::driverLabel() const
{
    switch (m_driverType) {
    case 1:
        return QStringLiteral("驾驶员");
    case 2:
        return QStringLiteral("副驾驶");
    case 3:
        return QStringLiteral("副驾驶2");
    default:
        return QString();
    }
}

bool DriverInfo::validateInfo()
{
    // Blanks alone are no name; digits, signs or emoji alone are none either.
    QString failure;
    // The first failing test wins, so missing entries are reported before malformed ones. Type 2
    // with a blank first name gives "请输入副驾驶的‘姓’！".
    if (m_selected && EnteredText::isBlank(m_firstName))
        failure = QStringLiteral("请输入%1的‘姓’！").arg(driverLabel());
    else if (m_selected && EnteredText::isBlank(m_lastName))
        failure = QStringLiteral("请输入%1的‘名’！").arg(driverLabel());
    else if (m_selected && m_driverType == 1 && m_licence.isEmpty())
        failure = QStringLiteral("请选择您的驾照类型");
    else if (m_selected && !EnteredText::namesSomething(m_firstName))
        failure = QStringLiteral("%1的‘姓’格式不正确！").arg(driverLabel());
    else if (m_selected && !EnteredText::namesSomething(m_lastName))
        failure = QStringLiteral("%1的‘名’格式不正确！").arg(driverLabel());
    m_message = failure;
    // Null means no branch wrote a text, which is also how an unselected driver passes.
    return failure.isNull();
}
