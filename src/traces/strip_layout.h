#pragma once
// Geometry of the trace area Log.Picture13 (twips, origin top-left, y down):
// eight strips, LE1..LE4 in the upper row and LE5..LE8 in the lower one,
// each with the origin its trace is drawn from and the rectangle that erases
// it. The rectangles are not a perfect tiling: neighbours touch or overlap
// by a few twips, and erasing one strip blanks what they share.
#include <array>

namespace le {

constexpr int TraceAreaWidth = 9340;
constexpr int TraceAreaHeight = 4215;
constexpr int TraceAreaBottom = 4214;  // last row a filled box reaches

// Samples lie 7 twips apart: sample c of a strip is at x = x0 + 7 c.
constexpr int SampleStep = 7;
constexpr long LastSample = 331;            // eight strips
constexpr long LastSampleSingleScreen = 1321;  // LE1 over the whole area

// The mouse selects a strip by column and row of this size.
constexpr int SelectColumnWidth = 2343;
constexpr int SelectRowHeight = 2107;

struct StripRect {
    int left, top, right, bottom;  // both corners included
};

struct StripLayout {
    int x0, y0;        // origin of the trace
    StripRect erase;   // filled black by ColorRetard, dark blue by "Clear Screen"
};

inline constexpr std::array<StripLayout, 8> StripLayouts{{
    {0, 0, {0, 0, 2343, 2107}},           // LE1
    {2343, 0, {2343, 0, 4678, 2107}},     // LE2
    {4678, 0, {4678, 0, 7013, 2107}},     // LE3
    {7005, 0, {7005, 0, 9340, 2107}},     // LE4
    {0, 2115, {0, 2107, 2335, 4214}},     // LE5
    {2343, 2115, {2343, 2107, 4678, 4214}},  // LE6
    {4678, 2115, {4678, 2107, 7013, 4214}},  // LE7
    {7005, 2115, {7005, 2107, 9340, 4214}},  // LE8
}};

// LE1's strip in the single-screen mode: the whole area.
inline constexpr StripRect WholeTraceArea{0, 0, TraceAreaWidth, TraceAreaBottom};

}  // namespace le
