/*
 * Ends the process, unless a handler is installed; then the handler gets the code and exit returns
 * to its caller.
 */
#include "platform/system/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

ProcessExit::Handler& ProcessExit::handler()
{
    static Handler current;
    return current;
}

void ProcessExit::setHandlerForTesting(Handler handler)
{
    ProcessExit::handler() = std::move(handler);
}

void ProcessExit::exit(int code)
{
    if (handler()) {
        handler()(code);
        return;
    }
    std::fflush(nullptr);
    std::exit(code);
}
