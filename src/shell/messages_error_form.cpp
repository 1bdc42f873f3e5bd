/*
 * Builds a window holding one list and, at each load, refills that list with the error texts kept
 * in the shared state, one row per code.
 */
#include "shell/messages_error_form.h"

#include "station/station.h"

namespace le {

namespace {

constexpr Color ListBackground = 16777152;  // light cyan
// Code 20, a single blank, is not listed.
constexpr int LastListedCode = 19;

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

MessagesErrorForm::MessagesErrorForm(Station& st) : StationForm(st, "MessagesError") {
    setCaption(" DRAVO Error Codes");
    setBackColor(ColorPanel);
    setBorderStyle(3);
    setControlBox(true);
    move(0, 0, 6840, 4725);
    setStartUpPosition(StartUpCenterScreen);
    List1.setBackColor(ListBackground);
    List1.setForeColor(ColorBlack);
    List1.move(0, 0, 6735, 4335);
}

void MessagesErrorForm::load() {
    setCaption(" DRAVO Error Codes");
    // Without this, a second load would append the same rows again.
    List1.clear();
    List1.setTabStops({});
    // Each row starts with a tab, so the code lands on stop 10 and its text on stop 35.
    List1.setTabStops({10, 35, 110});
    for (int code = 0; code <= LastListedCode; ++code)
        List1.addItem("\t" + twoDigits(code) + "\t" + st_.s.ErrorMessages[code]);
    List1.setListIndex(0);
}

}  // namespace le
