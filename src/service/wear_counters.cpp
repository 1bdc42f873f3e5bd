#include "service/wear_counters.h"

#include <string>
#include <vector>

#include "common/service_slot.h"
#include "common/station_config.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "service/counter_codes.h"
#include "service/usures_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

bool activated(Station& st, int i) { return st.SoftwareSettings().Check1[i].value() != 0; }
bool inStep(const SharedState& s, int i) { return s.FrameValidMarker[i] == FrameSyncValue; }
bool selected(UsuresForm& w, int i) { return w.BoutonErase[i].backColor() == ColorArmed; }

std::string engineList(const std::vector<int>& engines) {
    std::string out;
    for (int i : engines) out += (out.empty() ? "LE-" : ", LE-") + std::to_string(i + 1);
    return out;
}

void setCounterButtons(UsuresForm& w, bool enabled) {
    for (int k = 0; k < 3; ++k) w.Activation[k].setEnabled(enabled);
}

// The hold starts anew: 2 s without presses on the counter buttons.
void startHold(UsuresForm& w) {
    setCounterButtons(w, false);
    w.Timer8.setEnabled(false);
    w.Timer8.setEnabled(true);
}

void refuse(const std::string& text) { MsgBox(text, BoxOkOnly + BoxExclamation, " Warning!"); }

std::string engineName(int i) { return "LE-" + std::to_string(i + 1); }

// Why engine index i's service slot cannot take the request serviceCode now
// (empty when it can: the slot is free or holds this very request).
std::string slotTaken(const SharedState& s, int i, int serviceCode) {
    return serviceSlotTaken(s, i, ServiceSource::WearCounters, serviceCode);
}

// Whether the press may reset counter k: a code is configured and the typed
// text is exactly that code. Says why not.
bool codeAccepted(Station& st, UsuresForm& w, int k) {
    const std::string& code = st.s.CounterResetCodes[k];
    const std::string name = CounterNames[static_cast<std::size_t>(k)];
    if (code.empty() && !st.s.CounterCodesFault.empty()) {
        refuse("The access-code file cannot be read: " + st.s.CounterCodesFault + ". No counter can be reset.\n" +
               "It belongs at " + CounterCodesFilePath + " (on this computer: " +
               outsideText(hostPath(CounterCodesFilePath).string()) +
               ") and holds three lines: the S-Lamp, H-Lamp and Magnetron reset codes.");
        return false;
    }
    if (code.empty()) {
        refuse("No access code is configured for the " + name + " counter reset. Set " +
               CounterCodeKeys[static_cast<std::size_t>(k)] + " in " + outsideText(stationConfigPath().string()) +
               " (the code file " + CounterCodesFilePath + " is made from it when missing).");
        return false;
    }
    if (w.Text1[k].text() != code) {
        refuse("Wrong access code for the " + name + " counter reset.");
        return false;
    }
    return true;
}

}  // namespace

void WearCounterPassTick(Station& st) {
    UsuresForm& w = st.Usures();
    const SharedState& s = st.s;
    const bool resetMode = w.Check1.value() != 0;

    for (int i = 0; i < WearColumnCount; ++i) {
        const bool shown = activated(st, i);
        w.Label5[i].setVisible(shown);
        w.ReadCDM[i].setVisible(shown);
        for (int row = 0; row < 12; ++row) w.column(i)[row].setVisible(shown);
        w.ReadCDM[i].setEnabled(!resetMode && inStep(s, i));
    }

    for (Line* l : w.braceLines()) l->setVisible(resetMode);
    w.Label6.setVisible(resetMode);
    w.Label7.setVisible(resetMode);
    w.Label11.setVisible(resetMode);
    for (int k = 0; k < 3; ++k) w.Text1[k].setEnabled(resetMode);
    if (resetMode) {
        for (int i = 0; i < WearColumnCount; ++i) w.BoutonErase[i].setVisible(activated(st, i));
        setCounterButtons(w, !w.Timer8.enabled());
        return;
    }
    for (int i = 0; i < WearColumnCount; ++i) {
        w.BoutonErase[i].setVisible(false);
        w.BoutonErase[i].setBackColor(ColorIdle);
    }
    for (int k = 0; k < 3; ++k) {
        w.Activation[k].setEnabled(false);
        w.Activation[k].setBackColor(ColorIdle);
        w.Text1[k].setText("");
    }
}

void SelectWearEngineClick(Station& st, int i) {
    CommandButton& b = st.Usures().BoutonErase[i];
    b.setBackColor(b.backColor() == ColorIdle ? ColorArmed : ColorIdle);
}

namespace {

// The reset, confirmed: it goes to each engine still allowed now (the
// question stood while the station ran): still shown, activated and in
// step, its service slot free. Those left out are said.
void sendCounterReset(Station& st, int k, const std::vector<int>& targets) {
    SharedState& s = st.s;
    UsuresForm* w = st.Usures.peek();  // the window may have been closed meanwhile
    const int code = ServiceResetSLamp + k;
    const std::string name = CounterNames[static_cast<std::size_t>(k)];
    std::string notSent;
    bool sent = false;
    for (int i : targets) {
        if (!w || !(w->BoutonErase[i].visible() && activated(st, i) && inStep(s, i))) {
            notSent += "\n" + engineName(i) + ": no longer shown, activated and in step.";
            continue;
        }
        if (const std::string why = slotTaken(s, i, code); !why.empty()) {
            notSent += "\n" + engineName(i) + ": " + why + ".";
            continue;
        }
        placeServiceRequest(s, i, ServiceSource::WearCounters, code);
        sent = true;
    }
    if (w && sent) w->Activation[k].setBackColor(ColorArmed);
    if (!notSent.empty()) refuse("The " + name + " counter reset was not sent to:" + notSent);
}

// The hold starts anew on the window open now, if any.
void holdAgain(Station& st) {
    if (UsuresForm* open = st.Usures.peek()) startHold(*open);
}

}  // namespace

void CounterResetClick(Station& st, int k) {
    UsuresForm& w = st.Usures();
    SharedState& s = st.s;
    startHold(w);  // no second press while a box is open
    if (codeAccepted(st, w, k)) {
        const int code = ServiceResetSLamp + k;
        std::vector<int> targets, leftOut;
        std::string busy;  // one line for each engine whose slot is taken
        for (int i = 0; i < WearColumnCount; ++i) {
            if (!selected(w, i)) continue;
            if (!(w.BoutonErase[i].visible() && activated(st, i) && inStep(s, i)))
                leftOut.push_back(i);
            else if (const std::string why = slotTaken(s, i, code); !why.empty())
                busy += "\n" + engineName(i) + " left out: " + why + ".";
            else
                targets.push_back(i);
        }
        const std::string name = CounterNames[static_cast<std::size_t>(k)];
        const std::string note =
            (leftOut.empty() ? std::string()
                             : "\n" + engineList(leftOut) + " left out: not shown, activated and in step.") +
            busy;
        if (targets.empty() && !note.empty()) {
            refuse("No " + name + " counter is reset." + note);
        } else if (!targets.empty()) {
            // What follows the answer goes on when it comes; the station
            // runs on meanwhile.
            Ask("Reset the " + name + " counter of " + engineList(targets) + "? A reset cannot be undone." + note,
                BoxYesNo + BoxQuestion + BoxDefaultButton2, " Warning!", [&st, k, targets](int answer) {
                    if (answer == AnswerYes) sendCounterReset(st, k, targets);
                    holdAgain(st);
                });
        }
    }
    holdAgain(st);
}

void CounterReadClick(Station& st, int i) {
    SharedState& s = st.s;
    if (const std::string why = slotTaken(s, i, ServiceReadCounters); !why.empty())
        refuse(engineName(i) + ": the counters are not read: " + why + ".");
    else
        placeServiceRequest(s, i, ServiceSource::WearCounters, ServiceReadCounters);
}

void CounterHoldEnd(Station& st) {
    UsuresForm& w = st.Usures();
    for (int k = 0; k < 3; ++k) w.Activation[k].setBackColor(ColorIdle);
    w.Timer8.setEnabled(false);
}

}  // namespace le
