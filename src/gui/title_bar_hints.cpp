/*
 * Turns the boxes a window wants into Motif hints and writes them to the X server as a property of
 * that window. motifHintsFor is plain bit arithmetic; askTitleBarBoxes finds the connection, gets
 * the atom from motifAtom and sends the result. Without an X11 connection or an atom it returns
 * before touching the window.
 */
#include "gui/title_bar_hints.h"

#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace le::gui {

namespace {

// The fields of _MOTIF_WM_HINTS.
enum : unsigned {
    HintsFunctions = 1u << 0,
    HintsDecorations = 1u << 1,
    FuncResize = 1u << 1,
    FuncMove = 1u << 2,
    FuncMinimise = 1u << 3,
    FuncMaximise = 1u << 4,
    FuncClose = 1u << 5,
    DecorBorder = 1u << 1,
    DecorResizeHandle = 1u << 2,
    DecorTitle = 1u << 3,
    DecorMenu = 1u << 4,
    DecorMinimise = 1u << 5,
    DecorMaximise = 1u << 6,
};

// The atom is kept after the first successful reply; a failed one leaves XCB_ATOM_NONE, so the
// next call asks again.
xcb_atom_t motifAtom(xcb_connection_t* c) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom != XCB_ATOM_NONE) return atom;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (reply) {
        atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

}  // namespace

MotifHints motifHintsFor(const TitleBarBoxes& b) {
    MotifHints h;
    h.flags = HintsFunctions | HintsDecorations;
    h.functions = FuncMove;
    h.decorations = DecorBorder | DecorTitle;
    if (b.sizable) {
        h.functions |= FuncResize;
        h.decorations |= DecorResizeHandle;
    }
    // The close box has a function bit but no decoration bit: close alone gives functions 4 + 32 =
    // 36 and decorations 2 + 8 = 10.
    if (b.systemMenu) h.decorations |= DecorMenu;
    if (b.close) h.functions |= FuncClose;
    if (b.minimise) {
        h.functions |= FuncMinimise;
        h.decorations |= DecorMinimise;
    }
    if (b.maximise) {
        h.functions |= FuncMaximise;
        h.decorations |= DecorMaximise;
    }
    return h;
}

void askTitleBarBoxes(QWidget* window, const TitleBarBoxes& boxes) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t atom = motifAtom(c);
    if (atom == XCB_ATOM_NONE) return;
    const MotifHints h = motifHintsFor(boxes);
    // flags, functions, decorations, input mode, status
    const std::uint32_t data[5] = {h.flags, h.functions, h.decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom, 32, 5,
                        data);
    // xcb queues requests, so without the flush the change could sit in its buffer.
    xcb_flush(c);
}

}  // namespace le::gui
