#include "shell/log_form.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/engine_link_data.h"
#include "common/board_silence.h"
#include "link/link_times.h"
#include "state/colors.h"

namespace le {

namespace {

// Colours of the main window's design.
constexpr Color PhaseCellColor = 8454143;  // light yellow phase cells
constexpr Color SpeedLineColor = 16777088; // &HFFFF80 motor speed line
constexpr Color LoginPaneColor = 8454016;  // light green login pane
constexpr Color SelectorIdle = 16777152;   // light cyan MAT/SHT selector

void design(Timer& t, int intervalMs, bool enabled) {
    t.setInterval(intervalMs);
    t.setEnabled(enabled);
}

void label(Label& l, const std::string& caption, int left, int top, int width, int height = 255) {
    l.setCaption(caption);
    l.move(left, top, width, height);
}

void button(CommandButton& b, const std::string& caption, int left, int top, int width, int height) {
    b.setCaption(caption);
    b.move(left, top, width, height);
}

void hline(Line& l, int x1, int x2, int y) { l.setPoints(x1, y, x2, y); }
void vline(Line& l, int x, int y1, int y2) { l.setPoints(x, y1, x, y2); }

void menu(MenuItem& m, const std::string& caption, bool visible = true) {
    m.setCaption(caption);
    m.setVisible(visible);
}

}  // namespace

LogForm::LogForm(Station& st) : StationForm(st, "Log") {
    setWidth(DesignWidth);
    setHeight(DesignHeight);
    setBorderStyle(1);
    setMaxButton(false);  // a window of fixed size

    designRows();
    designHeaders();
    designIndicators();
    designTemperaturePanel();
    designPowerPanel();
    designListsAndButtons();
    designLoginPane();
    designStacking();
    designTimers();
    designMenus();
    designStopsAlwaysReachable();
}

// Row i of engine i + 1: a strip at y 1200 + 240 i holding its cells (x within
// the strip). The probe cells and the calibration cell are hidden until the
// settings window shows them.
void LogForm::designRows() {
    struct Cell {
        ControlArray<Label>* array;
        int x;
        int width;
    };
    const Cell cells[] = {
        {&Label26, 0, 615},    {&Label28, 720, 255},  {&Label21, 1080, 495}, {&Label39, 1680, 615},
        {&Label24, 2400, 495}, {&Label11, 3000, 615}, {&Label31, 3720, 615}, {&Label32, 4440, 615},
        {&Label33, 5160, 615}, {&Label34, 5880, 615}, {&Label35, 6600, 615}, {&Label40, 7440, 615},
        {&Label41, 8160, 615}, {&Label15, 9000, 735}, {&Label37, 9840, 615}, {&Label42, 10560, 615},
        {&Label44, 11280, 495},
    };
    for (int i = 0; i < 8; ++i) {
        PictureBox& strip = Picture5.add(i);
        strip.move(120, 1200 + 240 * i, 11820, 255);
        strip.setBorderStyle(0);
        for (const Cell& c : cells) {
            Label& l = c.array->add(i);
            l.setContainer(&strip);
            l.move(c.x, 0, c.width, 255);
            l.setAlignment(2);
        }
        Label26[i].setCaption("LE" + std::to_string(i + 1));
        Label26[i].setFontBold(true);
        Label28[i].setCaption("S");
        Label28[i].setBackColor(ColorSelected);
        Label28[i].setVisible(false);
        Label21[i].setCaption(" ---");
        Label15[i].setCaption("---");
        Label24[i].setBackColor(PhaseCellColor);
        Label37[i].setVisible(false);
        Label42[i].setVisible(false);
        Label44[i].setVisible(false);
    }
}

// Column headers on the line y 840, over their cells (strip x + 120); the
// probe headers carry a second caption above them.
void LogForm::designHeaders() {
    struct Header {
        Label* label;
        const char* caption;
        int x;
    };
    const Header headers[] = {
        {&Label27, "Sel", 0},      {&Label74, "Ready", 1080},  {&Label19, "Version", 1680},
        {&Label71, "Phase", 2400}, {&Label73, "Step", 3000},   {&Label6, "LPC", 3720},
        {&Label13, "LFC", 4440},   {&Label8, "VIS", 5160},     {&Label10, "IR", 5880},
        {&Label12, "RH", 6600},    {&Label20, "MAT", 7440},    {&Label23, "SHT", 8160},
        {&Label17, "PWR in", 9000}, {&Label36, "LFC2", 9840},  {&Label38, "LFC3", 10560},
        {&Label43, "Cal", 11280},
    };
    for (const Header& h : headers) {
        label(*h.label, h.caption, 120 + h.x, 840, 615);
        h.label->setAlignment(2);
        h.label->setFontBold(true);
    }
    Label17.setWidth(735);
    label(Label46, "Fast", 120 + 9840, 600, 615);
    label(Label47, "Slow", 120 + 10560, 600, 615);
    label(Label48, " ", 120 + 11280, 600, 615);
    for (Label* l : {&Label36, &Label38, &Label43, &Label46, &Label47, &Label48}) {
        l->setAlignment(2);
        l->setVisible(false);
    }
}

void LogForm::designIndicators() {
    label(Label25, "00.00.00  /  00.00.0000", 120, 240, 3615, 315);
    Label25.setBackColor(ColorBlack);
    Label25.setForeColor(ColorGreen);
    Label25.setFontBold(true);
    Label25.setFontSize(10);

    Picture3.move(6720, 120, 1455, 615);
    Picture3.setBackColor(ColorPanel);
    Picture3.setVisible(false);
    Label4.setContainer(&Picture3);
    label(Label4, "Datalogger", 0, 180, 1455);
    Label4.setAlignment(2);
    Label4.setBackStyle(0);

    Picture11.move(9660, 120, 3015, 615);
    Picture11.setBorderStyle(0);

    // Selected engine line above the traces.
    label(Label66, "", 120, 3360, 2175, 285);
    Label66.setBackColor(ColorBlack);
    Label66.setForeColor(ColorGreen);
    label(Label7, "Ph", 2400, 3360, 1095, 285);
    label(Label5, "Step", 3600, 3360, 1335, 285);
    label(Label1, "", 7920, 3360, 1540, 285);
    Label1.setAlignment(2);

    // Trace area, the rest boxes under it, the restart-wait bar.
    Picture13.move(120, 3720, 9340, 4215);
    Picture13.setBorderStyle(0);
    Picture13.setBackColor(ColorBlack);
    for (int i = 0; i < 8; ++i) {
        PictureBox& rest = Picture4.add(i);
        rest.move(120 + 1170 * i, 7980, 1095, 255);
        rest.setBorderStyle(0);
        rest.setBackColor(ColorCleared);
    }
    Picture15.move(6840, 9555, 1620, 615);
    Picture15.setVisible(false);

    // Motor speed lines.
    label(Label9, "---", 9540, 8700, RightColumnWidth);
    Label9.setBackColor(SpeedLineColor);
    label(Label22, "", 9540, 8970, RightColumnWidth);
}

// Temperature panel: the bar with its 0..128 degC scale at the right of the
// traces, the four colour zones of the MAT scale, and the MAT/SHT selector.
void LogForm::designTemperaturePanel() {
    label(Label70, "Temperature", 9540, 3360, 1680, 285);
    Label70.setFontBold(true);

    Picture1.move(9900, 3840, 120, 3870);
    Picture1.setBackColor(ColorBlack);
    Picture1.setBorderStyle(0);

    const int scaleY[10] = {7560, 6960, 6720, 6120, 5520, 5280, 4710, 4320, 4080, 3840};
    const char* scaleText[10] = {"  0°C",  "  25°C", "  30°C", "  50°C", "  70°C",
                                 "  80°C", "100°C",  "115°C",  "120°C",  "128°C"};
    for (int k = 0; k < 10; ++k) {
        Label& l = Label79.add(k);
        label(l, scaleText[k], 10470, scaleY[k] - 90, 720, 195);
        l.setFontSize(7);
    }

    Picture9.move(10140, 3960, 135, 2055);
    Picture9.setBackColor(ColorRed);
    Picture9.setBorderStyle(0);
    Picture9.setVisible(false);
    PictureBox& orange = Picture2.add(2);
    orange.move(10140, 4680, 135, 405);
    orange.setBackColor(ColorOrange);
    orange.setBorderStyle(0);
    Picture8.move(10140, 5040, 135, 945);
    Picture8.setBackColor(49152);
    Picture8.setBorderStyle(0);
    Picture7.move(10140, 4665, 135, 2505);
    Picture7.setBackColor(ColorGreen);
    Picture7.setBorderStyle(0);

    // Marks of the upper scale, then the ticks of the lower scale and the frame.
    hline(Line15.add(0), 10140, 10440, 3960);
    hline(Line6.add(0), 10140, 10440, 4185);
    hline(Line7.add(0), 10140, 10440, 4365);
    hline(Line3.add(0), 10140, 10440, 4800);
    hline(Line17.add(0), 10140, 10440, 5400);
    hline(Line1.add(2), 10140, 10440, 7560);
    hline(Line2.add(0), 10140, 10440, 6960);
    hline(Line8.add(0), 10140, 10440, 6720);
    hline(Line9.add(0), 10140, 10440, 6120);
    hline(Line11, 10140, 10440, 5520);
    hline(Line4, 9540, 11220, 3720);
    hline(Line21, 9540, 11220, 8640);
    vline(Line22, 9540, 3720, 8640);
    vline(Line23, 11220, 3720, 8640);
    hline(Line24, 9540, 11220, 7860);

    label(Label68, "", 9660, 7920, 1500, 285);
    Label68.setAlignment(2);
    Label68.setFontBold(true);

    for (int k = 0; k < 2; ++k) {
        PictureBox& box = Picture6.add(k);
        box.move(9660 + 780 * k, 8250, 735, 315);
        box.setBackColor(SelectorIdle);
    }
    Label72.setContainer(&Picture6[0]);
    label(Label72, "MAT", 60, 30, 615, 255);
    Label72.setAlignment(2);
    Label72.setBackColor(SelectorIdle);
    Label75.setContainer(&Picture6[1]);
    label(Label75, "SHT", 60, 30, 615, 255);
    Label75.setAlignment(2);
    Label75.setBackColor(SelectorIdle);
}

// Power panel at the right: slider 130 (top) to 30 (bottom), its value, and
// the two setpoint buttons.
void LogForm::designPowerPanel() {
    label(Label76, "LE Power", 11340, 3360, 1380, 285);
    Label76.setFontBold(true);
    VScroll1.move(11460, 3840, 375, 3375);
    VScroll1.setRange(130, 30);
    VScroll1.setLargeChange(10);
    VScroll1.setSmallChange(1);
    VScroll1.setValue(50);
    VScroll1.setEnabled(false);
    label(Label3, "---", 11895, 3840, 780, 435);
    Label3.setBackColor(ColorOrange);
    Label3.setFontSize(18);
    Label3.setFontBold(true);
    Label3.setAlignment(2);
    button(PWIndividuel, "Single LE", 11895, 5760, 780, 615);
    PWIndividuel.setEnabled(false);
    button(CopiePWSlider, "Set All LE", 11895, 6480, 780, 615);
    CopiePWSlider.setBackColor(ColorBarIdle);
    CopiePWSlider.setEnabled(false);
    hline(Line25, 11340, RightEdge, 3720);
    hline(Line26, 11340, RightEdge, 7320);
    vline(Line27, 11340, 3720, 7320);
    vline(Line28, RightEdge, 3720, 7320);
    hline(Line29, 11340, RightEdge, 4380);
}

void LogForm::designListsAndButtons() {
    List4.move(120, 8280, 9340, 1215);
    List4.setBackColor(ColorBlack);
    List4.setForeColor(ColorRed);
    List3.move(9540, 9300, RightColumnWidth, 735);
    List3.setBackColor(ColorBlack);
    List3.setForeColor(ColorRed);

    Picture22.move(11640, 3000, 3735, 7095);
    Picture22.setBackColor(ColorBlack);
    Picture22.setVisible(false);

    button(StartAllLE, "Start All LE", 120, 9600, 1575, 435);
    button(StoptAllLE, "Stop All LE", 1800, 9600, 1575, 435);
    button(CommHalOperator, "QTH-Start", 3480, 9600, 1575, 435);
    CommHalOperator.setBackColor(ColorBarIdle);
    CommHalOperator.setVisible(false);
    button(ActiveDesactiveRS232, "Please Wait", 5160, 9600, 1575, 435);
    ActiveDesactiveRS232.setEnabled(false);
}

// The login pane (hidden) and the curtain parked just outside the window.
void LogForm::designLoginPane() {
    Picture10.move(13200, 9000, 735, 855);
    Picture10.setBackColor(ColorGrey);
    Picture10.setBorderStyle(0);

    Picture12.move(4680, 3000, 3780, 4020);
    Picture12.setBackColor(LoginPaneColor);
    Picture12.setVisible(false);
    Label& title = Label2.add(1);
    title.setContainer(&Picture12);
    label(title, "DRAVO", 360, 720, 3015, 375);
    title.setAlignment(2);
    title.setFontSize(13.5);
    title.setBackStyle(0);
    Label& banner = Label29.add(6);
    banner.setContainer(&Picture12);
    label(banner, "", 240, 1200, 3255, 615);
    banner.setAlignment(2);
    banner.setFontSize(24);
    banner.setFontBold(true);
    Label& prompt = Label30.add(6);
    prompt.setContainer(&Picture12);
    label(prompt, "Password :", 360, 2160, 1455);
    prompt.setBackStyle(0);
    Text1.setContainer(&Picture12);
    Text1.move(360, 2400, 3015, 285);
    Text1.setPasswordChar('*');
    Text1.setMaxLength(30);
    Text1.setFontSize(12);
    OkStart.setContainer(&Picture12);
    button(OkStart, "Validation", 1440, 3000, 1935, 495);
    OkStart.setDefault(true);
    QuitteProg.setContainer(&Picture12);
    button(QuitteProg, "Quitt", 360, 3000, 975, 495);
    Picture14.setContainer(&Picture12);
    Picture14.move(3360, 120, 255, 255);
    Picture14.setBorderStyle(0);
    Picture14.setBackColor(LoginPaneColor);
}

// Front-to-back order of the windowed controls (the labels and lines drawn
// on the window lie under all of them): the login pane; the controls an
// operator works with; the curtain, which when spread hides what lies behind
// it; the station picture, the error list and the engine rows.
void LogForm::designStacking() {
    std::vector<Control*> frontToBack{&Picture12, &Picture13, &Picture1, &Picture9, &Picture2[2], &Picture8,
                                      &Picture7};
    for (int i = 0; i < 8; ++i) frontToBack.push_back(&Picture4[i]);
    for (Control* c : std::initializer_list<Control*>{&Picture22, &VScroll1, &PWIndividuel, &CopiePWSlider,
                                                      &Picture6[0], &Picture6[1], &List3, &StartAllLE, &StoptAllLE,
                                                      &CommHalOperator, &ActiveDesactiveRS232, &Picture3,
                                                      &Picture15, &Picture10, &Picture11, &List4})
        frontToBack.push_back(c);
    for (int i = 0; i < 8; ++i) frontToBack.push_back(&Picture5[i]);
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) (*it)->bringToFront();
}

void LogForm::designTimers() {
    design(Timer1, 100, true);
    design(Timer2, 200, true);
    design(Timer3, 10, true);
    design(Timer8, 1000, true);
    design(Timer12, static_cast<int>(MonitorTickMs), true);
    design(Timer13, 30, false);
    design(Timer46, 50, true);
    design(Timer64, 2000, false);
    design(Timer62, 3000, false);
    design(Timer65, 1000, false);
    design(ReadWatch, 250, false);
    for (int i = 0; i < 8; ++i) {
        design(answerTimer(i), static_cast<int>(AnswerDelayMs), false);
        design(readyResetTimer(i), engineLinkData(i).readyResetMs, false);
        design(restTimer(i), 1000, false);
        design(traceTimer(i), 500, true);
        // LE6 to LE8 restart their cursors once just after the window opens.
        design(cursorTimer(i), 30, i >= 5);
        design(LinePause.add(i), static_cast<int>(LinePauseMs), false);
        // A pause needs no precision: it may share a later wake.
        LinePause[i].setSlackMs(20);
        // The Ready cell's reset falls about when the frame two periods
        // later comes in: taken a few milliseconds early or up to the answer
        // time late, it shares that frame's wakes (the answer, due after
        // it, runs after it in the same wake).
        readyResetTimer(i).setLeadMs(5);
        readyResetTimer(i).setSlackMs(static_cast<int>(AnswerDelayMs));
    }
    design(Timer44, 200, false);
    design(Timer45, 2000, false);
    design(Timer57, 2000, false);
    design(Timer58, 1000, false);
    design(Timer59, 2500, false);
    design(Timer60, 5000, false);
    design(Timer16, 1000, false);
    design(Timer11, 1000, false);
    design(Timer54, 1000, false);
    design(Timer63, 30000, false);
    design(Timer48, 1000, false);
    design(Timer55, 1500, false);
    design(Timer47, 300, true);
    design(Timer15, 20000, false);
    design(StartWatch, 250, false);
    design(Timer56, 100, true);
    design(Timer70, 200, false);
    design(Timer71, 300, false);
}

void LogForm::designMenus() {
    menu(mnuFile, "File");
    menu(mnuStartperatorMode, "Start in Mode (Password)", false);
    menu(mnuStartServMode, "Start in SERVICE Mode", false);
    mnuStartServMode.setEnabled(false);
    menu(mnuQuit, "Quit");

    menu(mnuFunctions, "Functions", false);
    menu(mnuSoftwareSettings, "Software Settings");
    menu(mnuligne9, "-");
    menu(mnuAlarm, "Alarms");
    menu(mnuAlarmHalogen, "QTH-Lamps");
    menu(mnuAlarmPlateau, "SHT (DRAVO and PC)");
    menu(mnuAlarmLFC, "LFC");
    menu(mnuStopAlarm, "Stop Alarm");
    menu(mnulg27, "-");
    menu(mnuAD, "Unselect All");
    menu(mnuligne10, "-");
    menu(mnuParameters, "DRAVO Parameters");
    menu(mnuVdesParam, "Read LE Settings");
    menu(mnuTestMateriel, "Hardward Tests");
    menu(mnuCoeff, "LE Data");
    menu(mnuArdwUptime, "Hardware Uptime");
    menu(mnuEspion, "Debugger Stamp");
    menu(mnuligne23, "-");
    menu(mnuRegulateActive, "Freeze");
    menu(MnuResetStelvane, "Reset Stelvane");
    menu(mnuligne22, "-");
    menu(mnuIOListData, "Read DRAVO I/O");
    menu(mnuLg5, "-");
    menu(mnuDataloggerLecture, "Lecture Datalogger ");
    menu(mnuLg6, "-");
    menu(mnuCodeError, "DRAVO Error Codes");
    menu(mnuhisto, "Activity Logging");
    menu(mnuLg8, "-");
    menu(mnuHalogen, "QTH Alarm Control");
    menu(mnuSHTFenetre, "SHT Alarm Control (PC)");
    menu(mnuLfcControlAlarm, "LFC Alarm Control ");

    menu(mnuFonctions, "Functions", false);
    menu(mnuScroll, "Scroll");
    menu(mnuAutoSaveScreen, "Auto-Save (Out of screen)");
    menu(mnuFrozen, "Frozen (Figer)");
    menu(mnuTraceSHT, "Trace SHT");
    menu(mnulg3, "-");
    menu(mnuClearScreen, "Clear Screen");
    menu(mnuClearScreenAll, "Clear Screen All");
    menu(mnulg4, "-");
    menu(mnuMultiEcran, "Multi-Screen  (LE-1 to 8)");
    mnuMultiEcran.setChecked(true);
    menu(mnuMonoEcran, "Single Screen (LE-1 Only)");
    menu(mnu10, "-");
    menu(mnuDatalogger, "Datalogger");
    menu(mnuLg9, "-");
    menu(mnuStopLEx, "Stop LE");
    menu(mnuLg7, "-");
    menu(mnuEraseListe4, "Erase (List error)");
    menu(mnuCancel, "Cancel");

    menu(mnuFuncPict22, "FuncPict22", false);
    menu(mnuRFStamptoPC, "Read Dravo IO - Stamp to PC");
    menu(mnuRFPCtoStamp, "Read Dravo IO - PC to Stamp");

    menu(mnuMListe, "MListe", false);
    menu(MListeNormal, "normal");
    menu(MListeSymetrique, "symmetric");
    menu(MListeAsymetrique, "asymmetric");
    menu(MListePlanning, "planing");
    menu(MListeStop, "Stop");
    menu(MListeStartAllLE, "Start All LE");
    menu(MListeStopAllLE, "Stop All LE");
}

// The stops take the user's click whatever box or notice the station has
// raised (the transfer notice of a parameter read, a read-failure or a
// lost-link box): "Stop All LE", and the row menu's "Stop" and "Stop All LE"
// and the trace menu's "Stop LE" with what opens their menus (a press on an
// engine's name tile, a click on the trace strips) and the menus themselves.
// The notice stays modal for everything else. "Stop All LE" takes its click
// whatever pop-up menu is open, too: the press that takes the menu down is
// its click.
void LogForm::designStopsAlwaysReachable() {
    for (Control* c : std::initializer_list<Control*>{&StoptAllLE, &mnuMListe, &MListeStop, &MListeStopAllLE,
                                                      &Picture13, &mnuFonctions, &mnuStopLEx})
        c->setReachableUnderModal(true);
    for (int i = 0; i < Label26.count(); ++i) Label26[i].setReachableUnderModal(true);
    StoptAllLE.setStopControl(true);
}

}  // namespace le
