/*
 * Carries the settings window's state to and from two files of one item per line. Reading goes
 * from ReadParamLogStart, which opens the file, to applyParamLogStart, which sets the controls and
 * returns the collected fault; LectureParamLogStart adds the reporting. The lines bear no names,
 * so the reader, SaveParamLogStart and the default text must keep the same order and count.
 * Changing one means changing all three.
 */
#include "shell/settings_files.h"

#include <functional>

#include "common/error_log.h"
#include "common/settings_items.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le {

namespace {

// A check box item: 0 or 1, anything else leaves the box as it is. True
// when the box took the item.
bool takeCheck(SettingsItems& item, LineItemReader& r, CheckBox& box) {
    bool taken = false;
    item([&] {
        const double v = r.readNumber();
        // Compared before the conversion to int, so 0.5 is refused rather than cut to 0.
        if (v == 0 || v == 1) {
            box.setValue(static_cast<int>(v));
            taken = true;
        }
    });
    return taken;
}

// A colour item: a whole number 0 to 255 (the bar refuses anything else).
void takeColour(SettingsItems& item, LineItemReader& r, VScrollBar& bar) {
    item([&] { bar.setValue(cint(r.readNumber())); });
}

// Clears the window's "applying the file" mark on every way out.
class ApplyingFile {
public:
    // The earlier mark is kept and put back, so a nested use does not end the outer one's marking.
    explicit ApplyingFile(SoftwareSettingsForm& w) : w_(w), was_(w.applyingFile) { w_.applyingFile = true; }
    ~ApplyingFile() { w_.applyingFile = was_; }
    ApplyingFile(const ApplyingFile&) = delete;
    ApplyingFile& operator=(const ApplyingFile&) = delete;

private:
    SoftwareSettingsForm& w_;
    bool was_;
};

}  // namespace

std::string paramLogStartPath(const Station& st) { return st.s.ProgramFolder + "\\Param4LogStart.ini"; }
std::string cocheSelectPath(const Station& st) { return st.s.ProgramFolder + "\\CocheSelect.ini"; }

std::string paramLogStartFaultPlace(const Station& st) { return "LectureParamLogStart " + paramLogStartPath(st); }

ParamLogStartReading ReadParamLogStart(Station& st) {
    auto r = LineItemReader::open(paramLogStartPath(st));
    if (!r) return {false, "can't be read"};
    return applyParamLogStart(st, *r);
}

void SayParamLogStartFault(Station& st, const std::string& fault) {
    if (fault.empty())
        FaultCleared(st, paramLogStartFaultPlace(st));
    else
        ReportOnce(st, paramLogStartFaultPlace(st),
                   {"SoftwareSettings", "LectureParamLogStart", "Param4LogStart.ini: " + fault});
}

bool LectureParamLogStart(Station& st) {
    // A missing file returns before any report, so a fault already recorded stays as it was.
    if (!fileExists(paramLogStartPath(st))) return false;
    const ParamLogStartReading read = ReadParamLogStart(st);
    SayParamLogStartFault(st, read.fault);
    return read.passwordOption;
}

ParamLogStartReading applyParamLogStart(Station& st, LineItemReader& r) {
    SoftwareSettingsForm& w = st.SoftwareSettings();
    // Has to exist before the first control is set, since setting a control runs its click
    // effects.
    ApplyingFile applying(w);
    SettingsItems item(st, "SoftwareSettings", "LectureParamLogStart", "Param4LogStart.ini");

    for (int i = 0; i < 8; ++i) takeCheck(item, r, w.Check1[i]);   // lines 1-8
    for (int i = 0; i < 6; ++i) takeCheck(item, r, w.Check7[i]);   // lines 9-14
    takeCheck(item, r, w.Check2);                                  // line 15
    takeCheck(item, r, w.Check3);                                  // line 16

    // Lines 17-22: each engine line holding 1 selects its button in turn (the
    // last one stays); none selects "Deactivated".
    bool any = false;
    for (int k = 0; k < 6; ++k) {
        item([&] {
            if (r.readNumber() == 1) {
                any = true;
                w.Option1[k].setValue(true);
            }
        });
    }
    if (!any) item([&] { w.Option1[6].setValue(true); });

    // Line 23 is the start-up password option.
    bool passwordOption = false;
    for (int k = 0; k < 11; ++k) {
        const bool taken = takeCheck(item, r, w.line23to33(k));  // lines 23-33
        if (k == 0) passwordOption = taken;
    }
    item([&] { w.Text2.setText(r.readLine()); });                // line 34, commas included
    for (int k = 0; k < 6; ++k) takeColour(item, r, w.colourBar(k));   // lines 35-40
    for (int i = 0; i < 8; ++i) takeCheck(item, r, w.Check4[i]);       // lines 41-48
    takeCheck(item, r, w.Check15);                                     // line 49
    takeCheck(item, r, w.Check17);                                     // line 50
    // Lines 51 and 52 repeat line 50: nothing to take.
    return {passwordOption, item.takeReport()};
}

std::string defaultParamLogStartBytes() {
    LineItemWriter out;
    for (int k = 0; k < 33; ++k) out.text("0");
    out.text("Quenterak");
    for (int k = 0; k < 3; ++k) out.text("255");
    for (int k = 0; k < 15; ++k) out.text("0");
    return out.bytes();
}

bool EcritureParamLogStart(Station& st) {
    return writeFileAtomic(hostPath(paramLogStartPath(st)), defaultParamLogStartBytes());
}

bool SaveParamLogStart(Station& st) {
    SoftwareSettingsForm& w = st.SoftwareSettings();
    LineItemWriter out;
    for (int i = 0; i < 8; ++i) out.number(w.Check1[i].value());
    for (int i = 0; i < 6; ++i) out.number(w.Check7[i].value());
    out.number(w.Check2.value());
    out.number(w.Check3.value());
    // Option1[6] is not written: six zeros stand for it, and the reader selects it when none of
    // the six lines holds 1.
    for (int k = 0; k < 6; ++k) out.text(w.Option1[k].value() ? "1" : "0");
    for (int k = 0; k < 11; ++k) out.number(w.line23to33(k).value());
    out.text(w.Text2.text());
    for (int k = 0; k < 6; ++k) out.number(w.colourBar(k).value());
    for (int i = 0; i < 8; ++i) out.number(w.Check4[i].value());
    out.number(w.Check15.value());
    for (int k = 0; k < 3; ++k) out.number(w.Check17.value());
    return out.save(paramLogStartPath(st));
}

bool SaveCocheSelect(Station& st) {
    return LineItemWriter().number(st.SoftwareSettings().Check2.value()).save(cocheSelectPath(st));
}

}  // namespace le
