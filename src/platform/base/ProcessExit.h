#pragma once

#include <functional>

// Ends the process at once. Tests put a handler in its place, so that a forced update can
// be checked without the test process going away.
class ProcessExit
{
public:
    using Handler = std::function<void(int code)>;

    static void exit(int code);
    // An empty handler restores the real exit.
    static void setHandlerForTesting(Handler handler);

private:
    static Handler& handler();
};
