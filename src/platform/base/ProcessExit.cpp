#include "platform/base/ProcessExit.h"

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
    // At once, as the phone ends an app: no teardown of objects that may still be in use
    // further up this very call stack. The stores write their files on commit, not here.
    std::fflush(nullptr);
    std::_Exit(code);
}
