#include "service/dravo_parameters_actions.h"

#include "common/board_phase.h"
#include "common/parameter_window_engine.h"
#include "common/selected_engine.h"
#include "link/parameter_write_frame.h"
#include "link/read_requests.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "service/dravo_parameters_form.h"
#include "service/register_routines.h"
#include "service/register_values.h"
#include "service/transfer_requests.h"
#include "shell/log_form.h"
#include "shell/saisie_form.h"
#include "state/colors.h"
#include "state/register_table.h"
#include "station/station.h"

namespace le {

namespace {

// The parameter window serves LE1..LE6; a request for LE7 or LE8 from it does
// nothing (those engines are chosen here only by other windows).
constexpr int LastEditableEngine = 6;
constexpr int ValueBoxColor = 16761024;  // &HFFC0C0, the box's own light blue
constexpr int LockedRowColor = 255;      // red
constexpr size_t ValueBoxTitleLength = 28;

bool servedEngine(int n) { return n >= 1 && n <= LastEditableEngine; }

}  // namespace

RegisterTexts workingCopy(DravoParametersForm& w) {
    RegisterTexts rows;
    for (int k = 0; k < RegisterRowCount; ++k) rows[k] = w.Label59[FirstRegister + k].caption();
    return rows;
}

void setWorkingCopy(DravoParametersForm& w, const RegisterTexts& rows) {
    for (int k = 0; k < RegisterRowCount; ++k) w.Label59[FirstRegister + k].setCaption(rows[k]);
}

void clearWorkingCopy(DravoParametersForm& w) {
    for (int k = 0; k < RegisterRowCount; ++k) w.Label59[FirstRegister + k].setCaption("0");
}

// The port is tested before anything is cleared, so a refused read loses no
// edits. The reply of the board fills the values later. The read goes to the
// engine the window names.
void ReadSettingsFromBoard(Station& st) {
    const int n = ParameterWindowEngine(st);
    if (!servedEngine(n)) return;
    if (!enginePortOpen(st, n)) {
        refusePortClosed(n);
        return;
    }
    if (const int waiting = WaitingReadEngine(st.s); waiting != 0 && waiting != n) {
        refuseReadWaiting(waiting);
        return;
    }
    clearWorkingCopy(st.DravoParameters());
    RequestParameterRead(st.s, n);
    ReadRequested(st, n, true);
}

// Registers are written only to an engine at rest (phase 0) whose frames are
// in step, and only when every value passes its check. The write goes to the
// engine the window names with the values it shows, and keeps both until its
// frame goes out.
void WriteSettingsToBoard(Station& st) {
    const int n = ParameterWindowEngine(st);
    if (!servedEngine(n)) return;
    if (!enginePortOpen(st, n)) {
        refusePortClosed(n);
        return;
    }
    // At rest as its last frame shows it and as its frames agree: one frame
    // read as 0 lets no write reach a running board.
    const int shown = st.s.LEPhase[n - 1];
    const int known = KnownPhase(st.s, n - 1);
    if (shown != 0 || (known != NoKnownPhase && known != 0)) {
        refuseNotInPhase0(n, shown != 0 ? shown : known);
        return;
    }
    if (st.s.FrameValidMarker[n - 1] != FrameSyncValue) {
        refuseNotInStep(n);
        return;
    }
    const RegisterTexts texts = workingCopy(st.DravoParameters());
    const RegisterCheck check = checkRegisterValues(texts);
    if (!check.bank) {
        MsgBox(registerRefusalText(check.badRow, texts[check.badRow]), BoxExclamation, " Warning!");
        return;
    }
    RequestParameterWrite(st.s, n, *check.bank);
}

void ReadSettingsFromDisk(Station& st) {
    const std::string path = paramFilePath(st.s);
    std::optional<RegisterTexts> rows = readParamFile(path);
    if (!rows) {
        MsgBox("The file " + outsideText(path) + " can't be read ! ", BoxExclamation, " Warning!");
        return;
    }
    setWorkingCopy(st.DravoParameters(), *rows);
}

void StoreSettingsOnDisk(Station& st) {
    const std::string path = paramFilePath(st.s);
    if (!writeParamFile(path, workingCopy(st.DravoParameters())))
        MsgBox("The file " + outsideText(path) + " can't be written ! ", BoxExclamation, " Warning!");
}

void OpenDravoParameters(Station& st) {
    SharedState& s = st.s;
    if (s.SelectedLE >= 1 && s.SelectedLE <= EngineCount && s.LEPhase[s.SelectedLE - 1] != 0) {
        refuseNotInPhase0(s.SelectedLE, s.LEPhase[s.SelectedLE - 1]);
        return;
    }
    TitreListeParam(st);
    DravoParametersForm& w = st.DravoParameters();
    LogForm& log = st.Log();
    // The engine marked for a read on the tiles of LE1..LE6; the last one wins.
    for (int i = 0; i < LastEditableEngine; ++i) {
        if (log.Label26[i].backColor() == ColorParamTarget) {
            SelectEngine(st, i + 1);
            w.Label64.setCaption("Selected LE : " + std::to_string(i + 1));
        }
    }
    if (w.Label64.caption().empty()) clearWorkingCopy(w);
    w.show();
}

void OpenRegisterValueBox(Station& st, int row, double pointerX) {
    DravoParametersForm& w = st.DravoParameters();
    // Set before the box is touched: the box takes its copy when it loads.
    st.s.SelectedParamLine = row;
    w.Label61[row].setBackColor(ColorSelected);

    SaisieForm& box = st.Saisie();
    box.setLeft(w.left() + static_cast<int>(pointerX) + 4000);
    box.setTop(w.top() + 8160 - 255 * row + 100);
    box.Label1.setCaption(w.Label61[row].caption().substr(0, ValueBoxTitleLength));
    box.Label2.setCaption(w.Label59[FirstRegister + row].caption());
    box.Label3.setCaption(st.s.ParamMinText[row]);
    box.Label4.setCaption(st.s.ParamMaxText[row]);
    box.setBackColor(ValueBoxColor);

    Control* fields[] = {&box.Label1, &box.Label2, &box.Label3, &box.Label4, &box.Text1};
    switch (RegisterTable[row].editor) {
    case RegisterEditorClass::Locked:
        box.setBackColor(LockedRowColor);
        for (Control* c : fields) c->setEnabled(false);
        break;
    case RegisterEditorClass::Orange:
        box.setBackColor(ColorSelected);
        break;
    case RegisterEditorClass::Plain:
        for (Control* c : fields) c->setEnabled(true);
        break;
    }
    st.s.RpmInputMode = 0;
    box.onAccepted = nullptr;  // its OK stores the value in the row, nothing more
    box.showModal();
}

}  // namespace le
