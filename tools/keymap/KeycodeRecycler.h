#pragma once

#include <deque>
#include <vector>

#include <xcb/xcb.h>

// Keeps keycodes free on an X server that maps a keysym it does not know onto a free keycode
// when a VNC viewer sends it, and never frees one again (TigerVNC's Xvnc): with all of them in
// use, every new character a viewer types is dropped, which after about twenty different
// Chinese characters is every new one. The keycodes the server had free at the start are
// watched; when few are left, the ones it filled longest ago are cleared, so that the server
// can map the next characters. A keysym typed again later is mapped again.
class KeycodeRecycler
{
public:
    explicit KeycodeRecycler(xcb_connection_t* connection);

    // Waits for the server's keymap changes and answers them until the server goes away.
    void run();

    // The keycodes the server held free at the start.
    const std::vector<xcb_keycode_t>& spare() const { return m_spare; }

private:
    struct Filled {
        xcb_keycode_t keycode;
        xcb_keysym_t keysym;
    };

    // The first keysym of each keycode, NoSymbol (0) for a free one; empty when the server is gone.
    std::vector<xcb_keysym_t> readKeymap(int* keysymsPerKeycode) const;
    // Notes what the server has filled since the last look and clears the oldest when few are free.
    void recycle();

    xcb_connection_t* m_connection;
    xcb_keycode_t m_minKeycode = 0;
    xcb_keycode_t m_maxKeycode = 0;
    std::vector<xcb_keycode_t> m_spare;
    // Spare keycodes in the order the server filled them, the oldest first.
    std::deque<Filled> m_filled;
};
