#include "traces/sampling_tick.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/color.h"
#include "platform/font.h"
#include "platform/numbers.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"
#include "traces/strip_layout.h"
#include "traces/trace_area.h"
#include "traces/trace_snapshot.h"

namespace le {

namespace {

// ---------------------------------------------------------------------------
// What differs between the strips, as data. LE1 is the odd one: it serves the
// single-screen mode and places several lines and texts its own way.
// ---------------------------------------------------------------------------

enum class TempText {
    RightOfStrip,  // at (x0 + 1855, line + 50)
    ByLevel,       // at x = 255 f - 2 f T - 50, its top on the line
};

enum class LfcText {
    AboveScaleFoot,  // at y0 + 255 f - 85
    AboveLine,       // at the line's y - 45
};

struct StripTraits {
    bool servesSingleScreen;  // the whole area while "Single Screen" is ticked
    int bandTop;              // the phase band starts at y0 + bandTop f
    bool lfc2BeforeLfc3;
    int lpcLevelBase;         // LPC line at y0 + f (lpcLevelBase - L)
    TempText tempText;
    LfcText lfcText;
    bool asymReferenceLine;   // white line at the LFC-2 reference in Asym mode
};

constexpr StripTraits FirstStrip{true, 25, true, 255, TempText::ByLevel, LfcText::AboveLine, false};
constexpr StripTraits OtherStrip{false, 28, false, 256, TempText::RightOfStrip, LfcText::AboveScaleFoot, true};

constexpr std::array<StripTraits, 8> Traits{FirstStrip, OtherStrip, OtherStrip, OtherStrip,
                                           OtherStrip, OtherStrip, OtherStrip, OtherStrip};

// ---------------------------------------------------------------------------
// Drawing constants.
// ---------------------------------------------------------------------------

constexpr int ScaleFactor = 8;
constexpr int ScaleFactorSingleScreen = 16;
constexpr int LineWidth = 2335;
constexpr int LineWidthSingleScreen = 9300;
constexpr int DotStep = 60;
constexpr int BandBottom = 263;   // the phase band ends at y0 + 263 f
constexpr int TextColumn = 1855;  // limit-line texts at x0 + 1855
constexpr int LfcLineLevel = 15;

// Without the grid (single-screen mode) nothing holds a strip's figures.
constexpr StripRect WholePlane{-1000000000, -1000000000, 1000000000, 1000000000};

constexpr Color Grey = 8421504;         // RGB(128, 128, 128)
constexpr Color Magenta = 16711935;     // colour 13 of the palette
constexpr Color DarkGreen = 32768;      // colour 2
constexpr Color LightGrey = 12632256;   // colour 7

struct CurveStyle {
    TraceCurve curve;
    Color colour;
};

constexpr CurveStyle Mat{CurveMat, ColorYellow};
constexpr CurveStyle Lfc3{CurveLfc3, 255};
constexpr CurveStyle Lfc2{CurveLfc2, ColorWhite};
constexpr CurveStyle Vis{CurveVis, ColorWhite};
constexpr CurveStyle Ir{CurveIr, 6579455};     // RGB(255, 100, 100)
constexpr CurveStyle Rh{CurveRh, 16755200};    // RGB(0, 170, 255)
constexpr CurveStyle Lfc{CurveLfc, 65280};
constexpr CurveStyle Lpc{CurveLpc, Magenta};
constexpr CurveStyle Sht{CurveSht, 11587071};  // RGB(255, 205, 176)

// The phase band's shade; phases 0, 1 and 7 draw none (-1).
Color bandColour(int phase) {
    switch (phase) {
        case 2: return 2302755;  // RGB(35, 35, 35)
        case 3: return 3947580;  // RGB(60, 60, 60)
        case 4: return 4934475;  // RGB(75, 75, 75)
        case 5: return ColorBlack;
        case 6: return 5723991;  // RGB(87, 87, 87)
        default: return -1;
    }
}

// A level is drawn on the 0..255 scale of its strip; anything outside that
// range is held at the nearest end, so that no strip draws into another.
int fitLevel(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 255)); }

// A number that fits a 16-bit cell (the SHT caption could hold anything).
int fitInteger(double v) { return static_cast<int>(std::clamp(roundHalfEven(v), -32768.0, 32767.0)); }

// ---------------------------------------------------------------------------
// One tick.
// ---------------------------------------------------------------------------

class Tick {
public:
    Tick(Station& st, int i)
        : st_(st),
          s_(st.s),
          log_(st.Log()),
          pic_(log_.Picture13),
          i_(i),
          n_(i + 1),
          traits_(Traits[static_cast<std::size_t>(i)]),
          single_(traits_.servesSingleScreen && SingleScreenOn(st)),
          f_(single_ ? ScaleFactorSingleScreen : ScaleFactor),
          x0_(single_ ? 0 : StripLayouts[static_cast<std::size_t>(i)].x0),
          y0_(single_ ? 0 : StripLayouts[static_cast<std::size_t>(i)].y0),
          lineWidth_(single_ ? LineWidthSingleScreen : LineWidth),
          last_(single_ ? LastSampleSingleScreen : LastSample),
          probes_(st.SoftwareSettings().Check4[i].value() == 1),
          area_(SingleScreenOn(st) ? WholePlane : StripDrawingArea(i)) {}

    void run() {
        pic_.setDrawFont(Font{"Terminal", 6.0});
        takeSamples();
        if (s_.TraceFrozen[i_] != 0) return;

        // A cursor left beyond the strip's end (by the other screen mode)
        // counts as the last sample.
        long c = std::min(s_.TraceCursor[i_], last_);
        const int phase = s_.LEPhase[i_];

        if (c < 7) nameLabel();
        band(c, phase);
        if (phase == 6) temperatureLine();
        if (c > 1) curves(c);
        for (int k = 0; k < TraceCurveCount; ++k) s_.TraceSamplePrevious(k, i_) = s_.TraceSample(k, i_);
        if (phase < 6) lineRequests();
        c = advanceCursor(c);
        if (phase != s_.PreviousPhase[i_]) phaseMark(c, phase);
    }

private:
    // --- step by step -------------------------------------------------------

    void takeSamples() {
        SharedState& s = s_;
        const int i = i_;
        s.TraceSample(CurveMat, i) = 2 * s.MatTemperature[i];
        s.TraceSample(CurveLfc3, i) = s.Lfc3Value[i];
        s.TraceSample(CurveLfc2, i) = s.Lfc2Value[i];
        s.TraceSample(CurveVis, i) = s.VisValue[i];
        s.TraceSample(CurveIr, i) = s.IrValue[i];
        s.TraceSample(CurveRh, i) = s.RhValue[i];
        s.TraceSample(CurveLfc, i) = s.LfcValue[i];
        s.TraceSample(CurveLpc, i) = s.LpcValue[i];
        // "---" (no reading) gives 0.
        s.TraceSample(CurveSht, i) = fitInteger(val(log_.Label41[i].caption()));
    }

    void nameLabel() {
        const double x = single_ ? 8840 : x0_ + 1960;
        text(x, y0_ + f_ + 45, Grey, "LE" + std::to_string(n_));
    }

    void band(long c, int phase) {
        const Color shade = bandColour(phase);
        if (shade < 0) return;
        const double x = x0_ + SampleStep * c + 8;
        line(x, y0_ + traits_.bandTop * f_, x, y0_ + BandBottom * f_, shade);
    }

    void temperatureLine() {
        const int level = fitLevel(2LL * s_.TempLimitLine[i_]);
        const double y = levelY(256, level);
        dots(y, ColorYellow);
        const std::string label = strNum(s_.TempLimitLine[i_]) + " C";
        if (traits_.tempText == TempText::RightOfStrip)
            text(x0_ + TextColumn, y + 50, ColorWhite, label);
        else
            text(255.0 * f_ - static_cast<double>(f_) * level - 50, y, ColorWhite, label);
    }

    void curves(long c) {
        const double x = x0_ + SampleStep * c;
        auto draw = [&](const CurveStyle& k) {
            line(x, levelY(256, fitLevel(s_.TraceSample(k.curve, i_))), x - SampleStep,
                 levelY(256, fitLevel(s_.TraceSamplePrevious(k.curve, i_))), k.colour);
        };
        draw(Mat);
        if (probes_) {
            if (traits_.lfc2BeforeLfc3) {
                draw(Lfc2);
                draw(Lfc3);
            } else {
                draw(Lfc3);
                draw(Lfc2);
            }
        }
        if (!single_) {
            draw(Vis);
            draw(Ir);
            draw(Rh);
        }
        draw(Lfc);
        draw(Lpc);
        if (s_.ShtTraceLE == n_) draw(Sht);
    }

    // Each one-shot request is served by the first tick that finds it,
    // whatever strip that is; the Asym reference line is drawn every tick.
    void lineRequests() {
        if (s_.LpcLineRequest == 1) {
            const int level = fitLevel(s_.LpcLimitLine[i_]);
            const double y = levelY(traits_.lpcLevelBase, level);
            dots(y, Magenta);
            text(x0_ + TextColumn, y - 85, ColorWhite, strNum(s_.LpcLimitLine[i_]));
            s_.LpcLineRequest = 0;
        }
        if (s_.LfcLineRequest == 1) {
            const double y = levelY(255, LfcLineLevel);
            dots(y, DarkGreen);
            const double textY = traits_.lfcText == LfcText::AboveLine ? y - 45 : y0_ + 255.0 * f_ - 85;
            text(x0_ + TextColumn, textY, ColorWhite, strNum(LfcLineLevel));
            s_.LfcLineRequest = 0;
        }
        // In the single-screen mode LE1 draws no VIS and leaves the request.
        if (s_.VisLineRequest == 1 && !single_) {
            const int level = fitLevel(s_.Row27LimitLine[i_]);
            dots(levelY(255, level), LightGrey);
            text(x0_ + TextColumn, y0_ + 255.0 * f_ - level - 85, ColorWhite, strNum(s_.Row27LimitLine[i_]));
            s_.VisLineRequest = 0;
        }
        if (traits_.asymReferenceLine && probes_ && inAsymMode())
            dots(levelY(255, fitLevel(s_.CalReference[i_])), ColorWhite);
    }

    // The mode caption of the engine's row in the start-selection window;
    // a window not loaded yet still has its design caption, never "Asym".
    bool inAsymMode() {
        if (!st_.SelectionStart.loaded()) return false;
        return st_.SelectionStart().modeLabel(i_).caption() == "Asym";
    }

    long advanceCursor(long c) {
        if (c < last_) {
            s_.TraceCursor[i_] = c + 1;
            return c + 1;
        }
        if (!log_.mnuScroll.checked()) {
            s_.TraceCursor[i_] = c;  // stays on the last sample
            return c;
        }
        s_.TraceCursor[i_] = 1;
        s_.TracedLE = i_;
        if (single_) {
            pic_.box(WholeTraceArea.left, WholeTraceArea.top, WholeTraceArea.right, WholeTraceArea.bottom,
                     ColorBlack, true);
            s_.TraceFrozen[0] = 0;
        } else {
            ColorRetard(st_);
            DrawTraceGrid(st_);
        }
        return 1;
    }

    void phaseMark(long c, int phase) {
        const double x = x0_ + SampleStep * c;
        line(x, y0_, x, y0_ + 5 * f_, ColorYellow);
        // The number stands left of the mark; near the strip's left edge it
        // is held inside the strip rather than written into the neighbour.
        text(std::max<double>(x0_, x - 140), y0_ + 10 * f_, ColorYellow, strNum(phase));
        if (phase == 6) SaveTraceSnapshot(st_, i_);
        s_.PreviousPhase[i_] = phase;
    }

    // --- drawing helpers ----------------------------------------------------

    // y of a level on the strip: y0 + f (base - level).
    double levelY(int base, int level) const { return y0_ + static_cast<double>(f_) * (base - level); }

    void dots(double y, Color colour) {
        for (int x = x0_; x <= x0_ + lineWidth_; x += DotStep) pic_.pset(keptX(x), keptY(y), colour);
    }

    void line(double x1, double y1, double x2, double y2, Color colour) {
        pic_.line(keptX(x1), keptY(y1), keptX(x2), keptY(y2), colour);
    }

    // A text starts inside the strip (its glyphs run on to the right).
    void text(double x, double y, Color colour, const std::string& t) {
        pic_.setDrawForeColor(colour);
        pic_.setCurrentX(keptX(x));
        pic_.setCurrentY(keptY(y));
        pic_.print(t);
    }

    // Every figure of the tick is held within the strip's own pixels, so it
    // never draws on the grid between the strips.
    double keptX(double x) const { return std::clamp<double>(x, area_.left, area_.right); }
    double keptY(double y) const { return std::clamp<double>(y, area_.top, area_.bottom); }

    Station& st_;
    SharedState& s_;
    LogForm& log_;
    PictureBox& pic_;
    const int i_;
    const int n_;
    const StripTraits& traits_;
    const bool single_;
    const int f_;
    const int x0_;
    const int y0_;
    const int lineWidth_;
    const long last_;
    const bool probes_;
    const StripRect area_;  // where the tick draws
};

}  // namespace

void TraceSamplingTick(Station& st, int i) { Tick(st, i).run(); }

}  // namespace le
