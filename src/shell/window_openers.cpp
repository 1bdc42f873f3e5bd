// Menu items of the main window that open other windows. Each shows its
// window modeless.
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "service/coefficients_form.h"
#include "service/dravo_parameters_actions.h"
#include "service/espion_start_form.h"
#include "service/tests_materiel_form.h"
#include "service/usures_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/histo_form.h"
#include "shell/log_form.h"
#include "shell/menus.h"
#include "shell/messages_error_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"
#include "traces/datalog2_form.h"
#include "traces/lecture_datalogger2_form.h"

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

void openHardwareTests(Station& st) {
    const int sel = st.s.SelectedLE;
    if (sel >= 1 && sel <= EngineCount && st.s.LEPhase[sel - 1] != 0) {
        MsgBox("Tests can be done when phase (0)! ", BoxOkOnly + BoxCritical, " Warning!");
        return;
    }
    showWindow(st.TestsMateriel());
}

void openQthAlarmWindow(Station& st) {
    applyThreshold(st, "Consigne.ini", st.Halogen().VScroll1);
    st.SHTPC().hide();
    st.ControlLfcAlarm().hide();
    showWindow(st.Halogen());
}

void openShtAlarmWindow(Station& st) {
    applyThreshold(st, "SHTConsigne.ini", st.SHTPC().VScroll1[0]);
    st.Halogen().hide();
    st.ControlLfcAlarm().hide();
    showWindow(st.SHTPC());
}

void openLfcAlarmWindow(Station& st) {
    st.SHTPC().hide();
    st.Halogen().hide();
    showWindow(st.ControlLfcAlarm());
}

}  // namespace

void showWindow(Form& f) {
    if (!f.controls().empty()) f.show();
}

void wireWindowOpeners(LogForm& log) {
    Station& st = log.station();
    log.mnuSoftwareSettings.onClick = [&st] { showWindow(st.SoftwareSettings()); };
    log.mnuParameters.onClick = [&st] { OpenDravoParameters(st); };
    log.mnuVdesParam.onClick = [&st] {
        st.ValeurDesParam().Timer1.setEnabled(true);
        showWindow(st.ValeurDesParam());
    };
    log.mnuTestMateriel.onClick = [&st] { openHardwareTests(st); };
    log.mnuCoeff.onClick = [&st] { showWindow(st.Coefficients()); };
    log.mnuArdwUptime.onClick = [&st] { showWindow(st.Usures()); };
    log.mnuEspion.onClick = [&st] { showWindow(st.EspionStart()); };
    log.mnuDataloggerLecture.onClick = [&st] { showWindow(st.LectureDatalogger2()); };
    log.mnuCodeError.onClick = [&st] { showWindow(st.MessagesError()); };
    log.mnuhisto.onClick = [&st] { showWindow(st.Histo()); };
    log.mnuHalogen.onClick = [&st] { openQthAlarmWindow(st); };
    log.mnuSHTFenetre.onClick = [&st] { openShtAlarmWindow(st); };
    log.mnuLfcControlAlarm.onClick = [&st] { openLfcAlarmWindow(st); };
    log.mnuDatalogger.onClick = [&st] {
        st.Datalog2().Timer4.setEnabled(true);
        showWindow(st.Datalog2());
    };
}

}  // namespace le
