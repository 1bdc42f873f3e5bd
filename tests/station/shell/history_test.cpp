// The activity history: the exact bytes of its lines, and the viewer that
// loads, tidies, rewrites, empties and prints it.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/printer.h"
#include "shell/fen_question_form.h"
#include "shell/histo_form.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "station/outside_bytes.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct HistoryTest : StationFixture {
    HistoryTest() {
        printer().reset();
        station().s.ProgramFolder = "C:\\Station";
    }
    ~HistoryTest() override { printer().reset(); }

    void append(const std::string& time, const std::string& date, const std::string& code, const std::string& msg) {
        SharedState& s = station().s;
        s.CurrentTimeText = time;
        s.CurrentDateText = date;
        s.HistoCode = code;
        s.HistoLine = msg;
        WriteHisto(station());
    }
    void writeHistory(const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(programPath("Histo.txt"), bytes)); }
    // Opens the viewer and lets its timer load the list.
    HistoForm& openViewer() {
        HistoForm& h = station().Histo();
        h.show();
        advance(150);
        return h;
    }
    static std::vector<std::string> lines(const std::string& bytes) {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < bytes.size()) {
            std::size_t j = bytes.find("\r\n", i);
            out.push_back(bytes.substr(i, j - i));
            i = j + 2;
        }
        return out;
    }
    // Answers the question box from inside its modal loop.
    static void answerModalQuestionWith(bool yes) {
        Form::hooks().modal = [yes](Form& f) {
            if (auto* q = dynamic_cast<FenQuestionForm*>(&f)) (yes ? q->Ret1 : q->Ret2).userClick();
        };
    }
};

const std::string Header1 = " ";
const std::string Header2 = "    Report faults history, starts, stops and mistakes errors";

TEST_F(HistoryTest, LinesAreAppendedByteExact) {
    append("", "", "0", "LE1  Starting LE ");  // before the clock's first refresh
    append("09:15:02", "14/12/2026", "", "LE2  Off LE ");
    append("09:15:03", "14/12/2026", "7", "LE3  text of code 7");
    append("09:15:04", "14/12/2026", "18", "LE1  end of start");
    EXPECT_EQ(file("Histo.txt"),
              "          000    LE1  Starting LE \r\n"
              "  09:15:02    14/12/2026    000    LE2  Off LE \r\n"
              "  09:15:03    14/12/2026    007    LE3  text of code 7\r\n"
              "  09:15:04    14/12/2026    018    LE1  end of start\r\n");
    EXPECT_EQ(station().s.HistoCode, "18");  // the caller sets it back
    EXPECT_EQ(station().s.HistoLine, "LE1  end of start");
}

TEST_F(HistoryTest, ViewerLoadsFiveLinesAndRewritesThemUnchangedOnReload) {
    for (int n = 1; n <= 5; ++n) append("10:00:0" + std::to_string(n), "14/12/2026", "0", "LE" + std::to_string(n) + "  Starting LE ");
    HistoForm& h = openViewer();
    ASSERT_EQ(h.List1.listCount(), 8);
    EXPECT_EQ(h.List1.list(0), Header1);
    EXPECT_EQ(h.List1.list(1), Header2);
    EXPECT_EQ(h.List1.list(2), Header1);
    EXPECT_EQ(h.List1.list(3), "    10:00:01    14/12/2026    000    LE1  Starting LE ");
    EXPECT_EQ(station().s.HistoLineCount, 5);
    const std::string rewritten = file("Histo.txt");
    std::vector<std::string> expected;
    for (const auto& e : h.List1.items()) expected.push_back("  " + e);
    EXPECT_EQ(lines(rewritten), expected);

    h.mnuChargeFichier.userClick();
    advance(150);
    EXPECT_EQ(h.List1.listCount(), 8);
    EXPECT_EQ(file("Histo.txt"), rewritten);
    EXPECT_TRUE(Dialogs::instance().shown().empty());
}

// No entry is dropped or cut: a comma stays inside its entry, an empty time
// and date are kept, an entry the old tidying would have dropped is kept;
// an engine name followed by three blanks keeps two of them, once.
TEST_F(HistoryTest, ViewerKeepsEveryEntryWhole) {
    append("", "", "0", "LE1  Starting LE ");
    append("10:00:01", "14/12/2026", "9", "LE1  Error, with a comma");
    append("10:00:02", "14/12/2026", "0", "LE2  E0 event with a zero");
    append("10:00:03", "14/12/2026", "0", "LE1   Off LE ");
    HistoForm& h = openViewer();
    ASSERT_EQ(h.List1.listCount(), 7);
    EXPECT_EQ(h.List1.list(3), "    000    LE1  Starting LE ");
    EXPECT_EQ(h.List1.list(4), "    10:00:01    14/12/2026    009    LE1  Error, with a comma");
    EXPECT_EQ(h.List1.list(5), "    10:00:02    14/12/2026    000    LE2  E0 event with a zero");
    EXPECT_EQ(h.List1.list(6), "    10:00:03    14/12/2026    000    LE1  Off LE ");
    const std::string once = file("Histo.txt");
    EXPECT_EQ(lines(once).size(), 7u);

    h.mnuChargeFichier.userClick();
    advance(150);
    EXPECT_EQ(h.List1.listCount(), 7);
    EXPECT_EQ(file("Histo.txt"), once);
}

// A line of the file that holds outside bytes (a file edited or damaged
// elsewhere) is listed and written back with each byte that is not
// printable ASCII as \xHH; the station's own lines stay as it writes them,
// the degree sign of an SHT alarm included; a reload changes nothing more.
TEST_F(HistoryTest, ViewerShowsOutsideBytesAsHexAndKeepsTheStationsOwnLines) {
    std::vector<std::string> expected;
    for (const OutsideBytes& c : outsideBytes()) {
        append("10:00:01", "14/12/2026", "0", c.bytes);
        expected.push_back("    10:00:01    14/12/2026    000    " + c.written);
    }
    append("10:00:02", "14/12/2026", "0", "LE1  Alarm SHT (PC) to 45\xc2\xb0" "C");
    expected.push_back("    10:00:02    14/12/2026    000    LE1  Alarm SHT (PC) to 45\xc2\xb0" "C");
    HistoForm& h = openViewer();
    const std::vector<std::string> items = h.List1.items();
    ASSERT_EQ(items.size(), expected.size() + 3);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(items[k + 3], expected[k]);
    const std::vector<std::string> written = lines(file("Histo.txt"));
    ASSERT_EQ(written.size(), items.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(written[k + 3], "  " + expected[k]);

    const std::string once = file("Histo.txt");
    h.mnuChargeFichier.userClick();
    advance(150);
    EXPECT_EQ(h.List1.items(), items);
    EXPECT_EQ(file("Histo.txt"), once);
}

// Generated history files (fixed seed): lines the station wrote (its SHT
// alarm's degree sign included) among lines a damaged or edited file holds
// (any byte but a line end: controls, bytes no UTF-8 holds, C1 controls and
// direction overrides in UTF-8, a byte-order mark, a character cut short,
// commas). Every listed entry holds printable ASCII and the degree sign
// only, reads back byte for byte as its line (each \xHH the byte it
// stands for), the station's lines are listed unchanged, and a reload
// changes neither the list nor the file.
TEST_F(HistoryTest, ViewerListsEveryGeneratedLineAsPrintableTextThatReadsBackAsItsBytes) {
    constexpr unsigned Seed = 20261218;
    std::mt19937 rng(Seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::vector<std::string> pieces = {"\xc2\xb0", "\xe2\x80\xae", "\xe2\x80\xad", "\xc2\x85", "\xc2\x9b",
                                             "\x1b[2J",   "\xef\xbb\xbf", "\xe2\x80",    "\xc3\xa9", ",",
                                             "\x7f",      "\t",           "\x00"};
    // Printable ASCII but the backslash, so that each \x in an entry is one
    // the viewer wrote.
    const auto plain = [&] {
        std::string t;
        for (int n = pick(8); n > 0; --n) {
            char c = static_cast<char>(0x20 + pick(0x5F));
            t += c == '\\' ? '/' : c;
        }
        return t;
    };
    const auto unescaped = [](const std::string& entry) {
        std::string out;
        for (std::size_t i = 0; i < entry.size(); ++i)
            if (entry.compare(i, 2, "\\x") == 0 && i + 3 < entry.size()) {
                out += static_cast<char>(std::stoi(entry.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                out += entry[i];
            }
        return out;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(round));
        std::string bytes;
        std::vector<std::string> messages;
        std::vector<bool> stations;
        for (int n = 1 + pick(12); n > 0; --n) {
            // "LEn  Ev": no tidying of three blanks applies to the entry.
            std::string m = "LE" + std::to_string(1 + pick(8)) + "  Ev";
            const bool station = pick(3) == 0;
            if (station) {
                m += "ent " + std::to_string(pick(200)) + (pick(2) ? "\xc2\xb0" "C" : "/255");
            } else {
                for (int k = pick(6); k >= 0; --k) {
                    const int kind = pick(3);
                    m += kind == 0 ? plain() : kind == 1 ? pieces[pick(int(pieces.size()))]
                                                         : std::string(1, static_cast<char>(0x80 + pick(0x80)));
                }
            }
            messages.push_back(m);
            stations.push_back(station);
            bytes += "  10:00:01    14/12/2026    000    " + m + "\r\n";
        }
        writeHistory(bytes);
        if (station().Histo.loaded()) station().Histo.unload();
        HistoForm& h = openViewer();
        const std::vector<std::string> items = h.List1.items();
        ASSERT_EQ(items.size(), messages.size() + 3) << bytes;
        for (std::size_t k = 0; k < messages.size(); ++k) {
            const std::string& entry = items[k + 3];
            const std::string prefix = "    10:00:01    14/12/2026    000    ";
            ASSERT_EQ(entry.compare(0, prefix.size(), prefix), 0) << entry;
            for (std::size_t i = 0; i < entry.size(); ++i) {
                const unsigned char c = static_cast<unsigned char>(entry[i]);
                if (c >= 0x20 && c < 0x7F) continue;
                ASSERT_EQ(entry.compare(i, 2, "\xc2\xb0"), 0) << "byte " << i << " of " << entry;
                ++i;
            }
            EXPECT_EQ(unescaped(entry.substr(prefix.size())), messages[k]) << entry;
            if (stations[k]) {
                EXPECT_EQ(entry, prefix + messages[k]);
            }
        }
        const std::string once = file("Histo.txt");
        h.mnuChargeFichier.userClick();
        advance(150);
        EXPECT_EQ(h.List1.items(), items);
        EXPECT_EQ(file("Histo.txt"), once);
    }
}

TEST_F(HistoryTest, ViewerOnAnEmptyFileSaysSo) {
    writeHistory("");
    HistoForm& h = openViewer();
    EXPECT_EQ(h.List1.listCount(), 0);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    const ShownBox& box = Dialogs::instance().shown()[0];
    EXPECT_EQ(box.text, "The file is empty ... ");
    EXPECT_EQ(box.title, " Warning");
    EXPECT_EQ(box.flags, BoxInformation);
    EXPECT_EQ(lines(file("Histo.txt")), (std::vector<std::string>{"   ", "  " + Header2, "   "}));
}

// A history file that cannot be read is not said to be empty: a folder or
// a link to nothing in its place is named, and left as it is.
TEST_F(HistoryTest, ViewerOnAFileThatCannotBeReadSaysSo) {
    const fs::path path = programPath("Histo.txt");
    const fs::path gone = programPath("gone.txt");
    const fs::path strange = programPath("gone\x1b[2J.txt");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string text;
        int flags;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(path / "x"); },
         "The file " + path.string() + " cannot be read (a folder stands in its place).", BoxExclamation},
        {"a link to nothing", [&] { fs::create_symlink(gone, path); },
         "The file " + path.string() + " cannot be read (a link to " + gone.string() + ", which does not exist).",
         BoxExclamation},
        {"a link to a name with an escape", [&] { fs::create_symlink(strange, path); },
         "The file " + path.string() + " cannot be read (a link to " + programPath("gone").string() +
             "\\x1B[2J.txt, which does not exist).",
         BoxExclamation},
        {"nothing", [] {}, "The file is empty ... ", BoxInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(path, ec);
        c.make();
        Dialogs::instance().reset();
        if (station().Histo.loaded()) station().Histo.unload();
        HistoForm& h = openViewer();
        EXPECT_EQ(h.List1.listCount(), 0);
        ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
        EXPECT_EQ(Dialogs::instance().shown()[0].text, c.text);
        EXPECT_EQ(Dialogs::instance().shown()[0].flags, c.flags);
    }
    EXPECT_FALSE(fs::exists(path));  // the last case made nothing
}

// Past the list's limit the newest entries are listed (the file grows at its
// end); the file, listed only in part, is not written back, so no line goes.
TEST_F(HistoryTest, ListLimitShowsTheNewestAndLeavesTheFileUntouched) {
    std::string bytes;
    for (int n = 0; n < 32005; ++n) bytes += "  10:00:00    14/12/2026    000    LE1  event " + std::to_string(n) + "\r\n";
    writeHistory(bytes);
    HistoForm& h = openViewer();
    EXPECT_EQ(h.List1.listCount(), 3 + 32001);
    EXPECT_EQ(station().s.HistoLineCount, 32001);
    EXPECT_NE(h.List1.list(3).find("event 4"), std::string::npos) << h.List1.list(3);
    EXPECT_NE(h.List1.list(3 + 32000).find("event 32004"), std::string::npos) << h.List1.list(3 + 32000);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].text, "The boundaries of the list are reached!");
    EXPECT_EQ(Dialogs::instance().shown()[0].title, " Warning!");
    EXPECT_EQ(file("Histo.txt"), bytes);
}

TEST_F(HistoryTest, DeleteQuestionYesEmptiesTheFileNoChangesNothing) {
    for (int n = 1; n <= 3; ++n) append("10:00:00", "14/12/2026", "0", "LE1  Starting LE ");
    HistoForm& h = openViewer();
    const std::string before = file("Histo.txt");

    answerModalQuestionWith(false);
    h.mnuEffLeFichier.userClick();
    EXPECT_EQ(file("Histo.txt"), before);
    EXPECT_EQ(h.List1.listCount(), 6);
    EXPECT_FALSE(station().FenQuestion.loaded());

    answerModalQuestionWith(true);
    h.mnuEffLeFichier.userClick();
    EXPECT_TRUE(fs::exists(programPath("Histo.txt")));
    EXPECT_EQ(file("Histo.txt"), "");
    EXPECT_EQ(h.List1.listCount(), 0);
    EXPECT_EQ(station().s.HistoLineCount, 0);
    EXPECT_FALSE(station().FenQuestion.loaded());
}

// A list of n entries (three of them the header) prints 76 entries a page,
// one document a page; from the third page on a page starts with the title.
TEST_F(HistoryTest, PrintsSeventySixEntriesAPage) {
    struct Case {
        int fileLines;
        std::vector<std::size_t> pageLines;
    };
    for (const Case& c : {Case{74, {77, 1}}, Case{150, {77, 76, 5}}}) {
        printer().reset();
        std::string bytes;
        for (int n = 0; n < c.fileLines; ++n) bytes += "  10:00:00    14/12/2026    000    LE1  event " + std::to_string(n) + "\r\n";
        writeHistory(bytes);
        HistoForm& h = openViewer();
        ASSERT_EQ(h.List1.listCount(), c.fileLines + 3);
        h.mnuPrinter.userClick();
        FenQuestionForm& q = station().FenQuestion();
        EXPECT_TRUE(q.visible());
        EXPECT_FALSE(q.modal());
        EXPECT_EQ(q.Label1.caption(), "Are you sure you want to print the list");
        q.Ret1.userClick();

        const auto& docs = printer().documents();
        ASSERT_EQ(docs.size(), c.pageLines.size());
        const std::string margin(19, ' ');
        for (std::size_t d = 0; d < docs.size(); ++d) {
            ASSERT_EQ(docs[d].size(), 1u);
            EXPECT_EQ(docs[d][0].size(), c.pageLines[d]) << "document " << d;
        }
        EXPECT_EQ(docs[0][0][0], " ");
        EXPECT_EQ(docs[0][0][1], margin + Header1);
        EXPECT_EQ(docs[0][0][2], margin + Header2);
        EXPECT_EQ(docs[1][0][0], margin + h.List1.list(76));
        if (docs.size() == 3) {
            EXPECT_EQ(docs[2][0][0], " ");
            EXPECT_EQ(docs[2][0][2], margin + "  Report faults history, starts, stops and mistakes errors");
            EXPECT_EQ(docs[2][0][4], margin + h.List1.list(152));
        }
        h.unloadMe();
    }
}

TEST_F(HistoryTest, PrintAfterDeleteListViewPrintsTheBlankLineOnly) {
    append("10:00:00", "14/12/2026", "0", "LE1  Starting LE ");
    HistoForm& h = openViewer();
    h.mnuEffListe.userClick();
    EXPECT_EQ(h.List1.listCount(), 0);
    EXPECT_NE(file("Histo.txt"), "");
    h.mnuPrinter.userClick();
    station().FenQuestion().Ret1.userClick();
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_EQ(printer().documents()[0], (PrintedDocument{{" "}}));
}

}  // namespace
}  // namespace le
