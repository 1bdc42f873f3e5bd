/*
 * Builds the LFC3 dialog in its constructor and gives access to its four test-time boxes by index.
 * The entry fields and buttons stand left of the vertical line at x 3240, and a block of ten
 * readings stands to its right, from x 3480, while the form opens at NarrowWidth. One timer
 * handler is attached here, and it hands the blink back to Timer2.
 */
#include "scheduler/ref_level_trig_lfc3_form.h"

#include <array>

#include "platform/errors.h"
#include "state/colors.h"

namespace le {

namespace {

// The height is fixed at 255, so a label that needs another one has to be resized after this call.
void label(Label& l, const char* caption, int left, int top, int width = 1215, int align = 0) {
    l.setCaption(caption);
    l.move(left, top, width, 255);
    l.setAlignment(align);
    l.setBackColor(ColorPanel);
}

// H1 and H2 pass 3, room for a value such as 129; the four time boxes pass nothing and get 0.
void textBox(TextBox& t, int left, int top, int maxLength = 0) {
    t.move(left, top, 375, 285);
    t.setAlignment(2);
    t.setMaxLength(maxLength);
}

}  // namespace

RefLevelTrigLFC3Form::RefLevelTrigLFC3Form(Station& st) : StationForm(st, "RefLevelTrigLFC3") {
    setCaption("  Capteur (LFC3)  [Intégration R*C]");
    setBackColor(ColorPanel);
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, NarrowWidth, 4260);

    label(Label1, "Select ...........  LE-", 120, 120, 1335);
    label(Label2, "", 1440, 120, 375);
    Picture1.move(3000, 120, 135, 135);
    Picture1.setBackColor(ColorPanel);
    Picture2.move(1680, 0, 1325, 615);
    Picture2.setBorderStyle(0);
    Picture2.setBackColor(ColorPanel);
    label(Label3, "Value LFC3 ...", 120, 360, 1095);
    label(Label4, " ", 1200, 360, 735);
    Line1.setPoints(0, 720, 3240, 720);
    label(Label7.add(0), "(START/STOP LE)", 120, 735, 1815);

    Frame1.setCaption("Value H1");
    Frame1.move(120, 1080, 1455, 855);
    Frame1.setBackColor(ColorPanel);
    label(Label30, "(H1 < 130)", 120, 285, 855);
    // Places inside a frame count from the frame's own corner, which is why both frames use the
    // same offsets although Frame2 stands at 1680.
    Label30.setContainer(&Frame1);
    textBox(Text1, 960, 240, 3);
    Text1.setContainer(&Frame1);
    label(Label31, "< 12 h", 120, 560, 735, 2);
    Label31.setContainer(&Frame1);
    label(Label33, "", 960, 570, 375, 2);
    // Cut after label() has set 255: from top 570 the label now ends at 785 instead of 825, in a
    // frame 855 high.
    Label33.setHeight(215);
    Label33.setContainer(&Frame1);

    Frame2.setCaption("Value H2");
    Frame2.move(1680, 1080, 1455, 855);
    Frame2.setBackColor(ColorPanel);
    label(Label6, "(H2 < 130)", 120, 285, 855);
    Label6.setContainer(&Frame2);
    textBox(Text2, 960, 240, 3);
    Text2.setContainer(&Frame2);
    label(Label28, "> 12 h", 120, 560, 735, 2);
    Label28.setContainer(&Frame2);
    label(Label34, "", 960, 570, 375, 2);
    Label34.setHeight(215);
    Label34.setContainer(&Frame2);

    Line3.add(0).setPoints(0, 2160, 3240, 2160);
    label(Label5.add(1), "START test :", 120, 2400, 1095);
    textBox(Text3, 1320, 2400);
    label(Label7.add(1), "h", 1755, 2430, 135);
    textBox(Text4, 1920, 2400);
    label(Label9, "STOP   test :", 120, 2760, 1095);
    textBox(Text5, 1320, 2760);
    label(Label11, "h", 1755, 2790, 135);
    textBox(Text6, 1920, 2760);
    Line3.add(1).setPoints(0, 3240, 3240, 3240);

    Font big;
    big.size = 12;
    big.bold = true;
    Valide.setCaption("Valide ");
    Valide.move(360, 3480, 1215, 495);
    Valide.setFont(big);
    Command1.setCaption("Cancel");
    Command1.move(1800, 3480, 1215, 495);
    Command1.setFont(big);
    Line2.setPoints(3240, 0, 3240, 4260);

    struct Row { Label* title; const char* caption; Label* value; int top; int valueLeft; int valueWidth; };
    // The values share one right edge: 5520 + 495 and 5280 + 735 both give 6015. The wider ones
    // start further left.
    const std::array<Row, 10> rows{{
        {&Label10, "Valeur (Sonde BPW34) .......", &Label16, 240, 5520, 495},
        {&Label12, "Trans (CAL) avant compare", &Label17, 600, 5520, 495},
        {&Label13, "Diff     (V-T ou T-V) ..............", &Label18, 960, 5520, 495},
        {&Label14, "Diff_Norme ..........................", &Label19, 1320, 5520, 495},
        {&Label15, "Consigne .............................", &Label20, 1680, 5520, 495},
        {&Label26, "We ......................................", &Label27, 2040, 5520, 495},
        {&Label21, "Coeff (Log.VScroll1.Value)", &Label22, 2400, 5520, 495},
        {nullptr, "", &Label25, 2640, 5280, 735},
        {&Label23, "Phase en cours  ..................", &Label24, 2880, 5520, 495},
        {&Label29, "HMS ..............................", &Label32, 3240, 5280, 735},
    }};
    for (const Row& r : rows) {
        // The row at 2640 has a value but no title, so its null pointer must not be dereferenced.
        if (r.title) label(*r.title, r.caption, 3480, r.top, 2055);
        label(*r.value, "0", r.valueLeft, r.top, r.valueWidth, 1);
    }

    Timer1.setInterval(50);
    Timer2.setInterval(1000);
    Timer3.setInterval(1000);
    // Off at first, so that the blink begins with Timer2's half.
    Timer3.setEnabled(false);

    // The second half of the two-second blink: the square back to the
    // dialog's colour, the first half armed again.
    Timer3.onTimer = [this] {
        Timer2.setEnabled(true);
        Timer3.setEnabled(false);
        Picture1.setBackColor(ColorPanel);
    };
}

// Index 0 and 1 are the two START boxes, left then right of the "h"; 2 and 3 are the STOP pair.
// Another index throws before the array is read, since its operator[] does not check the range.
TextBox& RefLevelTrigLFC3Form::timeBox(int k) {
    std::array<TextBox*, 4> boxes{&Text3, &Text4, &Text5, &Text6};
    if (k < 0 || k > 3) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *boxes[k];
}

}  // namespace le
