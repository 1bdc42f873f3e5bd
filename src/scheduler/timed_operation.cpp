#include "scheduler/timed_operation.h"

#include <cctype>

#include "common/start_on_wire.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStart = 1;
constexpr int CountdownX = 500;
constexpr int CountdownY = 60;

std::string lastChars(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// A whole number of hours from 1 to 9999: up to four digits, not all of
// them 0 (an empty box or "0" asks for no run at all).
bool wholeHours(const std::string& t) {
    if (t.empty() || t.size() > 4) return false;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return t.find_first_not_of('0') != std::string::npos;
}

// Steps 1 to 4 of a START for entry e: hours, nothing counted yet, start
// minute now. The start minute's hour is begun, not to be counted again
// should the tick's bookkeeping of this minute come after the START.
void armEntry(Station& st, int e, long hours) {
    SharedState& s = st.s;
    s.OpDurationHours[e] = hours;
    s.OpDurationElapsed[e] = 0;
    s.CurrentMinuteText = s.CurrentTimeText.size() >= 5 ? s.CurrentTimeText.substr(3, 2) : std::string();
    s.OpDurationStartMinute[e] = cbyte(val(s.CurrentMinuteText));
    s.OpDurationTick[e] = 0;
    s.OpDurationCounted[e] = 1;
}

void setDayBarsEnabled(Station& st, bool enabled) {
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) w.dayBar(i).setEnabled(enabled);
}

void rowIdle(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    w.nameLabel(i).setBackColor(ColorIdle);
    w.modeLabel(i).setBackColor(ColorIdle);
}

// The run of engine entry e is over: its row idle, the entry disarmed.
void closeEngineRun(Station& st, int e) {
    rowIdle(st, e);
    st.s.OpDurationActive[e] = 0;
}

// The all-engine run is over: "Arrêt", every row idle, the entry disarmed,
// and what "Start All LE" disabled for the run ("Start All LE" itself and
// the day bars) usable again.
void closeAllEnginesRun(Station& st) {
    st.SelectionStart().Label180.setCaption("Arrêt");
    for (int k = 0; k < EngineCount; ++k) rowIdle(st, k);
    st.s.OpDurationActive[AllEnginesEntry] = 0;
    LogForm& log = st.Log();
    log.StartAllLE.setBackColor(ColorIdle);
    log.StartAllLE.setEnabled(true);
    setDayBarsEnabled(st, true);
}

// Engine i's run is one the end of a timed run stops: its order stands, its
// start is under way, or said not confirmed (the board may run it).
bool runToEnd(Station& st, int i) {
    const SharedState& s = st.s;
    return s.StartStopCommand[i] == CommandStart || StartUnderWay(s, i) || StartUnconfirmed(s, i);
}

// The end of a timed run stops engine i: planned, and no supervision
// restarts it.
void stopAtEnd(Station& st, int i) {
    st.s.NormalRestartWatch[i] = 0;
    StopLERoutine(st, i + 1, StopBy::Schedule);
}

// The hours of engine entry e are reached: its engine stopped if it may run,
// and the run is over in every case (a run whose start was never made ends
// with no stop, and stops no later start of the engine).
void endEngineRun(Station& st, int e) {
    const bool stops = runToEnd(st, e);
    closeEngineRun(st, e);
    if (stops) stopAtEnd(st, e);
}

// The hours of the all-engine run are reached: every engine still told to
// run is stopped.
void endAllEnginesRun(Station& st) {
    for (int i = 0; i < EngineCount; ++i) {
        if (!runToEnd(st, i)) continue;
        if (st.s.OpDurationActive[AllEnginesEntry] == 1) closeAllEnginesRun(st);
        stopAtEnd(st, i);
    }
}

}  // namespace

std::string CountdownText(long elapsedHours, int minutes) {
    return lastChars("0000" + std::to_string(elapsedHours), 4) + " h " + lastChars("00" + std::to_string(minutes), 2);
}

void OperationDurationOpening(Station& st) {
    SharedState& s = st.s;
    OperationDurationForm& d = st.OperationDuration();
    d.Text1.setText("");
    const int e = s.OpDurationLE;
    if (e == AllEnginesEntry) {
        d.Label2.setCaption("LE-All");
        LogForm& log = st.Log();
        d.setLeft(static_cast<int>(log.left() + roundHalfEven(log.width() / 2.0) - 1605));
        d.setTop(static_cast<int>(roundHalfEven(log.top() + roundHalfEven(log.height() / 2.0) - 1132.5)));
    } else {
        d.Label2.setCaption("LE-" + strNum(e + 1));
        SelectionStartForm& w = st.SelectionStart();
        d.setLeft(static_cast<int>(w.left() + roundHalfEven(w.Picture1.width() / 2.0)));
        d.setTop(w.top() + w.Picture1.top() + 1550 + 720 * e);
    }
    d.Timer1.setEnabled(false);
}

void OperationDurationStart(Station& st) {
    SharedState& s = st.s;
    OperationDurationForm& d = st.OperationDuration();
    SelectionStartForm& w = st.SelectionStart();
    const int e = s.OpDurationLE;
    const OperationDurationForm* dialog = st.OperationDuration.peek();
    w.Label13.setCaption(std::to_string(e));
    const std::string hours = d.Text1.text();
    // An empty box or no hours is refused as any other entry that is no
    // whole number: closing the dialog on it would start nothing and leave
    // what the opening disabled ("Start All LE", the day bars) disabled.
    if (!wholeHours(hours)) {
        MsgBox("Operation duration: the hours must be a whole number from 1 to 9999 ", BoxExclamation,
               " Warning!");
        // The dialog stays open for a new entry, typed where it was refused:
        // the refused text is selected, so that what is typed replaces it.
        if (st.OperationDuration.peek() == dialog) {
            d.Text1.setFocus();
            d.Text1.setSelStart(0);
            d.Text1.setSelLength(static_cast<int>(d.Text1.text().size()));
        }
        return;
    }
    // The dialog stays up while the start waits for the parameter read: no
    // second START or CANCEL meanwhile.
    d.STARTLEOpDuration.setEnabled(false);
    d.CANCELLEOpDuration.setEnabled(false);
    const long h = clng(val(hours));
    if (e < AllEnginesEntry) {
        if (w.modeLabel(e).caption() == "Normal" && w.nameLabel(e).backColor() == ColorSelected) {
            armEntry(st, e, h);
            w.nameLabel(e).setBackColor(ColorStarted);
            w.modeLabel(e).setBackColor(ColorStarted);
            GiveStartCommand(s, e);
            s.OpDurationActive[e] = 1;
            if (e == 0) {
                w.Label177.setCaption(std::to_string(h));
                w.Label175.setCaption("0");
                w.Label182.setCaption(std::to_string(s.OpDurationStartMinute[0]));
                w.Label178.setCaption("0");
            }
            LectParamStamp(st, e, StartBy::Operator);
        }
    } else {
        armEntry(st, AllEnginesEntry, h);
        DemarrageCollectif(st);
        // Unless "Stop All LE" ended the walk and the timed run with it.
        if (s.OpDurationActive[AllEnginesEntry] == 1) st.Log().StartAllLE.setBackColor(ColorActiveButton);
    }
    // Unless "Stop All LE" closed it during the start (a new opening is
    // left alone).
    if (st.OperationDuration.peek() == dialog) st.OperationDuration.unload();
}

void OperationDurationCancel(Station& st) {
    SharedState& s = st.s;
    // "Start All LE" armed the all-engine entry and disabled the bars before
    // it opened the dialog: a CANCEL takes both back.
    if (s.OpDurationLE == AllEnginesEntry) {
        s.OpDurationActive[AllEnginesEntry] = 0;
        setDayBarsEnabled(st, true);
        st.Log().StartAllLE.setBackColor(ColorIdle);
    }
    st.OperationDuration.unload();
    st.Log().StartAllLE.setEnabled(true);
}

void TimedStartNotMade(Station& st, int i) {
    if (i < 0 || i >= EngineCount || st.s.OpDurationActive[i] != 1 || runToEnd(st, i)) return;
    closeEngineRun(st, i);
}

void EndTimedRunsAtMidnight(Station& st) {
    SharedState& s = st.s;
    for (int e = 0; e < EngineCount; ++e)
        if (s.OpDurationActive[e] == 1) closeEngineRun(st, e);
    // The all-engine run once it is under way: not while its dialog waits
    // for the hours (the operator's START starts it after midnight), nor
    // while its walk still starts engines.
    const bool dialogWaits = st.OperationDuration.loaded() && s.OpDurationLE == AllEnginesEntry;
    if (s.OpDurationActive[AllEnginesEntry] == 1 && !dialogWaits && s.CollectiveStartWalking == 0)
        closeAllEnginesRun(st);
}

void OpDurationCountdown(Station& st, int e) {
    SharedState& s = st.s;
    const int m = static_cast<int>(val(s.CurrentMinuteText));
    if (m == s.OpDurationStartMinute[e] && s.OpDurationCounted[e] == 0) {
        s.OpDurationElapsed[e] = s.OpDurationElapsed[e] + 1;
        if (s.OpDurationHours[e] <= s.OpDurationElapsed[e]) {
            if (e < AllEnginesEntry)
                endEngineRun(st, e);
            else
                endAllEnginesRun(st);
        }
        s.OpDurationCounted[e] = 1;
    }
    s.OpDurationTick[e] = s.OpDurationTick[e] + 1 == 60 ? 0 : s.OpDurationTick[e] + 1;
    if (m != s.OpDurationStartMinute[e]) s.OpDurationCounted[e] = 0;

    const std::string text = CountdownText(s.OpDurationElapsed[e], s.OpDurationTick[e]);
    SelectionStartForm& w = st.SelectionStart();
    if (e < AllEnginesEntry) {
        PictureBox& bar = w.dayBar(e);
        bar.setCurrentX(CountdownX);
        bar.setCurrentY(CountdownY);
        bar.print(text);
    } else {
        w.Label42.setCaption(text);
        w.Label175.setCaption(std::to_string(s.OpDurationElapsed[e]));
        w.Label176.setCaption(s.CurrentMinuteText);
        w.Label177.setCaption(std::to_string(s.OpDurationHours[e]));
        w.Label178.setCaption(std::to_string(s.OpDurationTick[e]));
        w.Label182.setCaption(std::to_string(s.OpDurationStartMinute[e]));
    }
}

}  // namespace le
