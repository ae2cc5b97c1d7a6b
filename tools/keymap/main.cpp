// movanta-keymap [display]: keeps keycodes free on the VNC display's X server (tools/display.sh),
// so that a viewer can type any number of different characters. It ends with the server.

#include "KeycodeRecycler.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const char* display = argc > 1 ? argv[1] : nullptr;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "movanta-keymap: cannot connect to the X display %s\n", display ? display : "(DISPLAY)");
        xcb_disconnect(connection);
        return 1;
    }
    KeycodeRecycler recycler(connection);
    if (recycler.spare().empty())
        std::fprintf(stderr, "movanta-keymap: the X server has no free keycode to keep free\n");
    recycler.run();
    xcb_disconnect(connection);
    return 0;
}
