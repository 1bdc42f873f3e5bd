#pragma once
// A started station with the datalogger's windows at hand: the recorder
// Datalog2 and the viewer LectureDatalogger2, and day files written into
// the program folder's Stat folder.
#include <cstdio>
#include <map>
#include <string>

#include "station/main_window_fixture.h"
#include "traces/datalog2_form.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

struct DataloggerTest : MainWindowTest {
    Datalog2Form& recorder() { return st->Datalog2(); }
    LectureDatalogger2Form& viewer() { return st->LectureDatalogger2(); }

    // Runs the simulated clock 1 ms at a time until the recorder window
    // exists (the main window's clock creates it); returns it.
    Datalog2Form& awaitRecorder() {
        for (int n = 0; n < 3000 && !st->Datalog2.peek(); ++n) advance(1);
        return *st->Datalog2.peek();
    }

    // The trace item "Datalogger" for engine index i: the window shows that
    // engine after its set-up step.
    Datalog2Form& openRecorderFor(int i) {
        s().TracedLE = i;
        log().mnuDatalogger.userClick();
        advance(20);
        return recorder();
    }

    void tickOnly(std::initializer_list<int> channels) {
        Datalog2Form& w = recorder();
        for (int k = 0; k < Datalog2Form::ChannelCount; ++k) w.Check1[k].setValue(0);
        for (int k : channels) w.Check1[k].setValue(1);
    }

    // A file of Stat, written whole.
    void writeStatFile(const std::string& name, const std::string& bytes) {
        fs::create_directories(programPath("Stat"));
        ASSERT_TRUE(writeFileAtomic(programPath("Stat\\" + name), bytes));
    }

    // The viewer loads a day file of Stat by choosing its month and year and
    // double-clicking it.
    void chooseAndLoad(const std::string& month, const std::string& year, const std::string& name) {
        LectureDatalogger2Form& w = viewer();
        w.mnuDownloadFiles.userClick();
        selectItem(w.Combo1, month);
        selectItem(w.Combo2, year);
        int at = -1;
        for (int n = 0; n < w.List1.listCount(); ++n)
            if (w.List1.list(n) == name) at = n;
        ASSERT_GE(at, 0) << name << " is not listed";
        w.List1.userSelect(at);
        w.List1.userDblClick();
    }

    // A day file's header lines, and one record line with the given
    // channels (the others hold their fillers).
    static std::string dayHeader(const std::string& time = "00:00:30", const std::string& date = "13/12/2015") {
        return time + "," + date + "\r\n \r\n";
    }
    static std::string record(const std::string& time, const std::map<int, std::string>& channels = {},
                              const std::string& date = "13/12/2015") {
        std::string line = time + "," + date;
        for (int k = 0; k < 27; ++k) {
            auto it = channels.find(k);
            line += "," + (it != channels.end() ? it->second : std::string(k == 11 ? "0000" : "000"));
        }
        return line + "\r\n";
    }
    // The time text of minute m of the day.
    static std::string minuteText(int m) {
        char t[16];
        std::snprintf(t, sizeof t, "%02d:%02d:30", (m / 60) % 24, m % 60);
        return t;
    }
    // A day file of n records (from 00:00:30 on, a minute apart).
    static std::string dayFile(int n, const std::map<int, std::string>& channels = {}) {
        std::string bytes = dayHeader();
        for (int m = 0; m < n; ++m) bytes += record(minuteText(m), channels);
        return bytes;
    }

    static void selectItem(ComboBox& c, const std::string& text) {
        for (int n = 0; n < c.listCount(); ++n)
            if (c.list(n) == text) {
                c.userSelect(n);
                return;
            }
        ADD_FAILURE() << text << " is not an item of " << c.name();
    }
};

}  // namespace le
