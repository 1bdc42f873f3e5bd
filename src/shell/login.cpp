#include "shell/login.h"

#include <QString>
#include <utility>
#include <vector>

#include "common/access_rights.h"
#include "common/error_log.h"
#include "common/secret_file.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "service/tests_materiel_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/password_defaults.h"
#include "common/screen.h"
#include "shell/software_settings_form.h"
#include "shell/temp_indicator.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CurtainHeight = 10920;
constexpr Color LightCyan = 16777152;

struct Passwords {
    std::string operatorPassword;
    std::string servicePassword;
    std::string fault;  // why the file gives no password; empty when it does
};

// The two passwords, read anew at every validation; none, and why, when the
// file is missing, damaged, holds fewer than two lines or two empty ones.
Passwords readPasswords() {
    const SecretFile file = ReadSecretFile(PasswordFilePath, 2);
    if (!file.fault.empty()) return {{}, {}, file.fault};
    Passwords p{file.items[0], file.items[1], {}};
    if (p.operatorPassword.empty() && p.servicePassword.empty()) p.fault = "both its lines are empty";
    return p;
}

// Equal once both are turned to capitals; nothing else is ignored. An empty
// password never matches: an empty line of the file opens no mode.
bool samePassword(const std::string& typed, const std::string& stored) {
    if (stored.empty()) return false;
    return QString::fromUtf8(typed).toUpper() == QString::fromUtf8(stored).toUpper();
}

// Says why no password can be accepted, at every validation, and once in
// the error log until the file reads again; never what it holds or what was
// typed.
void reportPasswordFile(Station& st, const std::string& fault) {
    ReportOnce(st, "password file",
               {"Log", "OkStart.Click",
                std::string(PasswordFilePath) + " cannot be read: " + fault + "; no password can be accepted"});
    // A missing file is made by the start-up from the installation's
    // defaults: say why it could not be.
    std::string made;
    if (fault == "it is missing") {
        const std::string why = whyNoDefaultPasswords();
        made = "\nThe start-up makes it from the installation's default passwords" +
               (why.empty() ? std::string(" at the next start.") : ", but " + why + ".");
    }
    MsgBox("The password file cannot be read: " + fault + ". No password can be accepted.\n"
           "It belongs at " + std::string(PasswordFilePath) + " (on this computer: " +
               outsideText(hostPath(PasswordFilePath).string()) + ") and holds two lines: the operator password, "
               "then the service password." + made,
           BoxCritical, " Warning!");
}

// The cells of engine row i that the pane hides.
void setRowCellsVisible(LogForm& log, int i, bool visible) {
    for (ControlArray<Label>* cells : {&log.Label11, &log.Label15, &log.Label26, &log.Label24, &log.Label21,
                                       &log.Label31, &log.Label32, &log.Label33, &log.Label34, &log.Label35,
                                       &log.Label39, &log.Label40, &log.Label41})
        (*cells)[i].setVisible(visible);
}

}  // namespace

void OpenLoginPane(Station& st) {
    LogForm& log = st.Log();
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    if (settings.Check18.value() != 1) {
        SetStationLocked(st, false);
        log.Picture12.setVisible(false);
        log.Timer2.setEnabled(false);
        return;
    }
    // Locked from here until a password is accepted.
    SetStationLocked(st, true);
    PictureBox& pane = log.Picture12;
    pane.setLeft(log.width() / 2 - pane.width() / 2);
    pane.setTop(log.height() / 2 - pane.height() / 2);

    Label& banner = log.Label29[6];
    banner.setCaption(settings.Text2.text());
    banner.setForeColor(rgb(settings.VScroll1.value(), settings.VScroll2.value(), settings.VScroll3.value()));
    banner.setBackColor(rgb(settings.VScroll4.value(), settings.VScroll5.value(), settings.VScroll6.value()));

    log.Picture10.move(0, 0, log.width(), CurtainHeight);

    for (Control* c : std::initializer_list<Control*>{
             &log.VScroll1, &log.PWIndividuel, &log.CopiePWSlider, &log.Label72, &log.Label75, &log.Picture6[0],
             &log.Picture6[1], &log.Picture11, &log.List4, &log.Picture9, &log.Picture22,
             &log.ActiveDesactiveRS232, &log.mnuFunctions})
        c->setVisible(false);
    for (int i = 0; i < 8; ++i) setRowCellsVisible(log, i, false);
    // Nothing in front of the curtain starts an engine: "Start All LE" goes
    // with the rest ("Stop All LE" stays), the QTH switch follows the lock
    // (operation/setpoints.h), and an open hardware-test window closes,
    // switching off what it had switched on.
    log.StartAllLE.setVisible(false);
    if (const TestsMaterielForm* tests = st.TestsMateriel.peek(); tests && tests->visible())
        st.TestsMateriel.unload();

    log.List3.setVisible(false);
    pane.setVisible(true);
    log.Timer13.setEnabled(true);
    log.Timer2.setEnabled(false);
}

void ValidateLogin(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const Passwords passwords = readPasswords();
    s.AccessMode = LoginFailed;
    if (!passwords.fault.empty()) {
        reportPasswordFile(st, passwords.fault);
        return;
    }
    FaultCleared(st, "password file");
    const std::string typed = log.Text1.text();
    const bool option = st.SoftwareSettings().Check18.value() == 1;
    if (samePassword(typed, passwords.operatorPassword)) {
        s.AccessMode = OperatorMode;
        if (option) {
            log.mnuFunctions.setVisible(true);
            log.mnuStartperatorMode.setCaption("Start in Service Mode");
        }
    }
    // Both comparisons are made: with two equal lines the second wins.
    if (samePassword(typed, passwords.servicePassword)) {
        s.AccessMode = ServiceMode;
        if (option) {
            log.Picture10.move(15600, 240, 495, 495);
            log.mnuFunctions.setVisible(true);
            log.mnuQuit.setVisible(true);
        }
        log.mnuStartperatorMode.setCaption("Start in User Mode");
    }
    if (s.AccessMode != LoginFailed) ApplyAccessMode(st, s.AccessMode);
}

void ApplyAccessMode(Station& st, int mode) {
    SharedState& s = st.s;
    LogForm& log = st.Log();

    log.setWidth(LogForm::LoggedInWidth);
    centreOnScreen(log);

    log.MnuResetStelvane.setEnabled(true);
    log.mnuAlarm.setVisible(true);
    log.mnuLfcControlAlarm.setVisible(true);
    log.mnuFunctions.setVisible(true);

    std::vector<Control*> shown{
        &log.Label5, &log.Label7, &log.Label66, &log.Label9, &log.Label22, &log.Label25, &log.List4,
        // Temperature panel.
        &log.Label70, &log.Line4, &log.Line21, &log.Line22, &log.Line23, &log.Line24, &log.Picture1,
        &log.Picture2[2], &log.Picture7, &log.Picture8, &log.Picture9, &log.Line1[2], &log.Line2[0],
        &log.Line3[0], &log.Line6[0], &log.Line7[0], &log.Line8[0], &log.Line9[0], &log.Line11,
        &log.Line15[0], &log.Line17[0], &log.Label68, &log.Label72, &log.Label75, &log.Picture6[0],
        &log.Picture6[1], &log.Picture11,
        // Power panel.
        &log.Label76, &log.Line25, &log.Line26, &log.Line27, &log.Line28, &log.Line29, &log.VScroll1,
        &log.Label3, &log.PWIndividuel, &log.CopiePWSlider,
        // Column headers and the COM status list.
        &log.Label6, &log.Label8, &log.Label10, &log.Label12, &log.Label13, &log.Label17, &log.Label19,
        &log.Label20, &log.Label23, &log.Label71, &log.Label73, &log.Label74, &log.List3};
    for (int k = 0; k <= 9; ++k) shown.push_back(&log.Label79[k]);
    for (Control* c : shown) c->setVisible(true);

    for (MenuItem* item : {&log.mnuSoftwareSettings, &log.mnuCodeError, &log.mnuHalogen, &log.mnuCoeff,
                           &log.mnuhisto})
        item->setEnabled(true);

    // Loads the COM-port window hidden under the new mode.
    ConfigurationRS232Form& com = st.ConfigurationRS232();
    com.Label8.setVisible(true);
    for (int i = 0; i <= 5; ++i) com.Text1[i].setVisible(true);

    log.mnuStartperatorMode.setVisible(true);

    if (mode != OperatorMode) {
        s.TempIndicatorSelector = 0;
        ShowTempIndicatorChoice(st);
        const bool noShtEngine = s.ShtAlarmLE == 6;
        for (Control* c : std::initializer_list<Control*>{&log.Picture6[0], &log.Picture6[1], &log.Label72,
                                                          &log.Label75})
            c->setVisible(!noShtEngine);
        if (noShtEngine) {
            log.Picture6[0].setBackColor(LightCyan);
            log.Picture6[1].setBackColor(LightCyan);
        } else {
            log.Label72.setBackColor(ColorRunning);
            log.Picture6[0].setBackColor(ColorRunning);
            log.Picture6[1].setBackColor(LightCyan);
        }
    }

    log.ActiveDesactiveRS232.setVisible(true);
    log.StartAllLE.setVisible(true);
    log.Text1.setText("");
    log.Picture12.setVisible(false);
    SetStationLocked(st, false);

    if (mode == ServiceMode) {
        // Closing saves the settings files and shows the rows of the engines
        // in use; loading reads them back.
        st.SoftwareSettings.unload();
        if (st.ended) return;
        st.SoftwareSettings();
    }
}

void StartInPasswordMode(Station& st) {
    if (st.SoftwareSettings().Check18.value() != 1) return;
    SetStationLocked(st, true);  // already locked while the pane is on its way
    st.Log().Timer2.setEnabled(true);
}

}  // namespace le
