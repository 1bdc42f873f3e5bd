#include "shell/history_viewer.h"

#include <optional>
#include <string>
#include <vector>

#include "common/appended_lines.h"
#include "common/history.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "shell/fen_question_form.h"
#include "shell/histo_form.h"
#include "station/station.h"

namespace le {

namespace {

// At most this many entries are listed; the reading stops after one more.
constexpr long ListLimit = 32000;
// An entry is the prefix, two blanks and the line; its tail starts here.
constexpr std::size_t TailStart = 36;

std::string skipLeadingBlanks(const std::string& line) {
    std::size_t p = line.find_first_not_of(" \t");
    return p == std::string::npos ? std::string() : line.substr(p);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The entry of a line appended with the usual time and date formats: its
// code stands in columns 31 to 33 between blanks.
bool hasUsualLayout(const std::string& entry) {
    return entry.size() > TailStart && entry.compare(26, 4, "    ") == 0 && isDigit(entry[30]) &&
           isDigit(entry[31]) && isDigit(entry[32]) && entry.compare(33, 4, "    ") == 0;
}

// The tidying of one entry: an engine name followed by three blanks keeps
// two of them. Entries of any other shape are kept as they are.
std::string tidyEntry(const std::string& entry) {
    if (!hasUsualLayout(entry)) return entry;
    const std::string tail = entry.substr(TailStart);
    if (tail.find('0') == 7) return entry;
    if (tail.size() > 6 && tail[6] == ' ') return entry.substr(0, TailStart) + tail.substr(0, 6) + tail.substr(7);
    return entry;
}

// Why the history file gives nothing to list though something stands in
// its place: none when it read or nothing is there, else the tail of the
// message (" (a folder stands in its place)"; empty for a file that would
// not read).
std::optional<std::string> whyUnreadable(const std::string& path, bool read) {
    if (read) return std::nullopt;
    if (dirExists(path)) return " (a folder stands in its place)";
    if (const std::string strange = strangeEntry(path); !strange.empty()) return " (" + strange + ")";
    if (fileExists(path)) return "";
    return std::nullopt;
}

}  // namespace

void AskAboutHistory(Station& st, const char* question, bool modal) {
    FenQuestionForm& box = st.FenQuestion();
    box.setCaption(" Warning");
    box.Label1.setCaption(question);
    if (modal)
        box.showModal();
    else
        box.show();
}

// Loads the list from the file, tidies it and writes it back. The file is
// read line by line, so that an entry whose message holds a comma stays
// whole; blank lines and the title lines of an earlier write-back are not
// entries; every other line is an entry and is kept, also one with an empty
// time or date. A byte of the file that is not printable ASCII is listed,
// and written back, as \xHH, but for the characters of the station's own
// lines (the degree sign of an SHT alarm). The write-back holds every entry
// read, and is skipped when the file could not be read whole.
void LoadHistoryList(HistoForm& w) {
    SharedState& s = w.station().s;
    const std::string& prefix = w.listPrefix();
    s.HistoLineCount = 0;
    w.List1.clear();
    w.List1.addItem(" ");
    w.List1.addItem(prefix + HistoryTitle);
    w.List1.addItem(" ");

    const std::string path = HistoryFilePath(s);
    const std::string title = skipLeadingBlanks(HistoryTitle);
    std::optional<std::string> bytes = readFileBytes(hostPath(path));
    // At most ListLimit + 1 entries are listed: the newest ones, since the
    // file only grows at its end.
    std::vector<std::string> items;
    if (bytes) {
        for (const std::string& line : splitLines(*bytes)) {
            std::string item = skipLeadingBlanks(line);
            if (item.empty() || item == title) continue;
            items.push_back(outsideText(item, StationOwnCharacters));
        }
    }
    const std::size_t shown = static_cast<std::size_t>(ListLimit) + 1;
    const bool limitReached = items.size() >= shown;
    const std::size_t first = items.size() > shown ? items.size() - shown : 0;
    for (std::size_t i = first; i < items.size(); ++i) {
        w.List1.addItem(prefix + "  " + items[i]);
        s.HistoLineCount = s.HistoLineCount + 1;
    }

    for (int i = 3; i < w.List1.listCount(); ++i) {
        std::string tidy = tidyEntry(w.List1.list(i));
        if (tidy != w.List1.list(i)) w.List1.setList(i, tidy);
    }

    // A file that was missing stays missing; one that is listed only in part
    // (list limit) is left as it is, so that no line is lost.
    if (bytes && !limitReached) {
        std::string out;
        for (const std::string& entry : w.List1.items()) out += "  " + entry + "\r\n";
        writeFileAtomic(hostPath(path), out);
    }

    if (s.HistoLineCount == 0) {
        w.List1.clear();
        // Only a file that is there and holds no entry is empty; one that
        // cannot be read (a folder or a link to nothing in its place
        // included) is said as such.
        if (const auto unreadable = whyUnreadable(path, bytes.has_value()))
            MsgBox("The file " + outsideText(hostPath(path).string()) + " cannot be read" +
                       outsideText(*unreadable) + ".",
                   BoxExclamation, " Warning");
        else
            MsgBox("The file is empty ... ", BoxInformation, " Warning");
        if (!w.loaded()) return;
    }
    if (limitReached) {
        MsgBox("The boundaries of the list are reached!", BoxOkOnly, " Warning!");
        if (!w.loaded()) return;
    }
    w.Timer1.setEnabled(false);
}

void EmptyHistoryFile(Station& st) {
    const std::string path = HistoryFilePath(st.s);
    if (!writeFileAtomic(hostPath(path), "")) {
        MsgBox("The file " + outsideText(path) + " could not be emptied (" + lastFileError() +
                   "); it is kept as it was.",
               BoxExclamation, " Warning");
        return;
    }
    // The lines that waited for the disk belonged to what was deleted.
    DropHeldLines(st, path);
    if (HistoForm* viewer = st.Histo.peek()) viewer->List1.clear();
    st.s.HistoLineCount = 0;
}

void HistoryPrintout(Station& st, const std::string& margin) {
    Printer& p = printer();
    std::vector<std::string> entries;
    if (HistoForm* viewer = st.Histo.peek()) entries = viewer->List1.items();
    p.print(" ");
    int onPage = 0;
    int breaks = 0;
    for (const std::string& entry : entries) {
        if (onPage == HistoryEntriesPerPage) {
            p.endDoc();
            onPage = 0;
            // The second page goes without the title lines; later ones
            // begin with them.
            if (++breaks >= 2) {
                p.print(" ");
                p.print(" ");
                p.print(margin + HistoryTitle);
                p.print(" ");
            }
        }
        p.print(margin + entry);
        ++onPage;
    }
    p.endDoc();
}

void AnswerQuestionYes(FenQuestionForm& box) {
    Station& st = box.station();
    const std::string& question = box.Label1.caption();
    if (question == QuestionDeleteHistory)
        EmptyHistoryFile(st);
    else if (question == QuestionPrintHistory)
        HistoryPrintout(st, box.printMargin());
    box.unloadMe();
}

}  // namespace le
