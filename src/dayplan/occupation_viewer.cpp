/*
 * Lists the days whose bar pictures were saved, loads the bars of a chosen day and reads on and
 * off times back from their pixels. Loading the window and clicking a day both arm Timer1, whose
 * tick draws the grid and fills the list. List1 collects the items and List3 receives them in
 * reverse. File names carry the date day first and list items year first, so a click has to turn
 * the item back into a file name.
 */
#include "dayplan/occupation_viewer.h"

#include <cctype>
#include <cmath>

#include "dayplan/day_scale.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr long BarEnd = DayBarX(24, 0);  // x of 24:00 on a bar
constexpr int ReadOutY = 150;            // the line of a bar the read-out scans

std::string imagesFolder(const Station& st) { return st.s.ProgramFolder + "\\Images_Traces\\"; }

// Does no bounds check: the caller must know that the text reaches from + count.
bool isDigits(const std::string& s, std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count; ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    return true;
}

void drawGrid(VisualiserImagesHMSForm& w) {
    PictureBox& area = w.GridArea;
    const int left = area.left();
    const int top = area.top();
    area.cls();
    area.setDrawForeColor(ColorBlack);
    for (int k = 0; k <= 24; ++k) {
        // The positions are worked out in window coordinates, as for the bars; the area's own left
        // and top are subtracted when drawing.
        const int x = DayBarsLeft + TwipsPerHour * k;
        for (int y = VisualiserImagesHMSForm::GridTop; y <= VisualiserImagesHMSForm::GridBottom; y += 60)
            area.pset(x - left, y - top, ColorHourLines);
        area.setCurrentX((k >= 10 ? x - 150 : x - 75) - left);
        area.setCurrentY(VisualiserImagesHMSForm::GridLabelsTop - top);
        area.print(" " + std::to_string(k));
    }
}

}  // namespace

std::string calculText(long ret) {
    const long h = static_cast<long>(std::floor(static_cast<double>(ret) / TwipsPerHour));
    // Rounds down, so the eight positions 4392 to 4399 all read 9h09: 4399 - 9 x 480 = 79, and 79
    // / 8 gives 9.
    const long m = static_cast<long>(std::floor(static_cast<double>(ret - TwipsPerHour * h) / TwipsPerMinute));
    return " " + std::to_string(h) + "h" + (m < 10 ? "0" : "") + std::to_string(m);
}

void Calcul(Station& st, long ret) { st.s.CalculText = calculText(ret); }

std::string dayListItem(const std::string& name) {
    // The length test comes first because compare and the fixed indexes below need those
    // characters to exist.
    if (name.size() < 13 || name.compare(11, 2, "02") != 0) return {};
    // Only a date becomes an item (the item is turned back into file paths).
    if (!isDigits(name, 0, 2) || name[2] != '.' || !isDigits(name, 3, 2) || name[5] != '.' || !isDigits(name, 6, 4))
        return {};
    // With the year first, text order is also date order.
    return " " + name.substr(6, 4) + "." + name.substr(3, 2) + "." + name.substr(0, 2);
}

void ViewerLoad(Station& st) {
    VisualiserImagesHMSForm& w = st.VisualiserImagesHMS();
    w.Label9.setCaption("");
    w.Timer1.setEnabled(true);
}

void ViewerGridAndDaysTick(Station& st) {
    VisualiserImagesHMSForm& w = st.VisualiserImagesHMS();
    drawGrid(w);
    w.List1.clear();
    for (const std::string& name : listFiles(imagesFolder(st), "*.bmp"))
        if (std::string item = dayListItem(name); !item.empty()) w.List1.addItem(item);
    // Only appends; ViewerDayClick empties List3 before the next tick, otherwise the days would be
    // listed twice.
    for (int k = w.List1.listCount() - 1; k >= 0; --k) w.List3.addItem(w.List1.list(k));
    w.Timer1.setEnabled(false);
}

void ViewerDayClick(Station& st) {
    VisualiserImagesHMSForm& w = st.VisualiserImagesHMS();
    w.Timer1.setEnabled(true);
    const std::string item = w.List3.text();
    // A leading space and ten date characters. With any other length the bars stay as they are,
    // but the list is still refilled.
    if (item.size() == 11) {
        // " 2024.12.31" becomes "31.12.2024".
        const std::string day = item.substr(9, 2) + "." + item.substr(6, 2) + "." + item.substr(1, 4);
        for (int i = 0; i < 8; ++i) {
            PictureBox& bar = w.bar(i);
            // File numbers run two ahead of the engine index: index 0 loads _02 and index 7 loads
            // _09, so the single leading zero fits them all.
            const std::string path = imagesFolder(st) + day + "_0" + std::to_string(i + 2) + ".bmp";
            if (!bar.loadPicture(hostPath(path))) {
                // A missing or unreadable day bar shows as an empty bar.
                bar.removePicture();
                bar.setBackColor(ColorBarIdle);
            }
        }
        w.Label9.setCaption("Visualise la date du : " + day);
    }
    w.List3.clear();
}

void ViewerBarPress(Station& st, int i) {
    VisualiserImagesHMSForm& w = st.VisualiserImagesHMS();
    PictureBox& bar = w.bar(i);
    w.List2.clear();
    // Tells whether the scan is inside a green stretch, so that only changes give a line. Green
    // from 2400 to 3839 gives H at 2400 (5h00) and L at 3840 (8h00); a stretch still green at
    // 11519 gets its H line alone.
    bool on = false;
    for (long x = 1; x < BarEnd; ++x) {
        const Color c = bar.point(static_cast<double>(x), ReadOutY);
        if (c == ColorRunning && !on) {
            Calcul(st, x);
            w.List2.addItem(std::to_string(x) + "  H= 65280      " + st.s.CalculText);
            on = true;
        } else if (c != ColorRunning && on) {
            Calcul(st, x);
            w.List2.addItem(std::to_string(x) + "  L= " + std::to_string(c) + "  " + st.s.CalculText);
            on = false;
        }
    }
}

void ViewerBarMove(Station& st, int i, const MouseEvent& e) {
    VisualiserImagesHMSForm& w = st.VisualiserImagesHMS();
    const std::string x = cstr(e.x);
    const std::string y = cstr(e.y);
    w.Label10.setCaption(i == 0 ? "X= " + x : x);
    w.Label11.setCaption(i == 0 ? "Y= " + y : y);
}

}  // namespace le
