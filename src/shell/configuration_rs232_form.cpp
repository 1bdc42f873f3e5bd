#include "shell/configuration_rs232_form.h"

#include <array>

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "common/access_rights.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int RowTop = 1200;
constexpr int RowPitch = 480;
// A row's port box and "Activated" box are 285 twips high; the engine's name
// is a label of one line of its font, which the label draws at its top: it
// is placed in the middle of the row's height, its line level with theirs.
constexpr int RowHeight = 285;
constexpr int NameHeight = 195;
constexpr int HighestPort = 14;

}  // namespace

ConfigurationRS232Form::ConfigurationRS232Form(Station& st) : StationForm(st, "ConfigurationRS232") {
    setBackColor(ColorPanel);
    setBorderStyle(3);
    setControlBox(true);
    move(0, 0, 4440, 6075);
    setStartUpPosition(StartUpCenterScreen);

    Label8.setCaption("COMx");
    Label8.move(1320, 720, 735, 255);
    Label8.setAlignment(2);
    Label9.setCaption("Selection");
    Label9.move(2520, 720, 1455, 255);
    for (int i = 0; i < 8; ++i) {
        const int top = RowTop + RowPitch * i;
        Label& name = rowLabel(i);
        name.setCaption("LE-" + std::to_string(i + 1));
        name.move(360, top + (RowHeight - NameHeight) / 2, 735, NameHeight);
        TextBox& port = Text1.add(i);
        port.setAlignment(2);
        port.move(1320, top, 735, RowHeight);
        CheckBox& box = Check1.add(i);
        box.setCaption("Activated");
        box.move(2520, top, 1455, RowHeight);
        box.setBackColor(ColorPanel);
    }
    Check2.setCaption("All Activated");
    Check2.move(2520, RowTop + RowPitch * 8, 1455, 285);
    Check2.setBackColor(ColorPanel);
    Command1.setCaption("OK");
    Command1.move(360, RowTop + RowPitch * 8, 1455, 495);

    Timer1.setInterval(50);
    Timer1.setEnabled(false);
    Timer2.setInterval(100);

    Check2.onClick = [this] { Timer1.setEnabled(true); };
    Timer1.onTimer = [this] { applyAllActivated(); };
    Timer2.onTimer = [this] { checkPortNumbers(); };
}

Label& ConfigurationRS232Form::rowLabel(int i) {
    std::array<Label*, 8> labels{&Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label11, &Label12};
    return *labels.at(i);
}

void ConfigurationRS232Form::load() {
    SharedState& s = st_.s;
    setAlwaysOnTop(true);
    // Port numbers are editable with service rights only (a failed login
    // counts as operator mode).
    if (!serviceRights(s))
        for (int i = 0; i < 8; ++i) Text1[i].setEnabled(false);
    setCaption(" Configurating Ports COMx    ");
    Check2.setCaption("All activated");
    // The station then fills the rows from the settings file (onLoad).
}

void ConfigurationRS232Form::applyAllActivated() {
    const int v = Check2.value() == 1 ? 1 : 0;
    for (int i = 0; i < 8; ++i) Check1[i].setValue(v);
    Timer1.setEnabled(false);
}

void ConfigurationRS232Form::checkPortNumbers() {
    for (int i = 0; i < 8; ++i) {
        if (val(Text1[i].text()) > HighestPort) {
            MsgBox("Port numbers 1 to 14 (max) ", BoxCritical, " Warning! ");
            // The box lets other handlers run: the window may be gone.
            if (!loaded()) return;
            Text1[i].setText("0");
        }
    }
}

}  // namespace le
