#include "traces/datalog_recorder.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/datalog2_form.h"
#include "traces/datalog_channels.h"
#include "traces/datalog_files.h"

namespace le {

namespace {

constexpr Color FlashBoxRestColor = ColorPanel;  // Log.Picture3 between flashes

// Channels of the " 'Agro'" group.
constexpr int GroupChannels[] = {0, 1, 2, 3, 4, 5, 9, 11, 12, 13, 14, 15, 16, 17};

void pump() { EventLoop::current().processPending(); }

ChannelTicks boxTicks(Datalog2Form& w) {
    ChannelTicks t{};
    for (int k = 0; k < DataloggerChannelCount; ++k) t[k] = w.Check1[k].value() == 1;
    return t;
}

void setAllBoxes(Datalog2Form& w, int value) {
    for (int k = 0; k < DataloggerChannelCount; ++k) w.Check1[k].setValue(value);
}

// The engine is on when its list line ends in "1"; before the list is
// filled (a window just re-created) the flag itself decides.
bool engineOn(Station& st, Datalog2Form& w, int i) {
    if (i < w.List1.listCount()) {
        const std::string& line = w.List1.list(i);
        return !line.empty() && line.back() == '1';
    }
    return st.s.DataloggerActive[i] == 1;
}

// The window names the day file of engine i, the program folder's bytes
// that are not printable ASCII as \xHH.
void showDayFile(Station& st, int i) { st.Datalog2().Label2.setCaption(outsideText(DayFilePath(st.s, i))); }

// What Activate shows until the next pass begins the engine's file.
constexpr const char* WaitingText = "Watting...";

std::string engineText(int i) { return "LE" + std::to_string(i + 1) + "  Datalogger: "; }

// Says once that a file of the recorder is of no use as it stands (the error
// log, and the error list's line of that file); said again only after it
// has worked meanwhile.
void reportFile(Station& st, const std::string& routine, const std::string& place, const std::string& what) {
    ReportOnce(st, "Datalog2 " + place, {"Datalog2", routine, what});
}

// The ticks of engine i's tick file; nothing when it is missing or
// unreadable. Its bad lines count as unticked and are said once, whichever
// routine reads the file first.
std::optional<ChannelTicks> takeTickFile(Station& st, int i, const std::string& routine) {
    const SharedState& s = st.s;
    const std::string path = TickFilePath(s, i);
    const auto read = ReadTickFile(s, i);
    if (!read) {
        // A file there that cannot be read is said now, before the engine
        // is switched on; a missing one is the file of an engine never set.
        std::string standing = strangeEntry(path);  // a link to nothing...
        if (standing.empty() && dirExists(path)) standing = "a folder";
        if (!standing.empty())
            reportFile(st, routine, path + " missing",
                       engineText(i) + path + ": " + standing + " stands in its place, its channels count as unticked");
        else if (fileExists(path))
            reportFile(st, routine, path + " missing",
                       engineText(i) + path + " cannot be read, its channels count as unticked");
        return std::nullopt;
    }
    FaultCleared(st, "Datalog2 " + path + " missing");
    if (read->badLines == 0) {
        FaultCleared(st, "Datalog2 " + path);
    } else {
        const std::string lines = read->badLines == 1 ? "1 line is" : std::to_string(read->badLines) + " lines are";
        reportFile(st, routine, path,
                   engineText(i) + path + ": " + lines + " not 0 or 1 (the first, " + read->firstBad +
                       "), taken as unticked");
    }
    return read->ticks;
}

std::string ticksText(const ChannelTicks& ticks) {
    std::string text;
    for (bool t : ticks) text += t ? '1' : '0';
    return text;
}

ChannelTicks ticksOfText(const std::string& text) {
    ChannelTicks ticks{};
    for (std::size_t k = 0; k < ticks.size() && k < text.size(); ++k) ticks[k] = text[k] == '1';
    return ticks;
}

// Writes the tick file of engine i; when the disk does not take it, the
// ticks chosen are kept for the passes until it does.
bool saveTicks(Station& st, int i, const ChannelTicks& ticks) {
    SharedState& s = st.s;
    if (!WriteTickFile(s, i, ticks)) {
        s.DataloggerTicksUnsaved[i] = ticksText(ticks);
        return false;
    }
    s.DataloggerTicksUnsaved[i].clear();
    // Whole again: a later fault of the file is said again.
    const std::string path = TickFilePath(s, i);
    FaultCleared(st, "Datalog2 " + path);
    FaultCleared(st, "Datalog2 " + path + " missing");
    return true;
}

// The ticks of an engine that is on, for this pass: those chosen at
// Activate when its tick file could not be written then (the file is tried
// again); else the file's; a missing or unreadable tick file records
// fillers in every channel and is reported once.
ChannelTicks passTicks(Station& st, int i) {
    if (const std::string unsaved = st.s.DataloggerTicksUnsaved[i]; !unsaved.empty()) {
        const ChannelTicks chosen = ticksOfText(unsaved);
        saveTicks(st, i, chosen);
        return chosen;
    }
    if (auto ticks = takeTickFile(st, i, "ExecuteT1")) return *ticks;
    const std::string path = TickFilePath(st.s, i);
    reportFile(st, "ExecuteT1", path + " missing",
               engineText(i) + path + " missing or unreadable, every channel recorded as 000");
    return ChannelTicks{};
}

void flash(Station& st) {
    LogForm& log = st.Log();
    log.Picture3.setVisible(true);
    log.Picture3.setBackColor(ColorFlash);
    Datalog2Form& w = st.Datalog2();
    w.Picture1.setBackColor(ColorFlash);
    w.Label19.setBackColor(ColorFlash);
    w.Timer2.setEnabled(true);
}

// A record written to its day file: the window shows its time and the count
// before it, the count goes up and the window flashes.
void recordWritten(Station& st, const std::string& timeText) {
    SharedState& s = st.s;
    Datalog2Form& w = st.Datalog2();
    w.Label6.setCaption(timeText);
    w.Label19.setCaption(std::to_string(s.RecordCount));
    s.RecordCount = s.RecordCount + 1;
    flash(st);
}

// The header of a new day file, as it waits among the file's lines: the
// only writing of a day file that ends in the line holding one blank.
bool isHeader(const std::string& bytes) {
    constexpr std::string_view end = "\r\n \r\n";
    return bytes.size() >= end.size() && bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// Who appends an engine's records, for the messages of a day file that
// does not take them; a record that waited for the disk counts when the
// file takes it, and the window shows it under its own minute. A header
// that waited counts as the header of a new file does: the window's time
// and count shown stay.
LineWriter recordWriter(Station& st, int i) {
    LineWriter writer{"Datalog2", "ExecuteT1", "LE" + std::to_string(i + 1) + "'s datalogger records"};
    writer.writtenLate = [&st](const std::string& bytes) {
        // At the exit the windows are gone (the last try of the waiting
        // lines comes after them): only the count.
        if (st.ended || !st.Log.loaded() || !st.Datalog2.loaded()) {
            st.s.RecordCount = st.s.RecordCount + 1;
            return;
        }
        if (isHeader(bytes)) {
            st.s.RecordCount = st.s.RecordCount + 1;
            flash(st);
            return;
        }
        recordWritten(st, bytes.substr(0, bytes.find(',')));
    };
    return writer;
}

// One engine of the pass. Returns false when the program has ended meanwhile.
bool recordEngine(Station& st, int i) {
    SharedState& s = st.s;
    Datalog2Form& w = st.Datalog2();
    if (i < w.List1.listCount()) w.List1.setListIndex(i);
    const bool on = engineOn(st, w, i);
    const ChannelTicks ticks = on ? passTicks(st, i) : ChannelTicks{};

    if (!dirExists(StatFolder(s))) makeDir(StatFolder(s));
    const std::string path = DayFilePath(s, i);
    // The window names the day file of the engine it shows, not of every
    // engine the pass goes through (the last of which would stay).
    if (i == s.DataloggerLE) showDayFile(st, i);
    if (!on) return true;

    bool written;
    // A day file whose header waits for the disk is begun: its records
    // wait behind the header.
    if (fileExists(path) || LinesWaitFor(st, path)) {
        pump();
        if (st.ended) return false;
        const std::string record = DataloggerRecord(s.CurrentTimeText, s.CurrentDateText, ReadChannels(st, i, ticks));
        // Whole or not at all; a record the file does not take waits, in
        // order, until the disk takes it (common/appended_lines.h).
        written = AppendLine(st, path, record, recordWriter(st, i));
        pump();
        if (st.ended) return false;
        if (written) {
            FaultCleared(st, "Datalog2 " + path);
            recordWritten(st, s.CurrentTimeText);
        }
        return true;
    }
    // A new day file: its header, no record; the window's time and count
    // stay as they are. Made whole; a file the disk does not take begins
    // with its header waiting, as a record would (whole or absent, written
    // with the records behind it when the disk takes them).
    const std::string header = DayFileHeader(s.CurrentTimeText, s.CurrentDateText);
    written = writeFileAtomic(hostPath(path), header) || AppendLine(st, path, header, recordWriter(st, i));
    if (!written) return true;
    FaultCleared(st, "Datalog2 " + path);
    s.RecordCount = s.RecordCount + 1;
    flash(st);
    return true;
}

}  // namespace

void AffListe(Station& st) {
    Datalog2Form& w = st.Datalog2();
    w.List1.clear();
    for (int i = 0; i < EngineCount; ++i)
        w.List1.addItem(" LE_" + std::to_string(i) + "_" + std::to_string(int(st.s.DataloggerActive[i])));
}

void DatalogSetUp(Station& st) {
    SharedState& s = st.s;
    Datalog2Form& w = st.Datalog2();
    w.Timer4.setEnabled(false);  // one tick, whatever it meets
    // The engine the "Datalogger" item was chosen for, else (the window's
    // creation) the trace strip in hand.
    const int wanted = s.DataloggerSetUpLE >= 0 ? s.DataloggerSetUpLE : int(s.TracedLE);
    s.DataloggerSetUpLE = -1;
    s.DataloggerLE = static_cast<Byte>(wanted >= 0 && wanted < EngineCount ? wanted : 0);
    const int i = s.DataloggerLE;

    const bool on = i < w.List1.listCount() && !w.List1.list(i).empty() && w.List1.list(i).back() == '1';
    w.DatalogActivation.setBackColor(on ? ColorStarted : ColorIdle);

    const bool probes = st.SoftwareSettings().Check4[0].value() == 1;
    for (int k = 12; k <= 17; ++k) w.Check1[k].setVisible(probes);

    w.Label15.setCaption("LE-" + std::to_string(i + 1));
    // Its own engine's day file from the opening, not the one the last
    // pass named for the engine the window showed before.
    showDayFile(st, i);

    setAllBoxes(w, 0);
    // The ticks the passes record: those chosen at Activate while their
    // file waits for the disk, else the file's.
    if (const std::string& unsaved = s.DataloggerTicksUnsaved[i]; !unsaved.empty()) {
        const ChannelTicks chosen = ticksOfText(unsaved);
        for (int k = 0; k < DataloggerChannelCount; ++k) w.Check1[k].setValue(chosen[k] ? 1 : 0);
    } else if (auto ticks = takeTickFile(st, i, "Timer4.Timer"))
        for (int k = 0; k < DataloggerChannelCount; ++k) w.Check1[k].setValue((*ticks)[k] ? 1 : 0);

    AffListe(st);
}

void DatalogActivate(Station& st) {
    SharedState& s = st.s;
    Datalog2Form& w = st.Datalog2();
    w.Label6.setCaption(s.CurrentTimeText);
    w.Label2.setCaption(WaitingText);
    const std::string path = TickFilePath(s, s.DataloggerLE);
    if (!saveTicks(st, s.DataloggerLE, boxTicks(w)))
        LogError(st, {"Datalog2", "DatalogActivation.Click",
                      engineText(s.DataloggerLE) + path + " cannot be written (" + lastFileError() +
                          "): the channels chosen are recorded, and the file written when the disk takes it"});
    s.RecordCount = 0;
    w.Frame1.setEnabled(false);
    w.DatalogActivation.setBackColor(ColorStarted);
    w.Label19.setCaption("0");
    s.DataloggerActive[s.DataloggerLE] = 1;
    AffListe(st);
}

void DatalogDeactivate(Station& st) {
    SharedState& s = st.s;
    Datalog2Form& w = st.Datalog2();
    w.Frame1.setEnabled(false);
    w.DatalogActivation.setBackColor(ColorIdle);
    s.DataloggerActive[s.DataloggerLE] = 0;
    AffListe(st);
}

void FollowTheDayFile(Station& st) {
    Datalog2Form& w = st.Datalog2();
    const std::string& shown = w.Label2.caption();
    // Before its set-up names a file, and while Activate waits for the
    // next pass, the window names none.
    if (shown.empty() || shown == WaitingText) return;
    showDayFile(st, st.s.DataloggerLE);
}

void DatalogTickAll(Station& st) { setAllBoxes(st.Datalog2(), 1); }

void DatalogUntickAll(Station& st) { setAllBoxes(st.Datalog2(), 0); }

void DatalogTickGroup(Station& st) {
    Datalog2Form& w = st.Datalog2();
    setAllBoxes(w, 0);
    for (int k : GroupChannels) w.Check1[k].setValue(1);
}

void DatalogPeriodTick(Station& st) {
    if (st.s.DataloggerPassRunning == 1) return;
    pump();
    if (st.ended) return;
    ExecuteT1(st);
}

void ExecuteT1(Station& st) {
    SharedState& s = st.s;
    if (s.DataloggerPassRunning == 1) return;
    s.DataloggerPassRunning = 1;
    struct Done {
        SharedState& s;
        ~Done() { s.DataloggerPassRunning = 0; }
    } done{s};

    for (int i = 0; i < EngineCount; ++i) {
        // One engine's failure leaves the others' records.
        bool goOn = true;
        try {
            goOn = recordEngine(st, i);
        } catch (const RuntimeError& e) {
            LogError(st, {"Datalog2", "ExecuteT1", "LE" + std::to_string(i + 1) + ": " + e.what()});
        }
        if (!goOn) return;
        pump();
        if (st.ended) return;
    }
    Datalog2Form& w = st.Datalog2();
    if (w.List1.listCount() > 0) w.List1.setListIndex(0);
}

void DatalogFlashEnd(Station& st) {
    LogForm& log = st.Log();
    log.Picture3.setVisible(false);
    log.Picture3.setBackColor(FlashBoxRestColor);
    Datalog2Form& w = st.Datalog2();
    w.Picture1.setBackColor(ColorWindow);
    w.Label19.setBackColor(ColorWindow);
    w.Timer2.setEnabled(false);
}

}  // namespace le
