#pragma once
// The window Usures.
#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

class UsuresForm : public StationForm {
public:
    explicit UsuresForm(Station& st);

    // --- Wear-counter columns (added for the serial link's receive handlers,
    // which write them from a WearCounterReply). One column per engine LE-1
    // to LE-6: Label25, Label26, Label30, Label31, Label35, Label36; in each,
    // labels 0..3 S_Lamp, 4..7 H_Lamp, 8..11 Magnetron, each group the bytes
    // L, M, H as eight "0"/"1" digits and the hours.
    ControlArray<Label> Label25{this, "Label25"};
    ControlArray<Label> Label26{this, "Label26"};
    ControlArray<Label> Label30{this, "Label30"};
    ControlArray<Label> Label31{this, "Label31"};
    ControlArray<Label> Label35{this, "Label35"};
    ControlArray<Label> Label36{this, "Label36"};

private:
    bool wearColumnsMade_ = makeWearColumns();
    bool makeWearColumns() {
        for (auto* column : {&Label25, &Label26, &Label30, &Label31, &Label35, &Label36})
            for (int k = 0; k < 12; ++k) column->add(k);
        return true;
    }
    // --- end of the wear-counter columns.
};

}  // namespace le
