#include "core/foundation/EnteredText.h"

#include <QChar>
#include <QList>
#include <QStringView>

namespace
{
bool enteredTextIsSeparator(char32_t c)
{
    return QChar::isSpace(c) || c == U'-';
}
} // namespace

bool EnteredText::isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool EnteredText::namesSomething(const QString& text)
{
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

bool EnteredText::holdsChinese(const QString& text)
{
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han && QChar::isLetter(c))
            return true;
    }
    return false;
}

bool EnteredText::isFlightNumber(const QString& text)
{
    int letters = 0;
    int digits = 0;
    // Checked as it is sent: a full-width letter or digit is not the plain one to the service.
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        if (c >= U'0' && c <= U'9')
            ++digits;
        else if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
            ++letters;
        else
            return false;
    }
    return letters > 0 && digits > 0 && letters + digits >= 3 && letters + digits <= 8;
}

bool EnteredText::isDigits(const QString& text, int fewest, int most, bool plus)
{
    // Checked as it is sent: a full-width digit is not a digit to the service.
    const QList<uint> code = QStringView(text).trimmed().toUcs4();
    int digits = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char32_t c = code.at(i);
        if (c >= U'0' && c <= U'9')
            ++digits;
        else if (plus && i == 0 && c == U'+')
            continue;
        else if (!enteredTextIsSeparator(c))
            return false;
    }
    return digits >= fewest && digits <= most;
}

bool EnteredText::isMobileNumber(const QString& text)
{
    // The form sends the number as typed: a line break, a tab or another separator would reach
    // the service inside it, so only the plain blank and the dash may stand between the digits.
    QStringView number(text);
    while (number.startsWith(u' '))
        number = number.mid(1);
    if (number.startsWith(u"+86"))
        number = number.mid(3);
    int digits = 0;
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c != u' ' && c != u'-')
            return false;
    }
    return digits == kMobileDigits;
}
