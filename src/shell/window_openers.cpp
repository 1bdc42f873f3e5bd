#include "shell/window_openers.h"

#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "service/tests_materiel_form.h"
#include "service/transfer_requests.h"
#include "service/valeur_des_param_form.h"
#include "station/station.h"
#include "traces/datalog2_form.h"
#include "traces/trace_area.h"

namespace le {

namespace {

// The first item of a settings file of the program folder as a whole
// number, applied to a scroll bar; a missing file or a value the bar does
// not take leaves the bar as it is.
void applyThreshold(Station& st, const char* fileName, ScrollBar& bar) {
    auto file = LineItemReader::open(st.s.ProgramFolder + "\\" + fileName);
    if (!file || file->atEnd()) return;
    const std::optional<double> value = toNumber(file->readText());
    if (value) resumeNext([&] { bar.setValue(cint(*value)); });
}

}  // namespace

void showWindow(Form& f) {
    if (!f.controls().empty()) f.show();
}

void OpenHardwareTests(Station& st) {
    const int sel = st.s.SelectedLE;
    if (sel >= 1 && sel <= EngineCount && st.s.LEPhase[sel - 1] != 0) {
        MsgBox("Tests can be done when phase (0)! \n" + notInPhase0Reason(sel, st.s.LEPhase[sel - 1]),
               BoxOkOnly + BoxCritical, " Warning!");
        return;
    }
    showWindow(st.TestsMateriel());
}

void OpenQthAlarmWindow(Station& st) {
    applyThreshold(st, "Consigne.ini", st.Halogen().VScroll1);
    st.SHTPC().hide();
    st.ControlLfcAlarm().hide();
    showWindow(st.Halogen());
}

void OpenShtAlarmWindow(Station& st) {
    applyThreshold(st, "SHTConsigne.ini", st.SHTPC().VScroll1[0]);
    st.Halogen().hide();
    st.ControlLfcAlarm().hide();
    showWindow(st.SHTPC());
}

void OpenLfcAlarmWindow(Station& st) {
    st.SHTPC().hide();
    st.Halogen().hide();
    showWindow(st.ControlLfcAlarm());
}

void OpenReadSettingsWindow(Station& st) {
    st.ValeurDesParam().Timer1.setEnabled(true);
    showWindow(st.ValeurDesParam());
}

void OpenDataloggerWindow(Station& st) {
    // Set up for the strip whose menu opened it, whatever TracedLE holds
    // when the set-up's tick comes.
    st.s.DataloggerSetUpLE = TraceMenuEngine(st);
    st.Datalog2().Timer4.setEnabled(true);
    showWindow(st.Datalog2());
}

}  // namespace le
