#include "core/foundation/EnteredText.h"

#include <QChar>
#include <QList>
#include <QStringView>

namespace
{
// The form sends a field as typed: any blank but the plain one, a line break, a tab or another
// control character would reach the service inside the text, where nobody meant it.
bool enteredTextIsStray(char32_t c)
{
    return c != U' ' && (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control);
}

bool enteredTextHoldsStray(const QList<uint>& code)
{
    for (const char32_t c : code) {
        if (enteredTextIsStray(c))
            return true;
    }
    return false;
}

// How many digits a number holds when nothing but plain blanks and dashes stand beside them;
// -1 for anything else. Checked as it is sent: a full-width digit is not a digit to the service.
int enteredTextDigitsOf(QStringView number)
{
    int digits = 0;
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c != u' ' && c != u'-')
            return -1;
    }
    return digits;
}

QStringView enteredTextWithoutLeadingBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    return text;
}
} // namespace

bool EnteredText::isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool EnteredText::namesSomething(const QString& text)
{
    const QList<uint> code = QStringView(text).toUcs4();
    if (enteredTextHoldsStray(code))
        return false;
    for (const char32_t c : code) {
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

bool EnteredText::holdsChinese(const QString& text)
{
    const QList<uint> code = QStringView(text).toUcs4();
    if (enteredTextHoldsStray(code))
        return false;
    for (const char32_t c : code) {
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
        if (c == U' ')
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
    QStringView number = enteredTextWithoutLeadingBlanks(text);
    if (plus && number.startsWith(u'+'))
        number = number.mid(1);
    const int digits = enteredTextDigitsOf(number);
    return digits >= 0 && digits >= fewest && digits <= most;
}

bool EnteredText::isMobileNumber(const QString& text)
{
    QStringView number = enteredTextWithoutLeadingBlanks(text);
    if (number.startsWith(u"+86"))
        number = number.mid(3);
    return enteredTextDigitsOf(number) == kMobileDigits;
}
