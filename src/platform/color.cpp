#include "platform/color.h"

#include <string>

#include "platform/errors.h"

namespace le {

namespace {

// "Invalid procedure call": an argument outside what the function accepts.

constexpr Color QbPalette[16] = {
    rgb(0, 0, 0),        // 0 black
    rgb(0, 0, 128),      // 1 blue
    rgb(0, 128, 0),      // 2 green
    rgb(0, 128, 128),    // 3 cyan
    rgb(128, 0, 0),      // 4 red
    rgb(128, 0, 128),    // 5 magenta
    rgb(128, 128, 0),    // 6 yellow (brown)
    rgb(192, 192, 192),  // 7 light grey
    rgb(128, 128, 128),  // 8 grey
    rgb(0, 0, 255),      // 9 light blue
    rgb(0, 255, 0),      // 10 light green
    rgb(0, 255, 255),    // 11 light cyan
    rgb(255, 0, 0),      // 12 light red
    rgb(255, 0, 255),    // 13 light magenta
    rgb(255, 255, 0),    // 14 light yellow
    rgb(255, 255, 255),  // 15 white
};

}  // namespace

Color qbColor(int index) {
    if (index < 0 || index > 15)
        throw RuntimeError(ErrInvalidCall, "Invalid procedure call: colour " + std::to_string(index));
    return QbPalette[index];
}

}  // namespace le
