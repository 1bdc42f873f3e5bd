/*
 * Lets the user pick a day file from the Stat folder and brings it on screen. OpenChooser swaps
 * the viewer's controls for the lists, a month and then a year fill List1, and LoadDayFile reads
 * the file, swaps the controls back and draws. fileListReady links the steps: a new month clears
 * it, a listed year sets it, and without it a double-click loads nothing.
 */
#include "traces/day_file_choice.h"

#include <set>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "station/station.h"
#include "traces/day_curves.h"
#include "traces/day_file_load.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

const char* const MonthNames[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                    "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Décembre"};

std::string statFolder(LectureDatalogger2Form& w) { return w.station().s.ProgramFolder + "\\Stat"; }

std::vector<std::string> dayFiles(LectureDatalogger2Form& w) { return listFiles(statFolder(w), "*.cvs"); }

// Adds the years of the day files in Stat that the year list lacks, in order.
void offerYears(LectureDatalogger2Form& w) {
    std::set<int> years;
    for (const std::string& name : dayFiles(w))
        if (auto parts = ParseDayFileName(name)) years.insert(parts->year);
    ComboBox& c = w.Combo2;
    for (int y : years) {
        const std::string text = std::to_string(y);
        int at = 0;
        bool present = false;
        // Relies on the list being in rising order: with 2019 and 2021 present, 2020 stops at
        // index 1 and goes in before 2021.
        for (; at < c.listCount(); ++at) {
            if (c.list(at) == text) present = true;
            if (present || val(c.list(at)) > y) break;
        }
        if (!present) c.addItem(text, at);
    }
}

}  // namespace

void OpenChooser(LectureDatalogger2Form& w) {
    offerYears(w);
    w.List1.setVisible(true);
    w.List1.setHeight(6300);
    w.Combo1.setVisible(true);
    w.Combo2.setVisible(true);
    // LoadDayFile shows these again, so a control added here belongs there too.
    for (Control* c : std::initializer_list<Control*>{&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.Check2,
                                                      &w.Check3, &w.HScroll1, &w.Picture2})
        c->setVisible(false);
}

void MonthChosen(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    v.chosenMonthText = w.Combo1.list(w.Combo1.listIndex());
    // Stays 0 if the text matches no name, so the names must equal the entries of Combo1 to the
    // letter.
    v.chosenMonth = 0;
    for (int m = 0; m < 12; ++m)
        if (v.chosenMonthText == MonthNames[m]) v.chosenMonth = m + 1;
    v.fileListReady = false;
    w.List1.clear();
}

void YearChosen(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    const double year = roundHalfEven(val(w.Combo2.list(w.Combo2.listIndex())));
    // The bounds keep the cast within long; text without a positive year gives 0.
    v.chosenYear = year > 0 && year < 1e9 ? static_cast<long>(year) : 0;
    if (v.chosenMonthText.empty()) return;
    w.List1.clear();
    for (const std::string& name : dayFiles(w)) {
        auto parts = ParseDayFileName(name);
        if (parts && parts->month == v.chosenMonth && parts->year == v.chosenYear) w.List1.addItem(name);
    }
    v.fileListReady = true;
}

void LoadChosenFile(LectureDatalogger2Form& w) {
    if (!w.view.fileListReady || w.List1.listIndex() < 0) return;
    LoadDayFile(w, w.List1.text());
}

bool LoadDayFile(LectureDatalogger2Form& w, const std::string& name) {
    // Read before anything else changes, so a failed read leaves the chooser and the old table as
    // they were.
    auto bytes = readFileBytes(hostPath(statFolder(w) + "\\" + name));
    if (!bytes) return false;
    DayViewerState& v = w.view;
    // Set before the drawing, as CellNumber names this file in its log entries.
    v.dayFileName = name;
    w.Label2.setCaption(name);

    w.List1.setVisible(false);
    w.List1.setHeight(255);
    w.Combo1.setVisible(false);
    w.Combo2.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.Check2,
                                                      &w.Check3, &w.HScroll1})
        c->setVisible(true);
    StartGreyRamp(w);
    w.Picture2.setVisible(true);

    const DayFileHeader header = LoadDayTable(*bytes, v.table, v.rowEnd);
    w.Label1.setCaption(header.time);
    w.Label3.setCaption(header.date);
    // The new file starts in the full view.
    v.zoomRequest = false;
    AffichageCourbes(w);
    return true;
}

}  // namespace le
