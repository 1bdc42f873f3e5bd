#pragma once
// The parameter window DravoParameters: the 32 registers (32..63) of one
// engine's board, their titles and the value column that is the station's
// working copy of the register bank. Loaded hidden at start-up and kept
// loaded for the whole run.
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class DravoParametersForm : public StationForm {
public:
    explicit DravoParametersForm(Station& st);

    // Register list, row k (0..31) at top 8640 - 240 k: number, value, title.
    ControlArray<Label> Label58{this, "Label58"};  // register number 32 + k, by row k
    ControlArray<Label> Label59{this, "Label59"};  // value, by register 32..63
    ControlArray<Label> Label61{this, "Label61"};  // title, by row k
    Label Label64{this, "Label64"};                // engine caption; empty = none chosen
    Label Label1{this, "Label1"};
    PictureBox Image1{this, "Image1"};
    Line Line30{this, "Line30"};
    Line Line1{this, "Line1"};

    CommandButton ParamZero{this, "ParamZero"};        // "Reset Display"
    CommandButton ReadConfig{this, "ReadConfig"};      // "Read Settings" (board)
    CommandButton WriteConfig{this, "WriteConfig"};    // "Write Settings" (board)
    CommandButton ParamDefault{this, "ParamDefault"};  // "Default Settings"
    CommandButton ReadParamHdd{this, "ReadParamHdd"};  // "Read Settings " (disk)
    CommandButton WriteConfHdd{this, "WriteConfHdd"};  // "Store New Settings " (disk)
    CommandButton CDMQuitter{this, "CDMQuitter"};      // "Quit"

    // Keeps the six bank buttons usable exactly while an engine is chosen.
    Timer Timer1{this, "Timer1"};

    // Back colours of the stripes of the register list.
    static constexpr Color EvenRowColor = 8454143;   // &H80FFFF
    static constexpr Color OddRowColor = 14737632;   // &HE0E0E0
};

}  // namespace le
