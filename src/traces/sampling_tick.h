#pragma once
// The sampling tick of a trace strip: every 500 ms each running engine adds
// one sample to its strip of Log.Picture13 (nine curves as short segments
// over a band shaded by phase), draws its limit lines on request, the
// reference line of an engine in Asym mode, marks each phase change, and
// saves the whole area when the engine enters phase 6. One routine serves
// the eight engines; LE1 also serves the single-screen mode.
namespace le {

class Station;

// The nine curves, in the cells of TraceSample / TraceSamplePrevious.
enum TraceCurve {
    CurveMat = 0,   // twice the magnetron temperature
    CurveLfc3 = 1,
    CurveLfc2 = 2,
    CurveVis = 3,
    CurveIr = 4,
    CurveRh = 5,
    CurveLfc = 6,
    CurveLpc = 7,
    CurveSht = 8,   // the number the SHT column's caption begins with
};
constexpr int TraceCurveCount = 9;

// One tick of engine i's sampling timer (0..7).
void TraceSamplingTick(Station& st, int i);

}  // namespace le
