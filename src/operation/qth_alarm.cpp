#include "operation/qth_alarm.h"

#include <filesystem>
#include <string>

#include "common/alarm_relay.h"
#include "common/board_phase.h"
#include "common/stop_orders.h"
#include "operation/halogen_form.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "shell/boite_dialogue_form.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "common/warning_box.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int WatchedEngines = 6;           // LE1..LE6 can be watched
constexpr int RunningPhase = 5;
constexpr int StoppingPhase = 6;
const std::string BlinkText = "QTH-Lamp Activated";
const std::string BlinkBlank(18, ' ');

bool isOn(const CheckBox& c) { return c.value() == 1; }

// Step 8 for one channel below the threshold of a confirmed alarm: the
// alarm relays, and the report when the alarm is armed and the channel has
// not been reported since the last start.
void raiseConfirmedAlarm(Station& st, int channel) {
    SharedState& s = st.s;
    for (int i = 0; i < WatchedEngines; ++i) requestAlarmRelay(s, RelaySource::Qth, i, true);
    LogForm& log = st.Log();
    if (!log.mnuAlarmHalogen.checked() || s.QthChannelReported[channel] != 0) return;

    s.HistoLine = "AD" + std::to_string(channel) + "  QTH-Alarm Lamp ";
    log.List4.addItem(s.HistoLine);  // in the list's present colour
    WriteHisto(st);
    s.HistoCode = "0";
    log.mnuAlarmHalogen.setCaption("QTH-Lamp *");
    st.BoiteDialogue().Label2.setCaption("LE" + std::to_string(s.AlarmActiveLE + 1) + " QTH-Lamp");
    AffAlarm(st);
    s.QthChannelReported[channel] = 1;
    StartCollectiveStop(st);
}

}  // namespace

int QthChannelValue(const Station& st, int engineIndex, int channel) {
    const SharedState& s = st.s;
    switch (channel) {
        case 0: return s.VisValue[engineIndex];
        case 1: return s.IrValue[engineIndex];
        case 2: return s.RhValue[engineIndex];
        case 3: return s.Ad13Value[engineIndex];
        default: throw RuntimeError(ErrSubscript, "Subscript out of range");
    }
}

int QthThresholdLineY(int threshold) { return 6440 - 18 * threshold; }

void QthMonitorTick(Station& st) {
    HalogenForm& w = st.Halogen();
    SharedState& s = st.s;

    // Engine items of the engines in use; a hidden item still counts.
    for (int i = 0; i < WatchedEngines; ++i) w.engineItem(i).setVisible(isOn(st.SoftwareSettings().Check1[i]));
    // The highest-numbered ticked item is watched.
    for (int i = 0; i < WatchedEngines; ++i)
        if (w.engineItem(i).checked()) s.AlarmActiveLE = i;
    s.ShtLEChosen = 1;
    s.ShtSourceChosen = 1;
    for (int k = 0; k < QthChannelCount; ++k) {
        const bool shown = isOn(w.Check1[k]);
        w.Picture1[k].setVisible(shown);
        w.Label78[k].setVisible(shown);
    }
    w.setCaption(s.QthRelayCommand[s.AlarmActiveLE] == 1 ? "  QTH Alarm Control  (QTH=ON)"
                                                         : "  QTH Alarm Control  (QTH=OFF)");
    const int y = QthThresholdLineY(w.VScroll1.value());
    // The dotted threshold line on the window's own drawing.
    w.cls();
    w.setDrawStyle(DrawStyle::Dot);
    w.line(380, y, 4100, y, qbColor(1));
    w.setDrawStyle(DrawStyle::Solid);
    for (int k = 0; k < QthChannelCount; ++k) {
        w.Picture1[k].cls();
        w.Label78[k].setCaption(std::to_string(QthChannelValue(st, s.AlarmActiveLE, k)));
    }

    bool alarm = false;
    const int e = s.AlarmActiveLE;
    const int threshold = w.VScroll1.value();
    // Running as the board's frames agree: one frame read as another phase
    // neither raises the alarm nor cancels its confirmation (whose end stops
    // every engine), and a silent board's last values are no values: the
    // watch waits for frames.
    const bool running = KnownPhase(s, e) == RunningPhase;
    for (int k = 0; k < QthChannelCount; ++k) {
        if (s.QthLEChosen != 1 || !running || s.QthRelayCommand[e] != 1) continue;
        if (!isOn(w.Check1[k]) || QthChannelValue(st, e, k) >= threshold) continue;
        alarm = true;
        if (s.QthAlarmConfirmed == 1) raiseConfirmedAlarm(st, k);
    }
    w.Picture5.setVisible(alarm);
    if (running && s.QthRelayCommand[e] == 1) {
        w.Timer2.setEnabled(true);  // a running countdown goes on
    } else {
        // The condition has ended: the next time it holds, the alarm
        // waits three full seconds again.
        s.QthAlarmConfirmed = 0;
        w.Timer2.setEnabled(false);
    }
    // The watched engine stopping, as its frames agree: one frame read as 6
    // clears no relay command.
    if (KnownPhase(s, e) == StoppingPhase) {
        for (int i = 0; i < WatchedEngines; ++i) {
            s.QthRelayCommand[i] = 0;
            requestAlarmRelay(s, RelaySource::Qth, i, false);
        }
    }
}

void QthConfirmationTick(Station& st) {
    st.s.QthAlarmConfirmed = 1;
    st.Halogen().Timer2.setEnabled(false);
}

void QthBlinkOnTick(Station& st) {
    HalogenForm& w = st.Halogen();
    w.Label2.setCaption(BlinkText);
    w.Timer5.setEnabled(true);
    w.Timer4.setEnabled(false);
}

void QthBlinkOffTick(Station& st) {
    HalogenForm& w = st.Halogen();
    w.Label2.setCaption(BlinkBlank);
    w.Timer4.setEnabled(true);
    w.Timer5.setEnabled(false);
}

void QthEngineItemClick(Station& st, int engineIndex) {
    st.Halogen().engineItem(engineIndex).setChecked(true);
    st.s.AlarmActiveLE = engineIndex;
    st.s.QthLEChosen = 1;
}

void ResetAlarmHalogen(HalogenForm& w) {
    w.Picture5.setVisible(false);
    // Nothing reads this file; a drive C: without its system folder gets one,
    // and a failed write must not keep the alarm relays on.
    std::error_code ec;
    std::filesystem::create_directories(hostPath("C:\\WINDOWS"), ec);
    LineItemWriter().quoted("").save("C:\\WINDOWS\\Dialogue.txt");
    for (int i = 0; i < WatchedEngines; ++i) requestAlarmRelay(w.station().s, RelaySource::Qth, i, false);
}

void QthQuit(Station& st) {
    HalogenForm& w = st.Halogen();
    const std::string& folder = st.s.ProgramFolder;
    // A file that cannot be written keeps its previous content whole; the
    // reset and the hide still take place.
    LineItemWriter().text(std::to_string(w.VScroll1.value())).save(folder + "\\Consigne.ini");
    LineItemWriter state;
    for (int i = 0; i < WatchedEngines; ++i) state.text(w.engineItem(i).checked() ? "1" : "0");
    for (int k = 0; k < QthChannelCount; ++k) state.text(w.Check1[k].value() == 0 ? "0" : "1");
    for (int k = 0; k < 8; ++k) state.text("0");
    state.save(folder + "\\StatusHalogen.ini");
    ResetAlarmHalogen(w);
    w.hide();
}

}  // namespace le
