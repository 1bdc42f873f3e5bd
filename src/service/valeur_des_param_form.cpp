#include "service/valeur_des_param_form.h"

#include <cstdio>

#include "link/parameter_write_frame.h"
#include "service/transfer_requests.h"
#include "common/screen.h"
#include "shell/software_settings_form.h"
#include "state/register_table.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int ColumnStep = 1080;        // design lefts 120, 1200, ... 7680
constexpr int FirstColumnLeft = 120;
constexpr int PackedColumns = 6;        // LE1..LE6 move to the packed places; LE7, LE8 stay

int columnLeft(int column) { return FirstColumnLeft + ColumnStep * column; }

}  // namespace

std::string registerRefreshLine(int reg, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d   %3d", reg, value);
    return buf;
}

std::string registerStartLine(int row, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d   %d", row, value);
    return buf;
}

ValeurDesParamForm::ValeurDesParamForm(Station& st) : StationForm(st, "ValeurDesParam") {
    setCaption(" Read LE Settings");
    setBorderStyle(3);
    move(0, 0, DesignWidth, 7530);
    centreOnScreen(*this);
    setBackColor(16761024);  // &HFFC0C0

    for (int n = 1; n <= EngineCount; ++n) {
        const int left = columnLeft(n - 1);
        ListBox& l = list(n);
        l.move(left, 240, 975, 6495);
        l.setSorted(false);
        CommandButton& b = readButton(n);
        b.move(left, 6960, 975, 375);
        b.setCaption("Read LE" + std::to_string(n));
        b.setStyle(0);
        b.onClick = [this, n] { readEngine(n); };
    }

    Timer1.setInterval(1200);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { refreshLists(); };
    Timer3.setInterval(300);
    Timer3.onTimer = [this] { layoutColumns(); };
}

void ValeurDesParamForm::load() {
    // Kept in front of every other window while it is loaded.
    setAlwaysOnTop(true);
}

// "Read LE<n>": asks engine n's board for its register bank. The button does
// not wait; the layout tick enables it only for an engine in phase 0 with an
// open port, so the port is tested again here (the button may be pressed
// before the first tick).
void ValeurDesParamForm::readEngine(int engineNumber) {
    if (!enginePortOpen(st_, engineNumber)) {
        refusePortClosed(engineNumber);
        return;
    }
    st_.s.SelectedLE = engineNumber;
    markReadTarget(st_, engineNumber);
    RequestParameterRead(st_.s, engineNumber);  // FrameMode := 2
}

// Every list refilled from ParamTable, register 63 first.
void ValeurDesParamForm::refreshLists() {
    for (int n = 1; n <= EngineCount; ++n) list(n).clear();
    for (int r = RegisterRowCount - 1; r >= 0; --r)
        for (int n = 1; n <= EngineCount; ++n)
            list(n).addItem(registerRefreshLine(FirstRegister + r, st_.s.ParamTable(n - 1, r)));
}

void ValeurDesParamForm::fillStartLines(int engineNumber) {
    ListBox& l = list(engineNumber);
    l.clear();
    for (int r = RegisterRowCount - 1; r >= 0; --r)
        l.addItem(registerStartLine(r, st_.s.ParamTable(engineNumber - 1, r)));
}

// Columns of the activated engines only, LE1..LE6 packed from the left;
// a button is usable only for an engine in phase 0 with an open port.
void ValeurDesParamForm::layoutColumns() {
    SoftwareSettingsForm& settings = st_.SoftwareSettings();
    int column = 0;
    for (int n = 1; n <= EngineCount; ++n) {
        ListBox& l = list(n);
        CommandButton& b = readButton(n);
        if (settings.Check1[n - 1].value() == 0) {
            l.setVisible(false);
            b.setVisible(false);
            continue;
        }
        l.setVisible(true);
        b.setVisible(true);
        b.setEnabled(st_.s.LEPhase[n - 1] == 0 && enginePortOpen(st_, n));
        if (n <= PackedColumns) {
            l.setLeft(columnLeft(column));
            b.setLeft(columnLeft(column));
        }
        ++column;
    }
    // Narrow when no engine is activated; back to the design width as soon
    // as one is again, so that its column is not left outside the window.
    const int width = column == 0 ? EmptyWidth : DesignWidth;
    if (this->width() != width) setWidth(width);
}

}  // namespace le
