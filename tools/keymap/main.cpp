// movanta-keymap DISPLAY VNC-PORT: keeps keycodes free on the VNC display's X server
// (tools/display.sh), so that a viewer can type any number of different characters. It ends
// with the server.

#include "KeycodeRecycler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
bool readExactly(int socket, std::size_t size)
{
    char buffer[64];
    while (size > 0) {
        const ssize_t got = ::read(socket, buffer, size < sizeof buffer ? size : sizeof buffer);
        if (got <= 0)
            return false;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Xvnc drops the keysym it maps for the first key a viewer ever sends (its keyboard takes its
// keymap then), so the first character of a session arrived as the next one. A Shift pressed and
// let go through the VNC port first does that at once.
bool wakeKeyboard(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool done = false;
    for (int attempt = 0; attempt < 50 && !done; ++attempt) {
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            done = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // RFB 3.3 without a password, a shared session, then the server's greeting of 24 bytes and more.
    const unsigned char shift[] = {4, 1, 0, 0, 0, 0, 0xff, 0xe1, 4, 0, 0, 0, 0, 0, 0xff, 0xe1};
    done = done && readExactly(socket, 12) && ::write(socket, "RFB 003.003\n", 12) == 12 && readExactly(socket, 4)
        && ::write(socket, "\1", 1) == 1 && readExactly(socket, 24)
        && ::write(socket, shift, sizeof shift) == static_cast<ssize_t>(sizeof shift);
    ::close(socket);
    return done;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: movanta-keymap DISPLAY VNC-PORT\n");
        return 2;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(argv[1], &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "movanta-keymap: cannot connect to the X display %s\n", argv[1]);
        xcb_disconnect(connection);
        return 1;
    }
    KeycodeRecycler recycler(connection);
    if (recycler.spare().empty())
        std::fprintf(stderr, "movanta-keymap: the X server has no free keycode to keep free\n");
    if (!wakeKeyboard(std::atoi(argv[2])))
        std::fprintf(stderr, "movanta-keymap: the VNC port %s did not take a key\n", argv[2]);
    recycler.run();
    xcb_disconnect(connection);
    return 0;
}
