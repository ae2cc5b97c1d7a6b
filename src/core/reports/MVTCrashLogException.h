#pragma once

#include <QString>

#include <stdexcept>

// Raised when the crash log is switched on a second time: the handlers of the first call
// would be replaced, which is a programming error.
class MVTCrashLogException : public std::runtime_error
{
public:
    MVTCrashLogException();

    static const char* const kName;

    QString name() const { return QString::fromUtf8(kName); }
    QString reason() const { return QString::fromUtf8(what()); }
};
