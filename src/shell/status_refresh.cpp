#include "shell/status_refresh.h"

#include <string>

#include "common/access_rights.h"
#include "common/board_phase.h"
#include "platform/event_loop.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/datalog2_form.h"

namespace le {

namespace {

constexpr Color PhaseCellColor = 8454143;
constexpr int NarrowStripWidth = 9780;  // strip ending after the "PWR in" cell

bool ticked(const CheckBox& c) { return c.value() == 1; }

// A settings box hides its column: header and the cells of all eight rows.
void showColumn(Label& header, ControlArray<Label>& cells, bool hidden) {
    header.setVisible(!hidden);
    for (int i = 0; i < EngineCount; ++i) cells[i].setVisible(!hidden);
}

void refreshColumns(LogForm& log, SoftwareSettingsForm& set) {
    showColumn(log.Label13, log.Label32, ticked(set.Check9));
    showColumn(log.Label8, log.Label33, ticked(set.Check10));
    showColumn(log.Label10, log.Label34, ticked(set.Check11));
    showColumn(log.Label12, log.Label35, ticked(set.Check12));
    showColumn(log.Label23, log.Label41, ticked(set.Check16));
}

// The upper half of the MAT scale exists for air cooling (120 degC); with
// water cooling (70 degC) the scale ends at 70 and the red zone shows.
void refreshMatScale(LogForm& log, bool waterCooling) {
    const char* lower[5] = {"  0°C", "  25°C", "  30°C", "  50°C", "  70°C"};
    const char* upper[5] = {"  80°C", "100°C", "115°C", "120°C", "128°C"};
    for (int k = 0; k < 5; ++k) log.Label79[k].setCaption(lower[k]);
    const bool air = !waterCooling;
    for (int k = 0; k < 5; ++k) {
        if (air) log.Label79[5 + k].setCaption(upper[k]);
        log.Label79[5 + k].setVisible(air);
    }
    for (Line* mark : {&log.Line15[0], &log.Line6[0], &log.Line7[0], &log.Line3[0], &log.Line17[0]})
        mark->setVisible(air);
    log.Picture2[2].setVisible(air);
    log.Picture8.setVisible(air);
    if (air) {
        log.Picture7.setTop(4665);
        log.Picture7.setHeight(2505);
    } else {
        log.Picture7.setTop(5185);
        log.Picture7.setHeight(2000);
    }
    log.Picture9.setVisible(!air);
}

void refreshSpeedLines(Station& st, LogForm& log, bool shown) {
    if (shown) {
        log.Label9.setCaption(" Speed of M = " + std::to_string(st.s.MotorSpeedRpm) + " RPM");
        const int sel = st.s.SelectedLE;
        const int fixed = sel >= 1 && sel <= EngineCount ? static_cast<int>(st.s.FixedSpeedReturn[sel - 1]) : 0;
        log.Label22.setCaption(" Value DA      = " + std::to_string(fixed));
    }
    log.Label9.setVisible(shown);
    log.Label22.setVisible(shown);
}

// Tile colour by phase: idle once at phase 0 (so that colours other windows
// give an idle engine's tile are kept), stopping in phase 6, running in
// phases 1 to 5; the phase cell follows the idle and stopping tiles.
void refreshTile(Station& st, LogForm& log, int i) {
    SharedState& s = st.s;
    Label& tile = log.Label26[i];
    const int phase = s.LEPhase[i];
    if (s.LENameLabelIdle[i] == 0 && phase == 0) {
        tile.setBackColor(ColorIdle);
        s.LENameLabelIdle[i] = 1;
    }
    if (phase == 6) {
        tile.setBackColor(ColorStopping);
        s.LENameLabelIdle[i] = 0;
        st.SelectionStart().startButton(i).setBackColor(ColorStopping);
    }
    if (phase >= 1 && phase <= 5) {
        tile.setBackColor(ColorRunning);
        s.LENameLabelIdle[i] = 0;
    }
    if (tile.backColor() == ColorStopping)
        log.Label24[i].setBackColor(ColorStopping);
    else if (tile.backColor() == ColorIdle)
        log.Label24[i].setBackColor(PhaseCellColor);
}

}  // namespace

void ActivDesacLgGraphique(Station& st) {
    LogForm& log = st.Log();
    SoftwareSettingsForm& set = st.SoftwareSettings();
    for (int i = 0; i < EngineCount; ++i) {
        const bool used = ticked(set.Check1[i]);
        for (ControlArray<Label>* cells :
             {&log.Label26, &log.Label11, &log.Label21, &log.Label24, &log.Label31, &log.Label32, &log.Label33,
              &log.Label34, &log.Label35, &log.Label39, &log.Label40, &log.Label41, &log.Label15})
            (*cells)[i].setVisible(used);
        log.Picture5[i].setVisible(used);
    }
}

void StatusRefreshTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const int sel = s.SelectedLE;
    const bool selValid = sel >= 1 && sel <= EngineCount;

    // The entries are offered while the frames agree on the phase they ask
    // for, as the pulse and the freeze themselves read it: one frame read as
    // 5 offers no freeze, whose end would go to the engines running by then.
    if (selValid) log.MnuResetStelvane.setEnabled(KnownPhase(s, sel - 1) == 0);

    // Operator mode keeps the columns, the clock line and the scale as they
    // are; a failed validation gets no more than operator mode.
    if (serviceRights(s)) {
        SoftwareSettingsForm& set = st.SoftwareSettings();
        refreshColumns(log, set);
        log.Label25.setCaption(s.CurrentTimeText + "  /  " + s.CurrentDateText);
        refreshMatScale(log, ticked(set.Check8));
    }

    refreshSpeedLines(st, log, ticked(st.SoftwareSettings().Check6));

    for (int i = 0; i < EngineCount; ++i) refreshTile(st, log, i);

    if (selValid) log.mnuRegulateActive.setEnabled(KnownPhase(s, sel - 1) == 5);

    // An engine in phase 6 (as its frames agree) takes its setpoint from
    // the file again at its next phase 5.
    for (int i = 0; i < EngineCount; ++i)
        if (KnownPhase(s, i) == 6) s.SetpointLoaded[i] = 0;

    if (s.AnyLfc2Sensor == 0) {
        for (Label* h : {&log.Label36, &log.Label38, &log.Label47, &log.Label48, &log.Label43, &log.Label46})
            h->setVisible(false);
        for (int i = 0; i < EngineCount; ++i) log.Picture5[i].setWidth(NarrowStripWidth);
    }

    if (log.Timer3.interval() != 1000) log.Timer3.setInterval(1000);
}

void ClockTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i)
        log.Label44[i].setCaption("[" + std::to_string(s.CalReference[i]) + "]");
    EventLoop& loop = EventLoop::current();
    s.CurrentTimeText = loop.timeText();
    s.CurrentDateText = loop.dateText();
    st.Datalog2().Label9.setCaption(s.CurrentTimeText);
}

void PortMenusTick(Station& st) {
    bool anyActive = false;
    for (int i = 0; i < EngineCount; ++i)
        if (st.s.PortActive[i] == 1) anyActive = true;
    LogForm& log = st.Log();
    for (MenuItem* m : {&log.mnuParameters, &log.mnuVdesParam, &log.mnuTestMateriel}) m->setEnabled(anyActive);
}

void SelectionFlashEnd(Station& st) {
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i)
        if (log.Label26[i].backColor() == ColorSelected) log.Label26[i].setBackColor(ColorIdle);
    log.Timer64.setEnabled(false);
}

}  // namespace le
