#pragma once
// Colours are the numbers r + 256*g + 65536*b (red in the lowest byte).
// System colours are symbolic values above 0xFFFFFF so that they never equal
// an RGB number; the renderer resolves them.
#include <cstdint>

namespace le {

using Color = std::int64_t;

constexpr Color rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr Color ColorIdle = 0x8000000F;        // button face
constexpr Color ColorWindow = 0x80000005;      // window background
constexpr Color ColorWindowText = 0x80000008;  // window text
constexpr Color ColorButtonText = 0x80000012;  // button text

constexpr bool isSystemColor(Color c) { return c > 0xFFFFFF; }

// QBColor palette of 16 colours.
Color qbColor(int index);

constexpr Color ColorBlack = 0;
constexpr Color ColorRed = 255;
constexpr Color ColorGreen = 65280;
constexpr Color ColorOrange = 33023;
constexpr Color ColorCyan = 16776960;
constexpr Color ColorGrey = 12632256;
constexpr Color ColorWhite = 16777215;
constexpr Color ColorYellow = 65535;
constexpr Color ColorPanel = 16761024;

}  // namespace le
