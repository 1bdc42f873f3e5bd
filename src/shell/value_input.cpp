#include "shell/value_input.h"

#include <algorithm>
#include <string>

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "shell/saisie_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color EvenRowColor = 8454143;  // register titles of the parameter window
constexpr Color OddRowColor = 14737632;
constexpr int RegisterRows = 32;
constexpr int FirstRegister = 32;

bool allDigits(const std::string& t) {
    for (unsigned char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string withoutLeadingZeros(const std::string& digits) {
    std::size_t k = digits.find_first_not_of('0');
    return k == std::string::npos ? "0" : digits.substr(k);
}

// -1, 0 or 1 as the non-negative whole number `digits` is below, equal to or
// above `bound` (any sign).
int compareWithBound(const std::string& digits, long long bound) {
    if (bound < 0) return 1;
    const std::string a = withoutLeadingZeros(digits);
    const std::string b = std::to_string(bound);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : (a == b ? 0 : 1);
}

// A bound text that is a whole number (blanks around it allowed, an optional
// sign); anything else bounds nothing.
bool wholeNumber(const std::string& text, long long& value) {
    std::size_t b = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    if (b == std::string::npos) return false;
    std::string t = text.substr(b, e - b + 1);
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    if (t.empty() || !allDigits(t) || withoutLeadingZeros(t).size() > 18) return false;
    value = std::stoll(t);
    if (negative) value = -value;
    return true;
}

// The box stays open for a new entry, typed where the refused one was: the
// refused text is selected, so that what is typed replaces it.
void refuse(SaisieForm& box, const char* text) {
    MsgBox(text, BoxExclamation, InputRefusalTitle);
    if (!box.station().Saisie.loaded()) return;
    box.Text1.setFocus();
    box.Text1.setSelStart(0);
    box.Text1.setSelLength(static_cast<int>(box.Text1.text().size()));
}

// Removes the highlight the register caller put on the edited row.
void restoreRowColours(Station& st) {
    DravoParametersForm& w = st.DravoParameters();
    for (int k = 0; k < RegisterRows; ++k)
        if (w.Label61.has(k)) w.Label61[k].setBackColor(k % 2 == 0 ? EvenRowColor : OddRowColor);
}

}  // namespace

bool InputWithinBounds(const std::string& digits, const std::string& minText, const std::string& maxText) {
    long long bound = 0;
    if (wholeNumber(minText, bound) && compareWithBound(digits, bound) < 0) return false;
    if (wholeNumber(maxText, bound) && compareWithBound(digits, bound) > 0) return false;
    return true;
}

void TakeEditedLine(SaisieForm& box) {
    SharedState& s = box.station().s;
    s.SaisieParamLine = s.SelectedParamLine;
}

void CancelValueInput(SaisieForm& box) {
    restoreRowColours(box.station());
    box.Timer17.setEnabled(false);
    box.unloadMe();
}

void AcceptValueInput(SaisieForm& box) {
    Station& st = box.station();
    restoreRowColours(st);
    if (box.Text1.text().empty()) box.Text1.setText(box.Label2.caption());
    const std::string typed = box.Text1.text();
    if (!allDigits(typed)) {
        refuse(box, InputNotDigits);
        return;
    }
    if (!InputWithinBounds(typed, box.Label3.caption(), box.Label4.caption())) {
        refuse(box, InputOutOfRange);
        return;
    }
    SharedState& s = st.s;
    if (s.RpmInputMode == 1) {
        // Only a speed within the motor's range is stored: a refused number
        // never reaches the speed shown or the command.
        if (!InputWithinBounds(typed, std::to_string(MotorSpeedMinRpm), std::to_string(MotorSpeedMaxRpm))) {
            refuse(box, InputBadSpeed);
            return;
        }
        s.MotorSpeedRpm = std::stoi(withoutLeadingZeros(typed));
    } else {
        st.DravoParameters().Label59[FirstRegister + static_cast<int>(s.SaisieParamLine)].setCaption(typed);
    }
    box.Timer17.setEnabled(false);
    if (box.onAccepted) {
        auto accepted = box.onAccepted;  // the box is unloaded right after
        accepted();
    }
    box.unloadMe();
}

void AskMotorSpeed(Station& st) {
    SharedState& s = st.s;
    if (s.SelectedLE < 1 || s.SelectedLE > 8) return;
    const int engine = s.SelectedLE - 1;  // the command goes to the engine chosen now
    LogForm& log = st.Log();
    SaisieForm& box = st.Saisie();
    box.setLeft(log.left() + 7200);
    box.setTop(log.top() + 2550 + 100);
    box.Label1.setCaption("By not 100");
    // The register holds a byte; a caption that is none shows 0.
    const double registerValue = std::clamp(toNumber(st.DravoParameters().Label59[56].caption()).value_or(0), 0.0, 255.0);
    box.Label2.setCaption(std::to_string(static_cast<long long>(registerValue * 100)));
    box.Label3.setCaption(std::to_string(MotorSpeedMinRpm));
    box.Label4.setCaption(std::to_string(MotorSpeedMaxRpm));
    box.setBackColor(ColorPanel);
    s.RpmInputMode = 1;
    // The box's OK gives the speed to the engine chosen now, whatever is
    // selected by then; the call returns as the box shows.
    box.onAccepted = [&st, engine] { st.s.MotorSpeedCommand[engine] = st.s.MotorSpeedRpm / 30; };
    box.showModal();
}

}  // namespace le
