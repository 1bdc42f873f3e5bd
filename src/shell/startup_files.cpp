#include "shell/startup_files.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/day_bar_date.h"
#include "common/day_bar_occupation.h"
#include "state/colors.h"
#include "common/error_log.h"
#include "common/settings_items.h"
#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "common/power_setpoints.h"
#include "link/port_activation.h"
#include "scheduler/lfc_reference_files.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "service/dravo_parameters_form.h"
#include "service/coefficients.h"
#include "service/register_routines.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/password_defaults.h"
#include "shell/software_settings_form.h"
#include "state/register_table.h"
#include "station/station.h"

namespace le {

namespace {

// The start-up's reading of one settings file: an item that cannot be taken
// leaves its target as it was, and the file is named in the error log.
SettingsItems items(Station& st, const char* file) { return {st, "Log", "StartupInitialiser", file}; }

// A settings file of the program folder that exists, opened for the
// start-up's reading (one that cannot be read is logged and passed over).
std::optional<LineItemReader> openItems(Station& st, const char* file) {
    return OpenSettingsFile(st, "Log", "StartupInitialiser", file, programFile(st, file));
}

// A whole number's decimal text ("08" gives "8"), "0" for a text that is no
// number.
std::string numberTextOrZero(const std::string& text) {
    try {
        return cstr(cint(cdbl(text)));
    } catch (const RuntimeError&) {
        return "0";
    }
}

// Raises (the item is passed over and its file named in the error log)
// unless the item is a whole number from lo to hi.
void expectWhole(const std::string& item, int lo, int hi) {
    const std::optional<double> v = toNumber(item);
    if (!v || *v != std::floor(*v) || *v < lo || *v > hi)
        throw RuntimeError(ErrInvalidProperty, quotedItem(item) + " is not a whole number from " + std::to_string(lo) +
                                                   " to " + std::to_string(hi));
}

// Reads an existing file that nothing here takes values from, so that its
// damage is said at start-up: each of its `count` items must pass `check`.
template <class Check>
void checkItems(Station& st, const char* file, int count, Check check) {
    auto r = openItems(st, file);
    if (!r) return;
    SettingsItems item = items(st, file);
    for (int k = 0; k < count; ++k) item([&] { check(k, r->readText()); });
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

LineItemWriter repeated(LineItemWriter w, const char* text, int times) {
    for (int k = 0; k < times; ++k) w.text(text);
    return w;
}

}  // namespace

std::string programFile(const Station& st, const std::string& name) { return st.s.ProgramFolder + "\\" + name; }

std::string standingInPlace(const std::string& winPath) {
    std::string standing = strangeEntry(winPath);
    if (standing.empty() && dirExists(winPath)) standing = "a folder";
    return standing;
}

bool mayCreate(Station& st, const std::string& name, const std::string& winPath) {
    const std::string standing = standingInPlace(winPath);
    if (standing.empty()) return true;
    LogError(st,
             {"Log", "StartupInitialiser",
              name + ": " + standing + " stands in its place, left as it is; its defaults are kept"},
             "StartupInitialiser " + name);
    return false;
}

void noteCreated(Station& st, const std::string& name, bool written) {
    if (written) return;
    // Why the write failed ("Permission denied" for a folder the station may
    // not write, "No space left on device").
    const std::string why = lastFileError();
    LogError(st,
             {"Log", "StartupInitialiser",
              name + ": missing and can't be written" + (why.empty() ? "" : " (" + why + ")") +
                  ", its defaults are kept"},
             "StartupInitialiser " + name);
}

void createDefaults(Station& st, const std::string& name, const LineItemWriter& w) {
    if (!mayCreate(st, name, programFile(st, name))) return;
    noteCreated(st, name, w.save(programFile(st, name)));
}

namespace {

// Creates a reference file of the LFC dialogs with its defaults. What stands
// in its place, or a file that cannot be made, is said here and marked as
// said, so that the dialog's own reading does not say it again.
void createLfcFile(Station& st, const char* name, const std::string& path, bool (*create)(const Station&),
                   Byte& reported) {
    if (!mayCreate(st, name, path)) {
        reported = 1;
        return;
    }
    const bool written = create(st);
    noteCreated(st, name, written);
    if (!written) reported = 1;
}

}  // namespace

void startupPowerSetpoints(Station& st) {
    const std::string path = programFile(st, "ConsignePW2.ini");
    for (int i = 0; i < 8; ++i) st.s.PowerSetpoint[i] = 50;
    if (!fileExists(path)) {
        if (mayCreate(st, "ConsignePW2.ini", path)) {
            LineItemWriter w;
            for (int i = 0; i < 8; ++i) w.number(50);
            const bool written = w.save(path);
            noteCreated(st, "ConsignePW2.ini", written);
            if (written) {
                ShowPowerReadout(st);  // the slider keeps its place, which the read-out shows
                return;
            }
        }
        st.s.PowerFileReported = 1;  // said once: its readers need not say it again
        ShowPowerReadout(st);
        return;
    }
    ReadPowerSetpoints(st);  // in range 30..130 (the slider's); a bad item keeps 50 and is reported
    st.Log().VScroll1.setValue(st.s.PowerSetpoint[0]);
    // Shown even when the value is the slider's own, which moves nothing.
    ShowPowerReadout(st);
}

void startupWindowPosition(Station& st) {
    const std::string path = programFile(st, "AdressesFenetresStart.ini");
    if (!fileExists(path)) {
        LineItemWriter w;
        w.number(static_cast<double>(st.s.StartWindowLeft)).number(static_cast<double>(st.s.StartWindowTop));
        createDefaults(st, "AdressesFenetresStart.ini", repeated(w, "", 4));
        return;
    }
    auto r = openItems(st, "AdressesFenetresStart.ini");
    if (!r) return;
    SettingsItems item = items(st, "AdressesFenetresStart.ini");
    item([&] { st.s.StartWindowLeft = clng(r->readNumber()); });
    item([&] { st.s.StartWindowTop = clng(r->readNumber()); });
    // Lines 3 to 6 are not used.
}

void startupDayBars(Station& st) {
    // Today's bars, under the date as the exit and the daily save name them.
    const std::string date = DayBarDate(EventLoop::current().dateText());
    SelectionStartForm& start = st.SelectionStart();
    for (int k = 2; k <= 9; ++k) {
        const std::string path = programFile(st, "Images_Traces\\" + date + "_0" + std::to_string(k) + ".bmp");
        PictureBox& bar = start.dayBar(k - 2);
        const bool found = fileExists(path);
        if (found && !bar.loadPicture(hostPath(path)))
            LogError(st, {"Log", "StartupInitialiser", path + ": not a picture the day bar can show"});
        else if (found && start.modeLabel(k - 2).caption() != "Normal")
            // Only a Normal row takes the saved picture. Any other row shows
            // none of the schedule it was saved with (a gate, windows, a
            // cycle): it has none now. What its engine ran earlier today is
            // the day's record and stays, as every repaint of a bar keeps it.
            RepaintDayBar(bar, ColorBarIdle, true);
        else if (dirExists(path))
            LogError(st, {"Log", "StartupInitialiser",
                          path + ": a folder stands in place of the day bar's picture, the bar cannot be saved"},
                     "StartupInitialiser " + path);
        else if (const std::string standing = strangeEntry(path); !standing.empty())
            // A link to nothing: no picture to load; the bar's save puts
            // the picture in place of the link.
            LogError(st, {"Log", "StartupInitialiser",
                          path + ": " + standing + " stands in place of the day bar's picture, none is loaded"},
                     "StartupInitialiser " + path);
    }
    // The bars hold this day now: the scheduler archives them under it at
    // the change of date.
    st.s.DayBarsDate = date;
}

void startupLfc2References(Station& st) {
    SharedState& s = st.s;
    for (int i = 0; i < 8; ++i) {
        s.CalText[i] = "0";
        s.CalReference[i] = 0;
    }
    if (!fileExists(Lfc2FilePath(st))) {
        createLfcFile(st, Lfc2FileName, Lfc2FilePath(st), CreateDefaultLfc2File, s.Lfc2FileReported);
        return;
    }
    // Lines 1 to 8 as numbers: a line that is none ("---", no reference)
    // reads as 0. A missing line or a reference outside 0..255 is passed over
    // and logged.
    const auto items = ReadLfc2File(st, ItemReading::AsText);
    if (items) {
        for (int i = 0; i < 8; ++i) {
            if (items->texts[i]) s.CalText[i] = numberTextOrZero(*items->texts[i]);
            if (items->references[i]) s.CalReference[i] = *items->references[i];
        }
    }
    NoteLfcFileRead(st, "Log", "StartupInitialiser", Lfc2FileName, items && items->whole(), s.Lfc2FileReported);
}

void startupLfc3References(Station& st) {
    SharedState& s = st.s;
    for (int i = 0; i < 8; ++i) {
        s.Lfc3PairA[i] = "0";
        s.Lfc3PairB[i] = "0";
    }
    if (!fileExists(Lfc3FilePath(st))) {
        createLfcFile(st, Lfc3FileName, Lfc3FilePath(st), CreateDefaultLfc3File, s.Lfc3FileReported);
        return;
    }
    const auto items = ReadLfc3File(st, ItemReading::AsNumber);
    NoteLfcFileRead(st, "Log", "StartupInitialiser", Lfc3FileName, items && items->whole(), s.Lfc3FileReported);
    if (!items) return;
    for (int i = 0; i < 8; ++i) {
        if (items->pairA[i]) s.Lfc3PairA[i] = *items->pairA[i];
        if (items->pairB[i]) s.Lfc3PairB[i] = *items->pairB[i];
    }
    // The thresholds and the test window go into the dialog's boxes (its own
    // opening tick, 50 ms later, reads the file again as texts and writes the
    // times as two digits).
    RefLevelTrigLFC3Form& dialog = st.RefLevelTrigLFC3();
    const std::array<std::pair<TextBox*, const std::optional<std::string>*>, 6> boxes{{
        {&dialog.Text1, &items->h1},
        {&dialog.Text2, &items->h2},
        {&dialog.Text3, &items->times[0]},
        {&dialog.Text4, &items->times[1]},
        {&dialog.Text5, &items->times[2]},
        {&dialog.Text6, &items->times[3]},
    }};
    for (const auto& [box, item] : boxes)
        if (*item) box->setText(**item);
}

void startupPortFile(Station& st) {
    const std::string path = programFile(st, "ParamComx2.ini");
    if (fileExists(path)) {
        // The COM-port window takes its values; its damage is said here.
        // Each engine: a port number 0 (none) to 14, then 0 or 1.
        checkItems(st, "ParamComx2.ini", 16, [](int k, const std::string& t) {
            expectWhole(t, 0, k % 2 == 0 ? HighestPortNumber : 1);
        });
        return;
    }
    LineItemWriter w;
    for (int k = 0; k < 16; ++k) w.quoted("0");
    createDefaults(st, "ParamComx2.ini", w);
}

void startupNsFile(Station& st) {
    if (fileExists(programFile(st, "NS.ini"))) {
        checkItems(st, "NS.ini", 4, [](int, const std::string& t) { (void)cdbl(t); });
        return;
    }
    createDefaults(st, "NS.ini", LineItemWriter().text("1.01").text("0").text("0").text("1"));
}

void startupTypeFile(Station& st) {
    if (fileExists(programFile(st, "TypeFile.ini"))) {
        // 29 numbers, line 18 blank.
        checkItems(st, "TypeFile.ini", 29, [](int k, const std::string& t) {
            if (k != 17 || !t.empty()) (void)cdbl(t);
        });
        return;
    }
    LineItemWriter w = repeated({}, "0", 17);
    w.text(" ");
    createDefaults(st, "TypeFile.ini", repeated(w, "0", 11));
}

void startupCocheSelect(Station& st) {
    const std::string path = programFile(st, "CocheSelect.ini");
    if (!fileExists(path)) {
        createDefaults(st, "CocheSelect.ini", LineItemWriter().text("1"));
        return;  // the box keeps what Param4LogStart.ini gave it
    }
    auto r = openItems(st, "CocheSelect.ini");
    if (!r) return;
    SettingsItems item = items(st, "CocheSelect.ini");
    // The box is ticked or not: any other number is passed over, and named.
    item([&] {
        const std::string text = r->readText();
        const double v = cdbl(text);
        if (v != 0 && v != 1) throw RuntimeError(ErrInvalidProperty, quotedItem(text) + " is not 0 or 1");
        st.SoftwareSettings().Check2.setValue(static_cast<int>(v));
    });
}

void startupCoefficients(Station& st) {
    SharedState& s = st.s;
    for (int le = 0; le < 8; ++le)
        for (int row = 0; row < 15; ++row) s.CoefficientTable(row, le) = DefaultCoefficients[row];
    const std::string path = coefficientsFilePath(st);
    if (!fileExists(path)) {
        LineItemWriter w;
        for (int le = 0; le < 8; ++le)
            for (const char* c : DefaultCoefficients) w.text(c);
        if (mayCreate(st, "Coefficients2.ini", path)) noteCreated(st, "Coefficients2.ini", w.save(path));
        return;
    }
    auto r = OpenSettingsFile(st, "Log", "StartupInitialiser", "Coefficients2.ini", path);
    if (!r) return;
    {
        SettingsItems item = items(st, "Coefficients2.ini");
        for (int le = 0; le < 8; ++le)
            for (int row = 0; row < 15; ++row) item([&] { s.CoefficientTable(row, le) = r->readText(); });
    }
    // The rows the display multiplies its readings by hold numbers it can
    // show: the others take their defaults, and the file is said once.
    int replaced = 0;
    const std::string unusable = TakeUsableDisplayCoefficients(s, replaced);
    if (replaced > 0)
        LogError(st, {"Log", "StartupInitialiser",
                      "Coefficients2.ini: " + std::to_string(replaced) +
                          (replaced == 1 ? " display coefficient is" : " display coefficients are") +
                          " no number a reading can be multiplied by, the default used: " + unusable},
                 "StartupInitialiser Coefficients2.ini");
}

void startupQthSwitch(Station& st) {
    if (fileExists(programFile(st, "StartHalogen.ini"))) {
        st.Log().Timer15.setEnabled(true);  // restores the QTH switch 20 s later
        return;
    }
    createDefaults(st, "StartHalogen.ini", LineItemWriter().text("0"));
}

void startupHistory(Station& st) {
    const std::string path = programFile(st, "Histo.txt");
    // What stands in its place (a folder, a link to nothing) was said with
    // the other logs the station appends to (CheckAppendedLogs): left as it
    // is, and not said twice.
    if (fileExists(path) || !standingInPlace(path).empty()) return;
    noteCreated(st, "Histo.txt", writeFileAtomic(hostPath(path), ""));
}

void startupRegisters(Station& st) {
    const std::string path = programFile(st, "ParamSt.ini");
    // The defaults first: a register the file does not reach keeps its
    // default value.
    TableParamDefaut(st);
    DravoParametersForm& w = st.DravoParameters();
    if (!fileExists(path)) {
        LineItemWriter out;
        for (int k = 0; k < RegisterRowCount; ++k) out.text(w.Label59[FirstRegister + k].caption());
        createDefaults(st, "ParamSt.ini", out);
        return;
    }
    auto r = openItems(st, "ParamSt.ini");
    if (!r) return;
    // Blocks of 32 items until the end of the file: a later block replaces
    // an earlier one. A register takes only a value 0 to 255; any other item
    // leaves it as it was. What was passed over, and a last block cut short,
    // are said once for the file: a file of millions of bad items costs no
    // more than a good one.
    long long taken = 0, passedOver = 0;
    std::string first;
    for (; !r->atEnd(); ++taken) {
        const std::string t = r->readText();
        const std::optional<double> v = toNumber(t);
        if (v && *v == std::floor(*v) && *v >= 0 && *v <= 255)
            w.Label59[FirstRegister + static_cast<int>(taken % RegisterRowCount)].setCaption(t);
        else if (++passedOver == 1)
            first = quotedItem(t) + " is not a whole number from 0 to 255";
    }
    std::vector<std::string> said;
    if (passedOver > 0)
        said.push_back(passedOver == 1 ? "an item passed over (" + first + ")"
                                       : std::to_string(passedOver) + " items passed over (the first: " + first + ")");
    if (const long long given = taken % RegisterRowCount; taken == 0 || given != 0)
        said.push_back("cut short, " + std::to_string(given) + " of the " + std::to_string(RegisterRowCount) +
                       " registers given (the others keep " +
                       (taken < RegisterRowCount ? "their defaults)" : "the values of the block before)"));
    if (!said.empty())
        LogError(st, {"Log", "StartupInitialiser", "ParamSt.ini: " + joined(said, "; ")},
                 "StartupInitialiser ParamSt.ini");
}

void startupPasswordFile(Station& st) {
    if (fileExists(PasswordFilePath)) return;  // the login reads it
    // Nothing replaces what stands in its place: a folder is named by the
    // installation checks, anything else here.
    if (dirExists(PasswordFilePath)) return;
    if (const std::string standing = strangeEntry(PasswordFilePath); !standing.empty()) {
        LogError(st, {"Log", "StartupInitialiser",
                      std::string(PasswordFilePath) + ": " + standing +
                          " stands in its place, left as it is; no password file is made"},
                 std::string("StartupInitialiser ") + PasswordFilePath);
        return;
    }
    const auto defaults = configuredDefaultPasswords();
    if (!defaults) return;  // no defaults configured: no file
    // The system folders may not exist on this drive C:.
    std::error_code ec;
    std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"), ec);
    noteCreated(st, PasswordFilePath,
                LineItemWriter()
                    .quoted(defaults->operatorPassword)
                    .quoted(defaults->servicePassword)
                    .save(PasswordFilePath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));
}

void startupPowerCells(Station& st) {
    ReadPowerSetpoints(st);
    LogForm& log = st.Log();
    for (int i = 0; i < 8; ++i) log.Label15[i].setCaption(cstr(st.s.PowerSetpoint[i] * 10));
}

}  // namespace le
