/*
 * Keeps three places in step: the dialog's boxes, the four test window texts in SharedState and
 * the settings file. The opening tick loads the file into the boxes item by item, then copies the
 * time boxes to the shared texts. The confirm step goes the other way: it checks the boxes, writes
 * the file, and only then updates the time boxes and the shared texts. The pairs A and B have no
 * box here; they travel through SharedState so that a rewrite of the whole file does not lose
 * them.
 */
#include "scheduler/lfc3_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "common/day_bar_occupation.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "scheduler/lfc_reference_files.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int OffsetFromLogLeft = 12090;
constexpr int OffsetFromLogTop = 1215;
constexpr int ThresholdMax = 130;

bool allDigits(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The last two characters of "00" followed by the text ("7" -> "07",
// "" -> "00").
std::string twoDigits(const std::string& t) {
    // The two zeros guarantee at least two characters, so size() - 2 cannot wrap round. A longer
    // text would lose its front ("123" gives "23"), which is why the callers let timeText limit
    // the length first.
    const std::string padded = "00" + t;
    return padded.substr(padded.size() - 2);
}

// The length limit refuses "0130" although its value is in range.
bool threshold(const std::string& t) { return allDigits(t) && t.size() <= 3 && val(t) <= ThresholdMax; }

// An hour or a minute: empty (00), or one or two digits up to `max`.
bool timeText(const std::string& t, int max) { return t.empty() || (allDigits(t) && t.size() <= 2 && val(t) <= max); }

struct TimeField {
    const char* name;
    int max;
    const char* range;
};
// Index k must mean the same field here, in timeBox(k), in testWindowTexts and in the times of the
// file; a change of order in one needs the same change in the others.
constexpr std::array<TimeField, 4> TimeFields{{
    {"START test hour", 23, "00 to 23"},
    {"START test minute", 59, "00 to 59"},
    {"STOP test hour", 23, "00 to 23"},
    {"STOP test minute", 59, "00 to 59"},
}};

// The message for the first entry that cannot be stored, if any.
std::optional<std::string> entryFault(RefLevelTrigLFC3Form& d) {
    if (!threshold(d.Text1.text())) return "Value H1 must be a whole number from 0 to 130 ";
    if (!threshold(d.Text2.text())) return "Value H2 must be a whole number from 0 to 130 ";
    for (int k = 0; k < 4; ++k)
        if (!timeText(d.timeBox(k).text(), TimeFields[k].max))
            return std::string(TimeFields[k].name) + " must be a whole number from " + TimeFields[k].range + " ";
    return std::nullopt;
}

std::array<std::string*, 4> testWindowTexts(SharedState& s) {
    return {&s.TestStartHour, &s.TestStartMinute, &s.TestStopHour, &s.TestStopMinute};
}

}  // namespace

void Lfc3DialogOpening(Station& st) {
    SharedState& s = st.s;
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    d.Timer1.setEnabled(false);
    // Width and flag change together, because Lfc3WidthSwitch decides by the flag alone which
    // width comes next.
    if (s.Lfc3PanelWide == 1) {
        d.setWidth(RefLevelTrigLFC3Form::NarrowWidth);
        s.Lfc3PanelWide = 0;
    }
    LogForm& log = st.Log();
    d.move(log.left() + OffsetFromLogLeft, log.top() + OffsetFromLogTop);
    d.Label2.setCaption(std::to_string(s.LfcSelectedLE + 1));

    // An item the file does not give, or a threshold or time it holds that
    // could not have been stored, keeps what the dialog has.
    const auto items = ReadLfc3File(st, ItemReading::AsText);
    // Starts as "every item was read" and turns false below for one that was read but is out of
    // range: an H1 of "131" leaves its box alone and makes the file count as damaged.
    bool whole = items && items->whole();
    if (items) {
        for (int i = 0; i < 8; ++i) {
            if (items->pairA[i]) s.Lfc3PairA[i] = *items->pairA[i];
            if (items->pairB[i]) s.Lfc3PairB[i] = *items->pairB[i];
        }
        for (auto [box, item] : {std::pair{&d.Text1, &items->h1}, std::pair{&d.Text2, &items->h2}}) {
            if (*item && threshold(**item))
                box->setText(**item);
            else
                whole = false;
        }
        for (int k = 0; k < 4; ++k) {
            const auto& item = items->times[k];
            if (item && timeText(*item, TimeFields[k].max))
                d.timeBox(k).setText(twoDigits(*item));
            else
                whole = false;
        }
    }
    const auto texts = testWindowTexts(s);
    // Done even when the file could not be read, so the shared texts follow whatever the boxes
    // hold.
    for (int k = 0; k < 4; ++k) *texts[k] = d.timeBox(k).text();
    NoteLfcFileRead(st, "RefLevelTrigLFC3", "Timer1.Timer", Lfc3FileName, whole, s.Lfc3FileReported);
}

void Lfc3WidthSwitch(Station& st) {
    SharedState& s = st.s;
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    const bool wide = s.Lfc3PanelWide == 1;
    d.setWidth(wide ? RefLevelTrigLFC3Form::NarrowWidth : RefLevelTrigLFC3Form::WideWidth);
    s.Lfc3PanelWide = wide ? 0 : 1;
}

void Lfc3BlinkTick(Station& st) {
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    d.Picture1.setBackColor(ColorFlash);
    // The regulation takes LE1's level from this same caption of the main window.
    d.Label4.setCaption(st.Log().Label42[st.s.LfcSelectedLE].caption());
    d.Timer3.setEnabled(true);
    d.Timer2.setEnabled(false);
}

void Lfc3Valide(Station& st) {
    SharedState& s = st.s;
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    if (const auto fault = entryFault(d)) {
        MsgBox(*fault, BoxExclamation, " Warning!");
        return;
    }
    Lfc3Settings settings;
    for (int i = 0; i < 8; ++i) {
        settings.pairA[i] = s.Lfc3PairA[i];
        settings.pairB[i] = s.Lfc3PairB[i];
    }
    settings.h1 = d.Text1.text();
    settings.h2 = d.Text2.text();
    // "7" is written as "07" and an empty box as "00". The boxes take this form only after the
    // write, so a failed write leaves them as typed.
    for (int k = 0; k < 4; ++k) settings.times[k] = twoDigits(d.timeBox(k).text());
    if (!WriteLfc3File(st, settings)) {
        MsgBox("The file " + outsideText(Lfc3FilePath(st)) + " can't be written ! ", BoxExclamation, " Warning!");
        return;
    }
    const auto texts = testWindowTexts(s);
    for (int k = 0; k < 4; ++k) {
        d.timeBox(k).setText(settings.times[k]);
        *texts[k] = settings.times[k];
    }

    // Hidden, not unloaded: RegulationLFC3LE1 reads H1 and H2 straight from the boxes of this
    // dialog.
    d.hide();
    SelectionStartForm& w = st.SelectionStart();
    w.hide();
    // The index counts from 0, so 0 is LE1 and not "no bar".
    if (s.SelectedBarLE == 0) {
        PictureBox& bar = w.dayBar(0);
        RepaintDayBar(bar, ColorBarIdle, true);
        bar.setBorderStyle(1);
    }
    w.Timer2.setEnabled(true);
}

void Lfc3Cancel(Station& st) { st.RefLevelTrigLFC3().hide(); }

}  // namespace le
