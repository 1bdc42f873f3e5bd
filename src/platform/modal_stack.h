#pragma once
// The modal windows and message boxes that stand in front of the others, the
// last one raised in front. While one stands, it alone takes the user's
// input: every other window refuses the user's actions, except on a control
// whose design marks it as taking them whatever stands in front
// (Control::setReachableUnderModal). Form::takesUserAction asks this stack;
// the renderer asks Form::takesUserAction for every input event, so that
// what reaches the program on the screen is what the platform lets through.
//
// A modal window stands from its modal show until it is hidden or unloaded;
// a message box from its show until it is answered or closed (Dialogs).
#include <cstdint>
#include <vector>

namespace le {

class Form;

class ModalStack {
public:
    // What stands: a modal window, or a message box by its serial.
    struct Entry {
        const Form* window = nullptr;
        std::uint64_t box = 0;
    };

    static void raiseWindow(const Form& f);
    static void dropWindow(const Form& f);
    static void raiseBox(std::uint64_t box);
    static void dropBox(std::uint64_t box);

    // The one in front (a modal window counts only while it is shown);
    // nothing stands when both fields are empty.
    static Entry front();
    static bool standing() {
        const Entry e = front();
        return e.window || e.box;
    }
    // Whether this box is the one in front: it takes its answer.
    static bool boxInFront(std::uint64_t box) { return box != 0 && front().box == box; }
    // How many times a window or a box came to stand in front so far: what
    // the user aimed at before the last one came was aimed with something
    // else in front (a key in a pop-up menu, gui/menu_keys.h).
    static std::uint64_t raises() { return raises_; }

private:
    static std::vector<Entry>& entries();
    static void changed();
    static inline std::uint64_t raises_ = 0;
};

}  // namespace le
