#pragma once
// The history viewer: Histo.txt in a list, with a File menu that loads it
// again, clears the view, empties the file or prints the list (their work
// is in history_viewer.h).
#include <string>

#include "station/station_form.h"

namespace le {

// The two questions the viewer asks through the question box; its "Yes"
// runs the matching action below.
inline constexpr const char* QuestionDeleteHistory = "Are you sure you want to delete the entire file";
inline constexpr const char* QuestionPrintHistory = "Are you sure you want to print the list";

// The title line of the list and of the printed pages (after the prefix).
inline constexpr const char* HistoryTitle = "  Report faults history, starts, stops and mistakes errors";

// Entries of the list printed on one page (one printer document each).
constexpr int HistoryEntriesPerPage = 76;

class HistoForm : public StationForm {
public:
    explicit HistoForm(Station& st);

    ListBox List1{this, "List1"};
    Timer Timer1{this, "Timer1"};  // 100 ms after loading: loads the list once

    MenuItem mnuFileHisto{this, "mnuFileHisto"};
    MenuItem mnuChargeFichier{this, "mnuChargeFichier", -1, &mnuFileHisto};
    MenuItem mnuLigneHisto1{this, "mnuLigneHisto1", -1, &mnuFileHisto};
    MenuItem mnuEffListe{this, "mnuEffListe", -1, &mnuFileHisto};
    MenuItem mnuEffLeFichier{this, "mnuEffLeFichier", -1, &mnuFileHisto};
    MenuItem mnuLigneHisto2{this, "mnuLigneHisto2", -1, &mnuFileHisto};
    MenuItem mnuPrinter{this, "mnuPrinter", -1, &mnuFileHisto};
    MenuItem mnuLigneHisto3{this, "mnuLigneHisto3", -1, &mnuFileHisto};
    MenuItem mnuQuitterHisto{this, "mnuQuitterHisto", -1, &mnuFileHisto};

    void load() override;

    // The list prefix (two blanks), set when the window loads.
    const std::string& listPrefix() const { return prefix_; }

private:
    std::string prefix_;
};

}  // namespace le
