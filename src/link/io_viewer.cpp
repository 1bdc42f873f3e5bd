#include "link/io_viewer.h"

#include "link/frame_slots.h"
#include "platform/numbers.h"
#include "service/tests_materiel_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int RpmPerUnit = 30;
constexpr int RightButton = 2;

std::string lastDigits(int value, int count) {
    const std::string t = std::string(static_cast<std::size_t>(count), '0') + std::to_string(value);
    return t.substr(t.size() - static_cast<std::size_t>(count));
}

void drawRows(PictureBox& panel, const std::vector<std::string>& rows) {
    panel.setDrawForeColor(ColorWhite);
    panel.cls();
    int y = IoViewerFirstRowY;
    for (const std::string& row : rows) {
        panel.setCurrentX(IoViewerRowX);
        panel.setCurrentY(y);
        panel.print(row);
        y += IoViewerRowPitch;
    }
}

bool leftOut(const SharedState& s, int e, int k) {
    const bool optional = k == SlotShtTemperature || (k >= SlotVis && k <= SlotAd13);
    return optional && s.FrameTable(k, e) == NoReading;
}

}  // namespace

std::string IoSpeedText(const SharedState& s, int e, int slot) {
    const Byte* tacho = nullptr;
    if (slot == SlotTachoM) tacho = &s.TachoM[e];
    else if (slot == SlotTachoV1) tacho = &s.TachoV1[e];
    else if (slot == SlotTachoV2) tacho = &s.TachoV2[e];
    // The speed the board's last status frame reported decides, not the
    // frame slot: during a parameter read the slots hold the board's
    // registers, which are no speeds (a motor at rest would show 0 tr/min).
    if (!tacho || *tacho <= 1) return "";
    return "= " + strNum(static_cast<int>(*tacho) * RpmPerUnit) + " tr/min";
}

std::vector<std::string> IoViewerRows(const SharedState& s, int e) {
    std::vector<std::string> rows;
    for (int k = 0; k < FrameSlotCount; ++k) {
        if (leftOut(s, e, k)) continue;
        const int byte = s.IoViewDirection != 0 ? s.LastSentFrame(k, e) : s.LastReceivedFrame(k, e);
        rows.push_back(" " + lastDigits(k, 2) + "   " + lastDigits(byte, 3) + "   " + s.IoSlotTitles[k] + " " +
                       IoSpeedText(s, e, k));
    }
    return rows;
}

void ShowSelectedEngineIo(Station& st) {
    SharedState& s = st.s;
    if (s.SelectedLE < 1 || s.SelectedLE > EngineCount) return;  // no engine selected yet
    LogForm& log = st.Log();
    const int e = s.SelectedLE - 1;
    log.Label7.setCaption("Ph = " + std::to_string(s.LEPhase[e]));
    log.Label5.setCaption("Step = " + std::to_string(s.LEStep[e]));

    // The hardware-test window shows each speed only while it is 2 or more.
    TestsMaterielForm& tests = st.TestsMateriel();
    struct Speed { int slot; Label* label; const char* name; };
    const Speed speeds[] = {{SlotTachoM, &tests.Label4, "M  "},
                            {SlotTachoV1, &tests.Label5, "V1 "},
                            {SlotTachoV2, &tests.Label6, "V2 "}};
    for (const Speed& sp : speeds) {
        const std::string p = IoSpeedText(s, e, sp.slot);
        sp.label->setCaption(p.empty() ? "" : sp.name + p);
    }

    // Left-out rows take no space. Drawing the text is the costly part of
    // the tick: a hidden panel keeps the rows and is drawn when shown.
    PictureBox& panel = log.Picture22;
    if (!panel.visible()) {
        s.IoViewerKeptRows = IoViewerRows(s, e);
        s.IoViewerRowsOwed = 1;
        return;
    }
    s.IoViewerRowsOwed = 0;
    drawRows(panel, IoViewerRows(s, e));
}

void ShowKeptIoViewerRows(Station& st) {
    SharedState& s = st.s;
    PictureBox& panel = st.Log().Picture22;
    if (!s.IoViewerRowsOwed || !panel.visible()) return;
    s.IoViewerRowsOwed = 0;
    drawRows(panel, s.IoViewerKeptRows);
}

void IoViewerMouseDown(Station& st, int button) {
    if (button != RightButton) return;
    LogForm& log = st.Log();
    log.popupMenu(log.mnuFuncPict22);
}

}  // namespace le
