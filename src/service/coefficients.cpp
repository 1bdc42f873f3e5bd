/*
 * Carries the 120 coefficient texts between Coefficients2.ini, the shared table and the boxes of
 * the window. The load pass fills the table from the file, repairs the rows the display multiplies
 * by, then copies the table into the boxes and stops Timer1. The save goes the other way, from the
 * boxes into the file and the table, and takes a Timer1 still enabled as the sign that the load
 * pass has not run, so the load must come first. The layout pass works on the same boxes but
 * changes just their place and visibility, not their texts.
 */
#include "service/coefficients.h"

#include <cmath>
#include <optional>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "platform/numbers.h"
#include "service/coefficients_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le {

// Indexed by row and shared by the eight engines. The values are texts because the table, the
// boxes and the file items are texts too.
const std::array<const char*, 15> DefaultCoefficients{"1", "1", "1", "1", "1", "0", "0", "0",
                                                      "0", "0", "4", "2", "0", "0", "0"};

namespace {

// Short names of the shown rows, for the messages.
std::string rowName(const CoefficientsForm& w, int row) { return w.Label1[row].caption(); }

}  // namespace

std::string coefficientsFilePath(const Station& st) { return st.s.ProgramFolder + "\\Coefficients2.ini"; }

// Scans the text by hand before any conversion: " -1.5 " passes, "1e3" stops at the e, "1.2.3" at
// its second point. Only the space counts as a blank here, so a tab makes the text no number.
bool isCoefficientNumber(const std::string& text) {
    // Blanks around it, an optional sign, then digits with at most one point
    // among them: no "&H" or "&O" prefix, no exponent, no type suffix, all of
    // which the general conversion would take.
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text ends here, so first and last below are real positions.
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(' ');
    std::size_t k = first;
    // A lone sign moves k past last, the loop does not run, and the missing digit refuses the
    // text.
    if (text[k] == '+' || text[k] == '-') ++k;
    bool digit = false, point = false;
    for (; k <= last; ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digit) return false;
    return isUsableCoefficient(text);  // hundreds of digits overflow
}

// The test is on the product, not on the coefficient: 7E+305 passes, since 255 times it is about
// 1.79E+308, while 7.1E+305 overflows a double to infinity and fails. isfinite turns away NaN as
// well.
bool isUsableCoefficient(const std::string& text) {
    const std::optional<double> v = toNumber(text);
    return v && std::isfinite(*v * LargestReading);
}

std::string TakeUsableDisplayCoefficients(SharedState& s, int& replaced) {
    static const char* const RowNames[DisplayCoefficientRows] = {"LPC", "LFC", "VIS", "RH", "IR"};
    std::string said;
    replaced = 0;
    for (int i = 0; i < EngineCount; ++i)
        for (int row = 0; row < DisplayCoefficientRows; ++row) {
            // A reference into the shared table, so the assignment at the end of the loop body
            // changes the table itself.
            std::string& text = s.CoefficientTable(row, i);
            if (isUsableCoefficient(text)) continue;
            // The old text is quoted before the default overwrites it. The count doubles as the
            // separator test: it is 0 for the first item, which gets no comma before it.
            said += std::string(replaced++ == 0 ? "" : ", ") + "LE" + std::to_string(i + 1) + " " + RowNames[row] +
                    " " + quotedItem(text);
            text = DefaultCoefficients[static_cast<std::size_t>(row)];
        }
    return said;
}

void CoefficientsLoadPass(Station& st) {
    CoefficientsForm& w = st.Coefficients();
    SharedState& s = st.s;
    for (int row = 0; row < CoefficientRows; ++row) {
        // The short name and unit of an unused row are empty captions, so hiding its dotted
        // description and its boxes is enough to blank the row.
        if (CoefficientsForm::shownRow(row)) continue;
        w.Label2[row].setVisible(false);
        for (int i = 0; i < EngineCount; ++i) w.boxes(i)[row].setVisible(false);
    }

    const std::string path = coefficientsFilePath(st);
    auto file = LineItemReader::open(path);
    bool complete = file.has_value();
    for (int i = 0; i < EngineCount; ++i)
        for (int row = 0; row < CoefficientRows; ++row) {
            std::string text = DefaultCoefficients[static_cast<std::size_t>(row)];
            // Items are taken strictly in file order. A file of 20 items gives LE1 its 15 rows and
            // LE2 its rows 0 to 4; from there on the defaults stay and the file counts as
            // incomplete.
            if (file && !file->atEnd())
                text = file->readText();
            else
                complete = false;
            s.CoefficientTable(row, i) = text;
        }
    // The rows the display multiplies by hold numbers it can show.
    int replaced = 0;
    // Runs before the boxes are filled, so that they show the replaced values and a later save
    // writes those.
    const std::string unusable = TakeUsableDisplayCoefficients(s, replaced);
    for (int i = 0; i < EngineCount; ++i)
        for (int row = 0; row < CoefficientRows; ++row) w.boxes(i)[row].setText(s.CoefficientTable(row, i));
    // Stopped once the boxes are filled, because CoefficientsSave reads a stopped timer as proof
    // that they hold the loaded texts.
    w.Timer1.setEnabled(false);
    std::string text;
    if (!complete)
        text = outsideText(path) +
               " is missing or holds fewer than 120 items: the coefficients it lacks show their defaults.";
    if (replaced > 0)
        text += std::string(text.empty() ? "" : "\n") + outsideText(path) + ": " + std::to_string(replaced) +
                (replaced == 1 ? " coefficient is" : " coefficients are") +
                " no number a reading can be multiplied by (" + unusable + "): " +
                (replaced == 1 ? "it shows its default." : "they show their defaults.");
    if (!text.empty()) MsgBox(text, BoxOkOnly + BoxExclamation, " Warning!");
}

void CoefficientsLayoutPass(Station& st) {
    CoefficientsForm& w = st.Coefficients();
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    // Counts the active columns placed so far. With LE1 and LE3 active and LE2 not, LE1 goes to
    // 5160 and LE3 to 5880, the place LE2 had.
    int next = 0;
    for (int i = 0; i < CoefficientPackedColumns; ++i) {
        const bool active = settings.Check1[i].value() != 0;
        Label& header = w.header(i);
        if (active) {
            const int left = CoefficientsForm::columnLeft(next++);
            header.setLeft(left);
            for (int row = 0; row < CoefficientRows; ++row) w.boxes(i)[row].setLeft(left);
        } else {
            header.setVisible(false);
            // Hidden boxes keep their texts, and the save reads them like the shown ones, so an
            // inactive engine loses no coefficients.
            for (int row = 0; row < CoefficientRows; ++row) w.boxes(i)[row].setVisible(false);
        }
    }
}

std::optional<FileNotSaved> CoefficientsSave(Station& st, bool sayFailure) {
    CoefficientsForm& w = st.Coefficients();
    if (w.Timer1.enabled()) return std::nullopt;  // closed before the load pass: nothing shown, nothing edited
    SharedState& s = st.s;

    // Refuse edits that are no number; the box keeps the value it had.
    std::string refused;
    for (int i = 0; i < EngineCount; ++i)
        for (int row = 0; row < CoefficientRows; ++row) {
            TextBox& box = w.boxes(i)[row];
            const std::string& kept = s.CoefficientTable(row, i);
            // An unchanged text passes without a check, so an item that came from the file as no
            // number is carried along; the number rule applies to edits.
            if (box.text() == kept || isCoefficientNumber(box.text())) continue;
            refused += "LE-" + std::to_string(i + 1) + " " + rowName(w, row) + ": \"" + box.text() +
                       "\" is not a number, " + kept + " is kept.\n";
            // Put back in the box because the write loop below takes its texts from the boxes; the
            // message has already quoted the refused one.
            box.setText(kept);
        }
    if (!refused.empty())
        MsgBox("Coefficients are numbers, with a point as decimal point.\n" + refused, BoxOkOnly + BoxExclamation,
               " Warning!");

    LineItemWriter out;
    // Engine outside and row inside, the same order as the load pass reads; swapping the loops
    // here alone would mix up the engines' values.
    for (int i = 0; i < EngineCount; ++i)
        for (int row = 0; row < CoefficientRows; ++row) {
            const std::string& text = w.boxes(i)[row].text();
            // A text the file could only hold quoted (one with a comma,
            // carried from the file unchanged) stays one item.
            if (text.find(',') != std::string::npos)
                out.quoted(text);
            else
                out.text(text);
            // The table takes the text before the file is saved, so the new coefficients apply
            // even when the save fails.
            s.CoefficientTable(row, i) = text;
        }
    const std::string path = coefficientsFilePath(st);
    if (out.save(path)) return std::nullopt;
    const FileNotSaved failure{path, lastFileError()};
    if (sayFailure)
        MsgBox("The display coefficients could not be saved in " + outsideText(path) + " (" + failure.reason + ").",
               BoxOkOnly + BoxCritical, " Warning!");
    return failure;
}

}  // namespace le
