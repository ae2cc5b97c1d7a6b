#pragma once

#include <QString>

// What a form's field holds, read as what the field asks for. The forms' own checks come
// first; these catch what passes them and is plainly not a name, a number or a code.
class EnteredText
{
public:
    // Nothing but blanks (of any script, the ideographic one included) is nothing.
    static bool isBlank(const QString& text);
    // A name, a city or a place holds at least one letter of some script or a Chinese character:
    // digits, signs and emoji alone name nothing. Every check but isBlank reads the text as it is
    // sent, so a blank other than the plain one, a line break or a control character anywhere
    // in it fails.
    static bool namesSomething(const QString& text);
    // At least one Chinese character.
    static bool holdsChinese(const QString& text);
    // An airline's code and a number: letters and digits, at least one of each, 3 to 8 of them,
    // plain blanks aside. A full-width letter or digit is none.
    static bool isFlightNumber(const QString& text);
    // Digits alone, plain blanks and dashes beside them aside, from `fewest` to `most` of them; a
    // leading "+" is let through where `plus` says so (a telephone's country code).
    static bool isDigits(const QString& text, int fewest, int most, bool plus = false);
    // A mainland mobile number: 11 digits once plain blanks, dashes and a leading "+86" are set
    // aside.
    static bool isMobileNumber(const QString& text);
    static constexpr int kMobileDigits = 11;
};
