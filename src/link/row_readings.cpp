/*
 * Spreads the readings of a status frame over the shared state and the engine's row, or, when the
 * slots hold wear counters, over that engine's column of the wear window. TakeReadings stores the
 * raw values and applies coefficients to the cell text alone. ShowWearCounters writes nothing to
 * the shared state; it shows each counter's three bytes in binary and their combined hours.
 */
#include "link/row_readings.h"

#include <array>

#include "common/engine_link_data.h"
#include "link/reading_cells.h"
#include "platform/numbers.h"
#include "service/usures_form.h"
#include "common/error_report.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le {

namespace {

// Coefficient rows of the display coefficients.
constexpr int CoefLpc = 0, CoefLfc = 1, CoefVis = 2, CoefRh = 3, CoefIr = 4;

// The wear-counter window's columns LE-1..LE-6.
constexpr std::array<ControlArray<Label> UsuresForm::*, 6> kWearColumns{
    &UsuresForm::Label25, &UsuresForm::Label26, &UsuresForm::Label30,
    &UsuresForm::Label31, &UsuresForm::Label35, &UsuresForm::Label36};

}  // namespace

void TakeReadings(Station& st, int i, const FrameValues& v) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const bool coefficientView = st.SoftwareSettings().Check2.value() == 1;

    auto show = [&](Label& cell, int slot, ReadingCellRule rule, int coefRow) {
        const int reading = v[static_cast<std::size_t>(slot)];
        // The table is read only for cells that use a coefficient, so the row 0 passed for Lfc2
        // and Lfc3 is a mere filler.
        const std::string coef = rule.usesCoefficient ? s.CoefficientTable(coefRow, i) : std::string();
        cell.setCaption(readingCellText(reading, rule, coefficientView, coef));
    };

    s.LpcValue[i] = v[SlotLpc];
    s.LpcValueCopy[i] = v[SlotLpc];
    show(log.Label31[i], SlotLpc, {false, true}, CoefLpc);
    s.LfcValue[i] = v[SlotLfc];
    s.LfcValueCopy[i] = v[SlotLfc];
    show(log.Label32[i], SlotLfc, {false, true}, CoefLfc);
    s.Lfc2Value[i] = v[SlotLfc2];
    show(log.Label37[i], SlotLfc2, {false, false}, 0);
    s.Lfc3Value[i] = v[SlotLfc3];
    show(log.Label42[i], SlotLfc3, {false, false}, 0);
    s.VisValue[i] = v[SlotVis];
    show(log.Label33[i], SlotVis, {true, true}, CoefVis);
    s.IrValue[i] = v[SlotIr];
    show(log.Label34[i], SlotIr, {true, true}, CoefIr);
    s.RhValue[i] = v[SlotRh];
    // False only when the engine has the flag and the plain view is on: 255 then shows as "255"
    // instead of "0".
    const bool rhZero = !(engineLinkData(i).rhNoReadingShownInNormalView && !coefficientView);
    show(log.Label35[i], SlotRh, {rhZero, true}, CoefRh);
    s.Ad13Value[i] = v[SlotAd13];
}

void ShowWearCounters(Station& st, int i, const FrameValues& v) {
    const int column = engineLinkData(i).wearColumn;
    // A negative column means the engine has none in the window; any other must be 0 to 5, the
    // range of kWearColumns.
    if (column < 0) return;
    ControlArray<Label>& labels = st.Usures().*kWearColumns[static_cast<std::size_t>(column)];
    for (int g = 0; g < 3; ++g) {
        // For g = 1 these are slots 16 to 18, shown in labels 4 to 6, with the hours in label 7.
        const int first = SlotLfc + 3 * g;  // L, M, H of counter g
        int lmh[3];
        for (int b = 0; b < 3; ++b) {
            lmh[b] = v[static_cast<std::size_t>(first + b)];
            std::string bits;
            Dec_Bin(static_cast<std::uint8_t>(lmh[b]), bits);
            labels[4 * g + b].setCaption(bits);
        }
        Label& hours = labels[4 * g + 3];
        hours.setCaption(cstr(static_cast<double>(wearCounterHours(lmh[0], lmh[1], lmh[2]))));
        hours.setForeColor(ColorGreen);
    }
}

}  // namespace le
