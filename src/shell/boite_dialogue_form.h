#pragma once
// The window BoiteDialogue.
#include "station/station_form.h"

namespace le {

class BoiteDialogueForm : public StationForm {
public:
    explicit BoiteDialogueForm(Station& st);
};

}  // namespace le
