#include "gui/window_frame.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace le::gui {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name, std::size_t length) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(length), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// A property of 32-bit items, empty when it is not set.
std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t atom, xcb_atom_t type,
                                      std::uint32_t items) {
    std::vector<std::uint32_t> out;
    if (atom == XCB_ATOM_NONE) return out;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom, type, 0, items), nullptr);
    if (!reply) return out;
    if (reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        out.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

// Left, right, top and bottom of the frame, once the window manager has
// told them.
std::vector<std::uint32_t> frameExtents(xcb_connection_t* c, xcb_window_t w) {
    static const char name[] = "_NET_FRAME_EXTENTS";
    static const xcb_atom_t atom = atomNamed(c, name, sizeof name - 1);
    std::vector<std::uint32_t> e = property32(c, w, atom, XCB_ATOM_CARDINAL, 4);
    if (e.size() != 4) e.clear();
    return e;
}

}  // namespace

std::optional<QPoint> frameTopLeftOnScreen(QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto w = static_cast<xcb_window_t>(window->winId());
    const std::vector<std::uint32_t> e = frameExtents(c, w);
    if (e.empty()) return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (!at) return std::nullopt;
    const QPoint client(at->dst_x, at->dst_y);
    std::free(at);
    return client - QPoint(static_cast<int>(e[0]), static_cast<int>(e[2]));
}

std::optional<QMargins> frameMargins(QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const std::vector<std::uint32_t> e = frameExtents(c, static_cast<xcb_window_t>(window->winId()));
    if (e.empty()) return std::nullopt;
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
}

namespace {

// A request to the window manager about a window of ours: a client message
// of the given name, sent to the root window with three items of data.
bool askWindowManager(QWidget* window, const char* name, std::size_t nameLength, std::uint32_t d0, std::uint32_t d1,
                      std::uint32_t d2) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_atom_t atom = atomNamed(c, name, nameLength);
    if (atom == XCB_ATOM_NONE) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(window->winId());
    e.type = atom;
    e.data.data32[0] = d0;
    e.data.data32[1] = d1;
    e.data.data32[2] = d2;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

}  // namespace

bool activateForUser(QWidget* window) {
    // The source 2 says the request comes from the user; no time (the
    // current one) and no window the request is made from.
    static const char name[] = "_NET_ACTIVE_WINDOW";
    constexpr std::uint32_t SourceUser = 2;
    return askWindowManager(window, name, sizeof name - 1, SourceUser, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
}

bool stackBelow(QWidget* window, QWidget* sibling) {
    if (!sibling || !sibling->testAttribute(Qt::WA_WState_Created)) return false;
    // Asked as a pager: the window goes just below its sibling.
    static const char name[] = "_NET_RESTACK_WINDOW";
    constexpr std::uint32_t SourcePager = 2;
    return askWindowManager(window, name, sizeof name - 1, SourcePager, static_cast<xcb_window_t>(sibling->winId()),
                            XCB_STACK_MODE_BELOW);
}

bool moveFrameTo(QWidget* window, QPoint p) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const auto w = static_cast<xcb_window_t>(window->winId());
    const std::vector<std::uint32_t> e = frameExtents(c, w);
    if (e.empty()) return false;
    // WM_NORMAL_HINTS: flags first, the window's gravity as item 17 when
    // flag 512 is set; the default is north-west.
    constexpr std::uint32_t GravityGiven = 512;
    constexpr std::uint32_t StaticGravity = 10;
    const std::vector<std::uint32_t> hints = property32(c, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
    const bool staticGravity = hints.size() == 18 && (hints[0] & GravityGiven) && hints[17] == StaticGravity;
    // With the static gravity a position is the inner area's; otherwise the
    // frame's.
    const QPoint at = staticGravity ? p + QPoint(static_cast<int>(e[0]), static_cast<int>(e[2])) : p;
    const std::uint32_t values[2] = {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y())};
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
    return true;
}

}  // namespace le::gui
