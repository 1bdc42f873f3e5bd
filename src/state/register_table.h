#pragma once
// The fixed attributes of the board's 32 parameter registers (32..63): row k
// is register 32 + k. Titles are given without the blanks the parameter window
// pads them with; untitled rows have the empty text. The Min and Max texts are
// what the value box shows (for the clock rows 1..8 they describe the coding,
// they are not numbers); the default is the decimal text the default button
// puts into the working copy.
#include <array>
#include <string_view>

namespace le {

constexpr int RegisterRowCount = 32;
constexpr int FirstRegister = 32;      // register number of row 0
constexpr int RegisterTitleWidth = 40; // the parameter window pads titles to this

// How the value box opens for a row: locked rows (0..8) are shown red and
// cannot be changed, orange rows (9..17) are editable on an orange box, plain
// rows (18..31) on the box's own colour.
enum class RegisterEditorClass { Locked, Orange, Plain };

struct RegisterRow {
    std::string_view title;
    std::string_view minText;
    std::string_view maxText;
    std::string_view defaultValue;
    RegisterEditorClass editor;
};

extern const std::array<RegisterRow, RegisterRowCount> RegisterTable;

}  // namespace le
