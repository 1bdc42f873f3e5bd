#pragma once
// The station's fixed texts and the routines with which the start-up copies
// them into the program-wide tables of SharedState. Until the start-up has run
// those tables hold empty texts; afterwards they only change where a routine
// says so (an engine start sets CommEventTexts 0..13 to "0").
//
// The texts are kept exactly, trailing and doubled blanks included: the I/O
// viewer, for one, relies on the trailing blanks of the slot titles to set the
// appended speed apart. Texts are UTF-8 ("°").
//
// The parameter rows' titles, Min/Max texts and default values are in
// register_table.h.
#include <array>
#include <string_view>

#include "state/shared_state.h"

namespace le {

// Texts of the board's controller error codes 0..20 (13 is empty, 20 a blank).
extern const std::array<std::string_view, 21> FixedErrorMessages;
// Titles of the 32 frame slots.
extern const std::array<std::string_view, FrameSlotCount> FixedIoSlotTitles;
// Texts of the serial control's error and line events 0..12.
extern const std::array<std::string_view, 13> FixedCommEventTexts;

// `ErrorMessages` 0..20; 21..65 are left as they are (empty).
void fillErrorMessages(SharedState& s);
// `CommEventTexts` 0..12; 13..20 are left as they are.
void fillCommEventTexts(SharedState& s);
// `ListeIO`: `IoSlotTitles` 0..31; entry 32 is left as it is.
void ListeIO(SharedState& s);
// `ParamMinText` and `ParamMaxText` rows 1..31 from the register table; rows 0
// and 32 are left as they are.
void fillParamRanges(SharedState& s);

}  // namespace le
