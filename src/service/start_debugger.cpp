/*
 * Turns the polled step of the engine SelectedLE into list lines and prints that list on demand.
 * Each tick compares the step in the frame table with TraceLastStep, has the decoder write
 * TraceText, and adds one line or a block of lines to List1. The trace fields in SharedState carry
 * the progress from tick to tick, so emptying the list resets them too. Printing lets events run,
 * so ticks, emptying and closing can happen between two printed lines.
 */
#include "service/start_debugger.h"

#include <cmath>
#include <vector>

#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "service/dravo_parameters_form.h"
#include "service/espion_start_form.h"
#include "service/start_step_texts.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int SlotStartStop = 2;
constexpr int SlotStep = 5;
constexpr int SlotMatTemperature = 10;
constexpr int CommandStart = 1;
constexpr int FirstTextlessStep = 16;
constexpr int RegisterZ1 = 50;
const std::string Margin(10, ' ');

// Pads on the left and keeps the last three characters: 7 becomes "0007", then "007". A value
// above 999 loses its leading digits, 1234 giving "234".
std::string threeDigits(long value) {
    const std::string t = "000" + std::to_string(value);
    return t.substr(t.size() - 3);
}

void printHeader(Printer& p, const std::string& margin, bool english) {
    for (int k = 0; k < 3; ++k) p.print(" ");
    p.print(margin + (english ? "Print Debugger - Stamp" : "Impression Debugger - Stamp"));
    p.print(margin + std::string(40, '-'));
    for (int k = 0; k < 2; ++k) p.print(" ");
}

std::string sensorText(const SharedState& s, int i) {
    return " > AD0-   LPC= " + threeDigits(s.LpcValueCopy[i]) + "    LFC= " + threeDigits(s.LfcValueCopy[i]) +
           "    MAT= " + threeDigits(s.FrameTable(SlotMatTemperature, i));
}

}  // namespace

std::string DebuggerLinePrefix(int engineNumber, int step) {
    return " LE-" + std::to_string(engineNumber) + "   Step= " + threeDigits(step) + "    ";
}

std::optional<int> RegisterCaptionValue(const std::string& caption) {
    double v = 0;
    try {
        v = cdbl(caption);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    // NaN would pass the range test below, since both comparisons are false for it, and its cast
    // to int is undefined.
    if (!std::isfinite(v)) return std::nullopt;
    // Rounding comes before the range test: 255.4 becomes 255 and is kept, 255.5 becomes 256 and
    // is refused.
    v = roundHalfEven(v);
    if (v < 0 || v > 255) return std::nullopt;
    return static_cast<int>(v);
}

void ResetStartTrace(SharedState& s) {
    s.TraceLastStep = 0;
    s.TraceActive = 0;
    s.TraceSubState = 0;
}

void EmptyDebuggerList(Station& st, EspionStartForm& w) {
    w.List1.clear();
    ResetStartTrace(st.s);
}

void DecodageTexteFrancais(Station& st, EspionStartForm& w, Byte Tim, std::string& Champ, Byte Ret, Byte& Pas,
                           Byte z1, Byte z2, Byte z3) {
    SharedState& s = st.s;
    StepTextInputs in;
    in.english = w.english();
    if (s.SelectedLE >= 1 && s.SelectedLE <= EngineCount) {
        const int i = s.SelectedLE - 1;
        in.tachoM = s.TachoM[i];
        in.tachoV1 = s.TachoV1[i];
        in.tachoV2 = s.TachoV2[i];
    }
    DecodeStartStep(Tim, Champ, Ret, Pas, z1, z2, z3, in, s.TraceSubState);
}

void StartDebuggerTick(Station& st, EspionStartForm& w) {
    SharedState& s = st.s;
    const int n = s.SelectedLE;
    if (n >= 1 && n <= EngineCount) {
        const int i = n - 1;
        LogForm& log = st.Log();
        // One green tile among all the engines is enough to start following. TraceActive is not
        // cleared in this function, so the trace goes on after the tile changes colour.
        for (int k = 0; k < EngineCount; ++k) {
            if (log.Label26[k].backColor() != ColorRunning) continue;
            w.setCaption(w.english() ? "  Debugger startup (Start LE)-" + std::to_string(n) + ")"
                                     : "  Debugger de démarrage (Start LE-" + std::to_string(n) + ")");
            s.TraceActive = 1;
        }

        const long step = s.FrameTable(SlotStep, i);
        // A frame that failed part-way may leave a value that is no step in
        // the slot: it is passed over until the next frame.
        const bool isStep = step >= 0 && step <= 255;
        if (s.TraceActive == 1 && isStep && step != s.TraceLastStep) {
            const Byte Tim = static_cast<int>(step);
            // The decoder leaves the text alone when no rule matches, so an old text would
            // otherwise be listed with the new step.
            s.TraceText = "";
            if (s.FrameTable(SlotStartStop, i) == CommandStart) {
                const Byte z1 = s.StartDelayZ1[i], z2 = s.StartDelayZ2[i], z3 = s.StartDelayZ3[i];
                Byte Pas = 0;
                DecodageTexteFrancais(st, w, Tim, s.TraceText, n, Pas, z1, z2, z3);
                const std::string prefix = DebuggerLinePrefix(n, s.LEStep[i]);
                // Below 16 a step is listed even without a text: step 4 gives the bare prefix.
                // From 16 on, a step without one shows the sensor readings.
                if (Pas < FirstTextlessStep || !s.TraceText.empty())
                    w.List1.addItem(prefix + s.TraceText);
                else
                    w.List1.addItem(prefix + sensorText(s, i));

                // The decoder has already moved TraceSubState, so 1 together with step 2 means the
                // first pass; the second step 2 leaves it at 2 and adds nothing here.
                if (s.TraceSubState == 1 && Pas == 2) {
                    DravoParametersForm& params = st.DravoParameters();
                    std::optional<int> z[3];
                    for (int k = 0; k < 3; ++k) z[k] = RegisterCaptionValue(params.Label59[RegisterZ1 + k].caption());
                    for (const std::string& line : PhaseOneExtraLines(w.english(), z[0], z[1], z[2]))
                        w.List1.addItem(prefix + line);
                }
                if (Pas == PhaseFiveStep(z1, z2, z3)) {
                    for (const std::string& line : PhaseFiveExtraLines(w.english())) w.List1.addItem(prefix + line);
                    w.List1.addItem(" ");
                }
            }
            // Recorded even when slot 2 holds no start, so a step first seen then is not listed if
            // the start command arrives while it still stands.
            s.TraceLastStep = Tim;
        }
    }
    w.PrintList1.setEnabled(w.List1.listCount() > 1);
}

void PrintDebuggerList(EspionStartForm& w, StartDebuggerSession& d) {
    // A second click while lines are printed (events run between them) would
    // mix two printouts in one document.
    if (d.printing) return;
    d.printing = true;
    Printer& p = printer();
    printHeader(p, Margin, w.english());
    const int count = w.List1.listCount();
    int onDocument = 0;
    for (int j = 0; j < count; ++j) {
        // Lines emptied (or the window closed) meanwhile are gone: the
        // document ends with what was printed.
        if (!w.loaded() || j >= w.List1.listCount()) break;
        // Tested before a line is printed, not after, so 76 lines fill one document and only a
        // 77th opens a second with its own header.
        if (onDocument == DebuggerLinesPerDocument) {
            p.endDoc();
            printHeader(p, Margin, w.english());
            onDocument = 0;
        }
        p.print(Margin + w.List1.list(j));
        ++onDocument;
        EventLoop::current().doEvents();
    }
    p.endDoc();
    // The session is written after events have run, so it must outlive this call even if the
    // window closes meanwhile.
    d.printing = false;
}

}  // namespace le
