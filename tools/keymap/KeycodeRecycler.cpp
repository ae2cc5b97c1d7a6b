#include "KeycodeRecycler.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Free keycodes the server always has at hand: as many new characters as a viewer may send in
// one burst (an input method's phrase). The keycodes filled last are cleared only after this
// many later ones, so that a program still reading the keys of a burst finds them mapped.
constexpr std::size_t kKeptFree = 10;
} // namespace

KeycodeRecycler::KeycodeRecycler(xcb_connection_t* connection)
    : m_connection(connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    m_minKeycode = setup->min_keycode;
    m_maxKeycode = setup->max_keycode;
    int perKeycode = 0;
    const std::vector<xcb_keysym_t> keymap = readKeymap(&perKeycode);
    for (std::size_t i = 0; i < keymap.size(); ++i) {
        if (keymap[i] == 0)
            m_spare.push_back(static_cast<xcb_keycode_t>(m_minKeycode + i));
    }
}

std::vector<xcb_keysym_t> KeycodeRecycler::readKeymap(int* keysymsPerKeycode) const
{
    const int count = m_maxKeycode - m_minKeycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, m_minKeycode, static_cast<uint8_t>(count)), nullptr);
    std::vector<xcb_keysym_t> first;
    if (!reply)
        return first;
    const int per = reply->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply);
    first.assign(static_cast<std::size_t>(count), 0);
    for (int key = 0; key < count && (key + 1) * per <= length; ++key) {
        // A keycode is in use when any of its levels holds a keysym.
        for (int level = 0; level < per; ++level) {
            if (keysyms[key * per + level] != 0) {
                first[static_cast<std::size_t>(key)] = keysyms[key * per + level];
                break;
            }
        }
    }
    *keysymsPerKeycode = per;
    std::free(reply);
    return first;
}

void KeycodeRecycler::recycle()
{
    int perKeycode = 0;
    const std::vector<xcb_keysym_t> keymap = readKeymap(&perKeycode);
    if (keymap.empty())
        return;
    std::size_t freeCount = 0;
    for (const xcb_keycode_t keycode : m_spare) {
        const xcb_keysym_t keysym = keymap[keycode - m_minKeycode];
        const auto known = std::find_if(
            m_filled.begin(), m_filled.end(), [&](const Filled& filled) { return filled.keycode == keycode; });
        if (keysym == 0) {
            ++freeCount;
            if (known != m_filled.end())
                m_filled.erase(known);
            continue;
        }
        // Filled again with another keysym: now the newest.
        if (known != m_filled.end() && known->keysym == keysym)
            continue;
        if (known != m_filled.end())
            m_filled.erase(known);
        m_filled.push_back({keycode, keysym});
    }
    const std::size_t wanted = std::min(kKeptFree, m_spare.size() / 2);
    std::vector<xcb_keysym_t> nothing(static_cast<std::size_t>(std::max(perKeycode, 1)), 0);
    while (freeCount < wanted && !m_filled.empty()) {
        const Filled oldest = m_filled.front();
        m_filled.pop_front();
        xcb_change_keyboard_mapping(
            m_connection, 1, oldest.keycode, static_cast<uint8_t>(nothing.size()), nothing.data());
        ++freeCount;
    }
    xcb_flush(m_connection);
}

void KeycodeRecycler::run()
{
    recycle();
    // Every client hears of keymap changes (MappingNotify) without asking.
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
        const bool keymapChanged = (event->response_type & 0x7f) == XCB_MAPPING_NOTIFY
            && reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request == XCB_MAPPING_KEYBOARD;
        std::free(event);
        if (keymapChanged)
            recycle();
    }
}
