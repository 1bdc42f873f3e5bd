/*
 * Builds the settings window and gives it the reactions that stay inside it. The constructor first
 * lays out the frames, boxes, options and colour bars with the captions of their unticked state,
 * then attaches the caption clicks and the preview timer. From then on a click rewrites its own
 * box's caption, and each timer tick copies the six bar values into the previews and the
 * customer-name box. No separate copy of the settings is kept here: the controls hold them, and
 * two index functions give other code the bars and boxes in the settings file's order.
 */
#include "shell/software_settings_form.h"

#include <array>
#include <string>

#include "platform/errors.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int RowStrip = 255;        // height of a check box or option row
// The pitch leaves 30 units between rows. In a per-engine frame the eighth row starts at 240 + 285
// * 7 = 2235 and ends at 2490, inside the frame's height of 2655; a larger pitch or a ninth row
// needs taller frames.
constexpr int RowPitch = 285;        // from one row to the next

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

void frame(Frame& f, const char* caption, int left, int top, int width, int height) {
    f.setCaption(caption);
    f.move(left, top, width, height);
    f.setBackColor(ColorPanel);
}

// With a frame in `in`, left and top count from that frame; with nullptr the box sits on the
// window itself and they are window coordinates.
void tickBox(CheckBox& c, const std::string& caption, Frame* in, int left, int top, int width) {
    c.setCaption(caption);
    c.setContainer(in);
    c.move(left, top, width, RowStrip);
    c.setBackColor(ColorPanel);
}

void label(Label& l, const char* caption, int left, int top, int width) {
    l.setCaption(caption);
    l.move(left, top, width, RowStrip);
    l.setBackColor(ColorPanel);
}

// A check box whose click only sets its caption.
struct CaptionBox {
    CheckBox* box;
    const char* ticked;
    const char* unticked;
};

}  // namespace

SoftwareSettingsForm::SoftwareSettingsForm(Station& st) : StationForm(st, "SoftwareSettings") {
    design();
    wire();
}

// Indexes 0 to 2 give the text colour, 3 to 5 the background. The array of pointers is rebuilt at
// each call, but the reference returned is to a member of the form and stays valid as long as the
// form does.
VScrollBar& SoftwareSettingsForm::colourBar(int k) {
    std::array<VScrollBar*, 6> bars{&VScroll1, &VScroll2, &VScroll3, &VScroll4, &VScroll5, &VScroll6};
    if (k < 0 || k > 5) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *bars[k];
}

CheckBox& SoftwareSettingsForm::line23to33(int k) {
    std::array<CheckBox*, 11> boxes{&Check18, &Check5,  &Check6,  &Check8,  &Check9, &Check10,
                                    &Check11, &Check12, &Check13, &Check14, &Check16};
    if (k < 0 || k > 10) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *boxes[k];
}

void SoftwareSettingsForm::design() {
    // The spaces push "Save --->" towards the right of the title bar, because closing the window
    // is what saves it.
    setCaption("  Software Settings" + std::string(169, ' ') + "Save --->");
    setBackColor(ColorPanel);
    setBorderStyle(3);
    move(0, 0, 10680, 8115);
    setStartUpPosition(StartUpCenterScreen);

    // The three per-engine columns and the SHT option group.
    frame(Frame1, " Activated Light Engine (LE) ", 120, 120, 2415, 2655);
    frame(Frame2, " Activated LE (Soufre) ", 2640, 120, 2415, 2655);
    frame(Frame3, " Capteur(s)  LFC2 ", 5160, 120, 2415, 2655);
    frame(Frame4, "Sample Holder Temp. (SHT) ", 7680, 120, 2775, 2655);
    // The array elements are created here, so Check1, Check7 and Check4 can be indexed from 0 to 7
    // once the constructor is done.
    for (int i = 0; i < 8; ++i) {
        const int top = 240 + RowPitch * i;
        tickBox(Check1.add(i), engineName(i) + ", Deactivated", &Frame1, 120, top, 2175);
        tickBox(Check7.add(i), engineName(i) + ", Normal", &Frame2, 120, top, 2175);
        tickBox(Check4.add(i), engineName(i) + ", Deactivated", &Frame3, 120, top, 2175);
    }
    // Six engines can be chosen here, against eight in the columns beside it; the last option,
    // index 6, stands for none.
    for (int k = 0; k <= 6; ++k) {
        OptionButton& o = Option1.add(k);
        o.setCaption(k < 6 ? engineName(k) + ", Deactivated" : "Deactivated");
        o.setToolTipText(k < 6 ? "Stop if the holder temp > Ref Param" : "Not used");
        o.setContainer(&Frame4);
        o.move(120, 240 + RowPitch * k, 2535, RowStrip);
        o.setBackColor(ColorPanel);
    }

    // One box per frame.
    struct Single { Frame* f; const char* frameCaption; CheckBox* c; const char* caption; int left; int top; };
    const Single singles[] = {
        {&Frame5, " Display Num/Coeff ", &Check2, "Normal view", 120, 2880},
        {&Frame6, " Alarm COM Port ", &Check3, "Deactivated", 2640, 2880},
        {&Frame7, " Password (Program Start) ", &Check18, "Deactivated", 5160, 2880},
        {&Frame8, " QTH Option ", &Check5, "OFF", 7680, 2880},
        {&Frame9, " Bulb Motor RPM Control ", &Check6, "Deactivated", 120, 3600},
        {&Frame10, " MAT Indicator ", &Check8, "120°C Air Cooling", 2640, 3600},
        {&Frame11, " hidden program ", &Check15, "Activated", 5160, 3600},
        {&Frame12, " USA / Europe ", &Check17, "Select USA", 7680, 3600},
    };
    for (const Single& s : singles) {
        frame(*s.f, s.frameCaption, s.left, s.top, 2415, 615);
        tickBox(*s.c, s.caption, s.f, 120, 240, 2175);
    }
    Frame11.setVisible(false);
    Frame12.setVisible(false);

    // The column boxes, without a frame.
    const std::pair<CheckBox*, const char*> columns[] = {
        {&Check9, "LFC Visible"}, {&Check10, "VIS Visible"}, {&Check11, "IR Visible"}, {&Check12, "RH Visible"},
        {&Check13, "Li Visible"}, {&Check14, "VCC Visible"}, {&Check16, "SHT Visible  "},
    };
    // Four boxes fill a column before the next begins: k = 5, the VCC box, falls in column 1, row
    // 1, at left 1800 and top 4725.
    for (int k = 0; k < 7; ++k)
        tickBox(*columns[k].first, columns[k].second, nullptr, 240 + 1560 * (k / 4), 4440 + RowPitch * (k % 4), 1455);

    // Customer name and its colours.
    label(Label1, "Customer Name :", 240, 6000, 1455);
    Text2.move(240, 6360, 5295, 495);
    Text2.setAlignment(2);
    Font big;
    big.size = 13.5;
    big.bold = true;
    Text2.setFont(big);
    label(Label2, "text", 6360, 4320, 975);
    label(Label4, "Background", 7920, 4320, 975);
    for (int k = 0; k < 6; ++k) {
        VScrollBar& bar = colourBar(k);
        // Two groups of three bars: k = 4 gives group 1, bar 1, at left 6360 + 1560 + 330 = 8250.
        // The range, 255 to 0, keeps every value usable as a colour component in previewTick().
        bar.move(6360 + 1560 * (k / 3) + 330 * (k % 3), 4620, 255, 1815);
        bar.setRange(255, 0);
        bar.setLargeChange(10);
    }
    label(Label3, " R     V      B", 6360, 6480, 975);
    label(Label5, " R     V      B", 7920, 6480, 975);
    Picture1.move(6360, 6840, 975, 375);
    Picture2.move(7920, 6840, 975, 375);
    HidenProgram.setCaption("hidden program ");
    HidenProgram.move(9120, 7080, 1335, 495);

    Timer1.setInterval(50);
}

// The window's own reactions: a box's caption follows its value and the two
// colour previews follow the bars. The station attaches the rest.
void SoftwareSettingsForm::wire() {
    // Check18 and the per-engine boxes are absent because their clicks also change station state;
    // the Settings...Click functions set their captions. For the column boxes a tick means hidden,
    // hence "Invisible" as the ticked caption.
    const CaptionBox captionBoxes[] = {
        {&Check2, "Display with coefficients", "Normal view"},
        {&Check3, "Activated   ", "Deactivated"},
        {&Check5, "ON     ", "OFF    "},
        {&Check6, "Activated   ", "Deactivated"},
        {&Check8, " 70°C Water Cooling", "120°C Air Cooling   "},
        {&Check9, "LFC Invisible", "LFC Visible  "},
        {&Check10, "VIS Invisible", "VIS Visible  "},
        {&Check11, "IR Invisible", "IR Visible  "},
        {&Check12, "RH Invisible", "RH Visible  "},
        {&Check13, "Li Invisible", "Li Visible  "},
        {&Check14, "VCC Invisible", "VCC Visible  "},
        {&Check16, "SHT Invisible", "SHT Visible  "},
        {&Check15, "Activated", "Deactivated"},
        {&Check17, "Select USA   ", "Select Europe"},
    };
    for (const CaptionBox& c : captionBoxes) {
        CheckBox* b = c.box;
        std::string ticked = c.ticked, unticked = c.unticked;
        // The handler outlives this function, so it captures the control's pointer and its own
        // copies of the texts, not the loop's reference into the local table.
        b->onClick = [b, ticked, unticked] { b->setCaption(b->value() == 1 ? ticked : unticked); };
    }

    Timer1.onTimer = [this] { previewTick(); };
    Timer1.setPoll(Timer::Poll::Display);  // follows the six colour bars
}

// The bars are read afresh at each tick, so the previews also follow values that were set by code
// and not by hand. Text2 takes both colours and so shows the customer name as the combination will
// look.
void SoftwareSettingsForm::previewTick() {
    const Color text = rgb(VScroll1.value(), VScroll2.value(), VScroll3.value());
    const Color back = rgb(VScroll4.value(), VScroll5.value(), VScroll6.value());
    // A new back colour repaints a picture box: set it only when it changes.
    if (Picture1.backColor() != text) Picture1.setBackColor(text);
    if (Text2.foreColor() != text) Text2.setForeColor(text);
    if (Picture2.backColor() != back) Picture2.setBackColor(back);
    if (Text2.backColor() != back) Text2.setBackColor(back);
}

}  // namespace le
