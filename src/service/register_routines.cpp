/*
 * Copies the titles and default values of RegisterTable into the parameter window's labels.
 */
#include "service/register_routines.h"

#include <string>

#include "service/dravo_parameters_form.h"
#include "state/register_table.h"
#include "station/station.h"

namespace le {

// The size test keeps the unsigned subtraction from wrapping; a longer title is shown uncut.
void TitreListeParam(Station& st) {
    DravoParametersForm& w = st.DravoParameters();
    for (int k = 0; k < RegisterRowCount; ++k) {
        std::string title(RegisterTable[k].title);
        if (title.size() < static_cast<size_t>(RegisterTitleWidth)) title.append(RegisterTitleWidth - title.size(), ' ');
        w.Label61[k].setCaption(title);
    }
}

// Label59 is indexed by register number, not by row: row 0 goes to Label59[32], row 31 to
// Label59[63].
void TableParamDefaut(Station& st) {
    DravoParametersForm& w = st.DravoParameters();
    for (int k = 0; k < RegisterRowCount; ++k)
        w.Label59[FirstRegister + k].setCaption(std::string(RegisterTable[k].defaultValue));
}

}  // namespace le
