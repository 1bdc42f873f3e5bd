#include "operation/lfc_alarm.h"

#include <string>

#include "common/alarm_relay.h"
#include "common/board_silence.h"
#include "common/settings_items.h"
#include "operation/control_lfc_alarm_form.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le {
namespace {

constexpr int PhaseRunning = 5;

// Level bars: 19 twips a unit up from the foot of the box.
constexpr double BarFoot = 4750;
constexpr double BarUnit = 19;
constexpr double BarWidth = 135;

// Limit lines on the window: 18 twips a unit up from y = 7640.
constexpr int LineFoot = 7640;
constexpr int LineUnit = 18;
constexpr int LineLeft = 480;
constexpr int MinLineRight = 6000;
constexpr int MaxLineRight = 7000;

constexpr const char* BlinkText = "LFC Activated";
const std::string BlinkBlank(13, ' ');

int minLimit(ControlLfcAlarmForm& w) { return w.VScroll1[0].value(); }
int maxLimit(ControlLfcAlarmForm& w) { return w.VScroll1[1].value(); }

void paintLimitLabels(ControlLfcAlarmForm& w, int min, int max) {
    const Color back = min > max ? ColorRed : ColorIdle;
    w.Label3[0].setBackColor(back);
    w.Label3[1].setBackColor(back);
}

// The two dotted lines lie in front of the frames they cross (the window's
// own drawing would lie under them, seen only between the frames).
void placeLimitLines(ControlLfcAlarmForm& w, int min, int max) {
    const int yMin = static_cast<int>(LineFoot - LineUnit * min);
    const int yMax = static_cast<int>(LineFoot - LineUnit * max);
    w.MinLine.setPoints(LineLeft, yMin, MinLineRight, yMin);
    w.MaxLine.setPoints(LineLeft, yMax, MaxLineRight, yMax);
}

void drawLevelBar(ControlLfcAlarmForm& w, const SharedState& s, int i) {
    PictureBox& bar = w.Picture3[i];
    bar.cls();
    const Color colour = s.LEPhase[i] == PhaseRunning ? qbColor(2) : qbColor(1);
    bar.box(0, BarFoot, BarWidth, BarFoot - BarUnit * s.LfcValue[i], colour, true);
}

}  // namespace

bool LfcOutOfBand(const Station& st, int i, int min, int max) {
    const SharedState& s = st.s;
    ControlLfcAlarmForm* w = st.ControlLfcAlarm.peek();
    if (!w || i < 0 || i >= LfcSupervisedEngines) return false;
    // A silent board's last level is no level.
    if (LivePhase(s, i) != PhaseRunning || w->Check1[i].value() != 1) return false;
    const int level = s.LfcValue[i];
    return level < min || level > max;
}

void LfcMonitorTick(Station& st) {
    SharedState& s = st.s;
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    const int min = minLimit(w);
    const int max = maxLimit(w);

    paintLimitLabels(w, min, max);
    placeLimitLines(w, min, max);
    for (int i = 0; i < LfcSupervisedEngines; ++i) drawLevelBar(w, s, i);
    w.Label2.setCaption("LE Active : " + std::to_string(s.AlarmActiveLE + 1));

    // Each engine's own verdict names it to the receive handlers and drives
    // its own alarm relay; the flag and the icon stand for any of them.
    bool any = false;
    for (int i = 0; i < LfcSupervisedEngines; ++i) {
        const bool out = LfcOutOfBand(st, i, min, max);
        s.LfcOutOfBand[i] = out ? 1 : 0;
        requestAlarmRelay(s, RelaySource::Lfc, i, out);
        any = any || out;
    }
    s.LfcAlarmFlag = any ? 1 : 0;
    w.Picture5.setVisible(any);
}

void LfcColumnsTick(Station& st) {
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    for (int i = 0; i < LfcSupervisedEngines; ++i) {
        const bool inUse = settings.Check1[i].value() == 1;
        w.Picture3[i].setVisible(inUse);
        w.Check1[i].setVisible(inUse);
        w.engineTitle(i).setVisible(inUse);
    }
}

void ResetLfcAlarm(Station& st) {
    st.ControlLfcAlarm().Picture5.setVisible(false);
    for (int i = 0; i < LfcSupervisedEngines; ++i) requestAlarmRelay(st.s, RelaySource::Lfc, i, false);
}

void QuitLfcAlarmWindow(Station& st) {
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    LineItemWriter out;
    out.text(std::to_string(minLimit(w))).text(std::to_string(maxLimit(w)));
    for (int i = 0; i < LfcSupervisedEngines; ++i) out.text(std::to_string(w.Check1[i].value()));
    out.text(std::to_string(w.Check2.value()));
    const std::string path = st.s.ProgramFolder + "\\" + LfcSettingsFile;
    if (!out.save(path)) {
        MsgBox("The file " + outsideText(path) + " can't be written ! ", BoxExclamation, " Warning!");
        return;
    }
    w.hide();
}

void LfcBlinkOn(Station& st) {
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    w.Label12.setCaption(BlinkText);
    w.Timer6.setEnabled(true);
    w.Timer5.setEnabled(false);
}

void LfcBlinkOff(Station& st) {
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    w.Label12.setCaption(BlinkBlank);
    w.Timer5.setEnabled(true);
    w.Timer6.setEnabled(false);
}

void ApplyLfcSettings(ControlLfcAlarmForm& w, LineItemReader& r) {
    // Read by the start-up and again by the window's own first tick: a
    // damaged file is said once.
    SettingsItems item(w.station(), "ControlLfcAlarm", "ApplyLfcSettings", "ConsSliderLCF.ini",
                       "ApplyLfcSettings ConsSliderLCF.ini");
    for (int k = 0; k < 2; ++k) item([&] { w.VScroll1[k].setValue(cint(cdbl(r.readText()))); });
    for (int i = 0; i < 6; ++i) item([&] { w.Check1[i].setValue(cbyte(r.readNumber()) == 1 ? 1 : 0); });
    item([&] { w.Check2.setValue(cbyte(r.readNumber()) == 1 ? 1 : 0); });
}

void LfcSettingsReloadTick(Station& st) {
    ControlLfcAlarmForm& w = st.ControlLfcAlarm();
    w.Timer2.setEnabled(false);
    if (auto r = LineItemReader::open(st.s.ProgramFolder + "\\ConsSliderLCF.ini")) ApplyLfcSettings(w, *r);
}

}  // namespace le
