// The start-up's steps for the settings files of the three alarm windows:
// reading one of them touches the window's controls, which loads that window
// hidden (its monitor then ticks for the rest of the run).
#include "common/settings_items.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/lfc_alarm.h"
#include "operation/shtpc_form.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "shell/startup_files.h"
#include "station/station.h"

namespace le {

namespace {

// The start-up's reading of one file of an alarm window.
SettingsItems items(Station& st, const char* file) { return {st, "Log", "StartupInitialiser", file}; }

// A settings file of the program folder that exists, opened for the
// start-up's reading (one that cannot be read is logged and passed over).
std::optional<LineItemReader> openItems(Station& st, const char* file) {
    return OpenSettingsFile(st, "Log", "StartupInitialiser", file, programFile(st, file));
}

// A menu item's tick from a text item: a non-zero number ticks it, zero
// unticks it, any other text leaves it.
void takeMenuCheck(SettingsItems& item, LineItemReader& r, MenuItem& m, std::string* text = nullptr) {
    item([&] {
        const std::string t = r.readText();
        if (text) *text = t;
        m.setChecked(cdbl(t) != 0);
    });
}

// Reads the six engine items (text) of an alarm window's state file into
// its engine menu items; returns the index of the last engine item that is
// exactly "1", or -1.
template <class ItemOf>
int takeEngineItems(SettingsItems& item, LineItemReader& r, ItemOf itemOf) {
    int last = -1;
    for (int i = 0; i < 6; ++i) {
        std::string t;
        takeMenuCheck(item, r, itemOf(i), &t);
        if (t == "1") last = i;
    }
    return last;
}

}  // namespace

void startupQthAlarmState(Station& st) {
    const std::string path = programFile(st, "StatusHalogen.ini");
    if (!fileExists(path)) {
        LineItemWriter w;
        for (int k = 0; k < 18; ++k) w.text("0");
        createDefaults(st, "StatusHalogen.ini", w);
        return;
    }
    auto r = openItems(st, "StatusHalogen.ini");
    if (!r) return;
    SettingsItems item = items(st, "StatusHalogen.ini");
    HalogenForm& w = st.Halogen();
    const int last = takeEngineItems(item, *r, [&w](int i) -> MenuItem& { return w.engineItem(i); });
    if (last >= 0) st.s.AlarmActiveLE = last;
    for (int k = 0; k < 4; ++k)
        item([&] {
            const int v = cint(cdbl(r->readText()));
            if (v == 0 || v == 1) w.Check1[k].setValue(v);
        });
    // Lines 11 to 18 are not used here.
}

void startupQthThreshold(Station& st) {
    const std::string path = programFile(st, "Consigne.ini");
    if (!fileExists(path)) {
        createDefaults(st, "Consigne.ini", LineItemWriter().number(220));
        return;
    }
    auto r = openItems(st, "Consigne.ini");
    if (!r) return;
    SettingsItems item = items(st, "Consigne.ini");
    HalogenForm& w = st.Halogen();
    item([&] { w.VScroll1.setValue(cint(cdbl(r->readText()))); });
}

void startupLfcAlarmLimits(Station& st) {
    const std::string path = programFile(st, "ConsSliderLCF.ini");
    if (!fileExists(path)) {
        LineItemWriter w;
        w.number(130).number(30);
        for (int k = 0; k < 7; ++k) w.text("0");
        createDefaults(st, "ConsSliderLCF.ini", w);
        return;
    }
    auto r = openItems(st, "ConsSliderLCF.ini");
    if (!r) return;
    ApplyLfcSettings(st.ControlLfcAlarm(), *r);
}

void startupShtReference(Station& st) {
    const std::string path = programFile(st, "SHTConsigne.ini");
    if (!fileExists(path)) {
        createDefaults(st, "SHTConsigne.ini", LineItemWriter().text("40"));
        return;
    }
    auto r = openItems(st, "SHTConsigne.ini");
    if (!r) return;
    SettingsItems item = items(st, "SHTConsigne.ini");
    SHTPCForm& w = st.SHTPC();
    item([&] { w.VScroll1[0].setValue(cint(cdbl(r->readText()))); });
}

void startupShtAlarmState(Station& st) {
    const std::string path = programFile(st, "SHTPCStatusHal.ini");
    if (!fileExists(path)) {
        LineItemWriter w;
        w.text("1");
        for (int k = 0; k < 10; ++k) w.text("0");
        w.text("1");
        for (int k = 0; k < 8; ++k) w.text("0");
        createDefaults(st, "SHTPCStatusHal.ini", w);
        return;
    }
    auto r = openItems(st, "SHTPCStatusHal.ini");
    if (!r) return;
    SettingsItems item = items(st, "SHTPCStatusHal.ini");
    SHTPCForm& w = st.SHTPC();
    const int last = takeEngineItems(item, *r, [&w](int i) -> MenuItem& { return w.engineItem(i); });
    if (last >= 0) st.s.AlarmActiveLE = last;
    for (int k = 6; k < 12; ++k) takeMenuCheck(item, *r, w.stateItem(k));
    // Lines 13 to 20 are not used here.
}

}  // namespace le
