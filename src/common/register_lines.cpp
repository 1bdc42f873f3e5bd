/*
 * Formats register lines in a fixed local buffer and fills an engine's list from the shared
 * ParamTable.
 */
#include "common/register_lines.h"

#include <cstdio>

#include "service/valeur_des_param_form.h"
#include "station/station.h"

namespace le {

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

void ListStartRegisters(Station& st, int i) {
    ListBox& list = st.ValeurDesParam().list(i + 1);
    list.clear();
    // The descending order must stay, since the lines are read back by their position.
    for (int row = 31; row >= 0; --row) list.addItem(registerStartLine(row, st.s.ParamTable(i, row)));
}

}  // namespace le
