#include "common/power_setpoints.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

// The setpoint an engine keeps when its item is of no use: its last one,
// which every writer keeps in range; 50 before there is any.
int lastSetpoint(const SharedState& s, int i) {
    const int v = s.PowerSetpoint[i];
    return v >= PowerMin && v <= PowerMax ? v : PowerFirstRun;
}

// Says once what is wrong with the setpoint file: a line of the error log,
// and the error list's line when it is the first report of this file.
void report(Station& st, const std::string& what) {
    LogError(st, {"Log", "ReadPowerSetpoints", std::string(PowerSetpointFileName) + ": " + what},
             PowerSetpointFileName);
}

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

// The items of one reading newly found wrong: how many, and what is wrong
// with each.
struct NewFaults {
    int count = 0;
    std::string said;
};

// The setpoint of engine i from its item (nothing: the item is missing), and
// what is wrong with it, if anything, counted when it was not said before.
int takeItem(SharedState& s, int i, const std::optional<std::string>& item, NewFaults& faults) {
    std::string fault;
    int value = lastSetpoint(s, i);
    if (!item) {
        fault = " power setpoint missing, " + std::to_string(value) + " used";
    } else if (const auto number = toNumber(*item); !number) {
        fault = " power setpoint " + quotedItem(*item) + " is no number, " + std::to_string(value) + " used";
    } else {
        value = PowerInRange(*number);
        if (value != roundHalfEven(*number))
            fault = " power setpoint " + *item + " out of range (" + std::to_string(PowerMin) + "-" +
                    std::to_string(PowerMax) + "), " + std::to_string(value) + " used";
    }
    if (fault.empty()) {
        s.PowerItemReported[i] = 0;
    } else if (s.PowerItemReported[i] == 0) {
        s.PowerItemReported[i] = 1;
        faults.said += (faults.count++ == 0 ? "" : "; ") + engineName(i) + fault;
    }
    return value;
}

}  // namespace

int PowerInRange(double value) {
    if (std::isnan(value)) return PowerFirstRun;
    const double whole = roundHalfEven(std::clamp(value, static_cast<double>(PowerMin), static_cast<double>(PowerMax)));
    return static_cast<int>(whole);
}

void SetPowerCommand(SharedState& s, int engineIndex, int value) { s.PowerCommand[engineIndex] = PowerInRange(value); }

void ShowPowerReadout(Station& st) {
    LogForm& log = st.Log();
    log.Label3.setCaption(std::to_string(log.VScroll1.value() * 10));
}

void ReadPowerSetpoints(Station& st) {
    SharedState& s = st.s;
    auto file = LineItemReader::open(s.ProgramFolder + "\\" + PowerSetpointFileName);
    if (!file) {
        for (int i = 0; i < EngineCount; ++i) s.PowerSetpoint[i] = lastSetpoint(s, i);
        if (s.PowerFileReported == 0) {
            s.PowerFileReported = 1;
            report(st, "can't be read, the power setpoints are kept");
        }
        return;
    }
    s.PowerFileReported = 0;
    NewFaults faults;
    for (int i = 0; i < EngineCount; ++i) {
        std::optional<std::string> item;
        if (!file->atEnd()) item = file->readText();
        s.PowerSetpoint[i] = takeItem(s, i, item, faults);
    }
    // One line for the file, however many of its items are wrong, as for
    // every settings file.
    if (faults.count == 1)
        report(st, faults.said);
    else if (faults.count > 1)
        report(st, std::to_string(faults.count) + " power setpoints could not be taken: " + faults.said);
}

}  // namespace le
