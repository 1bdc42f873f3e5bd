#pragma once
// What a window asks of the window manager for its title bar, the standard
// way: the decorations and the functions of the Motif hints
// (_MOTIF_WM_HINTS), which most X11 window managers read. Qt's own hints
// cannot say "a title bar and no box at all" (it then asks for every
// function), so the renderer writes them itself after Qt. Elsewhere than on
// X11 nothing is done.
//
// What each window manager honours differs: openbox keeps the close box and
// the minimise box of every window, and takes only "move" and "resize" from
// the functions (a fixed size also takes away its maximise box); the window
// then runs what its box does through the form (a close asks the window's
// query-unload; a minimise or maximise its design has no box for is undone).
#include <QWidget>

namespace le::gui {

struct TitleBarBoxes {
    bool systemMenu = false;  // the control box
    bool close = false;
    bool minimise = false;
    bool maximise = false;
    bool sizable = false;     // a border the user may drag
    bool operator==(const TitleBarBoxes&) const = default;
};

// The Motif hints' fields for these boxes: flags, functions, decorations.
struct MotifHints {
    unsigned flags = 0;
    unsigned functions = 0;
    unsigned decorations = 0;
};
MotifHints motifHintsFor(const TitleBarBoxes& boxes);

// Writes the hints on the window's native window (made when missing).
void askTitleBarBoxes(QWidget* window, const TitleBarBoxes& boxes);

}  // namespace le::gui
