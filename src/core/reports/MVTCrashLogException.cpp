/*
 * Passes a fixed text to std::runtime_error, which reason() returns through what().
 */
#include "core/reports/MVTCrashLogException.h"

const char* const MVTCrashLogException::kName = "MVTCrashLogException";

MVTCrashLogException::MVTCrashLogException()
    : std::runtime_error("The crash log has alread been enabled")
{
}
