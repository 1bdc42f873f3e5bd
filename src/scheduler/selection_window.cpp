#include "scheduler/selection_window.h"

#include <algorithm>

#include "common/row_mode.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "platform/line_item_file.h"
#include "platform/screen.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int OpenedHeight = 9800;

}  // namespace

void SelectionStartOpening(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    w.Picture1.cls();
    w.setHeight(OpenedHeight);
    // Where it was last closed, but always inside the screen, its whole
    // frame included (a position kept from another screen, or written by
    // hand, could put it out of reach): Left and Top place the frame, which
    // is larger than the window's Width and Height by its borders and title
    // bar.
    const int maxLeft = Screen::width() - w.width() - Screen::frameWidth();
    const int maxTop = Screen::height() - w.height() - Screen::frameHeight();
    w.setLeft(static_cast<int>(std::clamp<long>(s.StartWindowLeft, 0, std::max(0, maxLeft))));
    w.setTop(static_cast<int>(std::clamp<long>(s.StartWindowTop, 0, std::max(0, maxTop))));
    w.Timer2.setEnabled(true);

    // The last column holding 1 gives the caption; a row with none keeps its
    // caption.
    for (int i = 0; i < EngineCount; ++i) ShowRowMode(st, i);

    // The bars are left as they are: they hold today's occupation since the
    // start-up loaded it, and a saved file is never newer than they are.

    w.Timer1.setEnabled(false);
}

bool WriteStartWindowPosition(Station& st) {
    const SharedState& s = st.s;
    LineItemWriter out;
    out.number(static_cast<double>(s.StartWindowLeft)).number(static_cast<double>(s.StartWindowTop));
    for (int k = 0; k < 4; ++k) out.text("");
    // A position that cannot be written is not worth stopping for: the
    // window opens where it last was during this run (the exit asks).
    return out.save(StartWindowPositionPath(s));
}

std::string StartWindowPositionPath(const SharedState& s) { return s.ProgramFolder + "\\AdressesFenetresStart.ini"; }

void TakeStartWindowPosition(Station& st) {
    const SelectionStartForm& w = st.SelectionStart();
    st.s.StartWindowLeft = w.left();
    st.s.StartWindowTop = w.top();
}

bool SelectionStartClosing(Station& st) {
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        w.nameLabel(i).setBackColor(ColorIdle);
        w.modeLabel(i).setBackColor(ColorIdle);
    }
    TakeStartWindowPosition(st);
    WriteStartWindowPosition(st);
    w.hide();
    return true;
}

void NameLabelClick(Station& st, int i) { st.s.AsymStarted[i] = 0; }

void VisualiserClick(Station& st) { st.VisualiserImagesHMS().show(); }

void SauverLesTracesClick(Station& st) { SauvTraces(st); }

void CancelRestoreTick(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i)
        if (s.CancelPressed[i] == 1) w.cancelButton(i).setBackColor(ColorIdle);
    for (int i = 0; i < EngineCount; ++i) s.CancelPressed[i] = 0;
    w.Timer18.setEnabled(false);
}

}  // namespace le
