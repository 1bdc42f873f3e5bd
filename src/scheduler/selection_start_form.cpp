/*
 * Lays out the start-selection window once, in its constructor: eight engine rows inside Picture1,
 * the Sym-cycle panel, the hidden diagnostic labels and the timers. Rows are reached by index 0 to
 * 7 through accessors such as nameLabel and dayBar, the same ones that starting and cancelling a
 * row use later. No shared state is written here; the captions and colours are starting values
 * that those handlers read or replace.
 */
#include "scheduler/selection_start_form.h"

#include <string>

#include "state/colors.h"

namespace le {

namespace {

// Places a one-line label with a fixed height of 255; a caller that needs another height sets it
// afterwards, since the move here would overwrite it.
void label(Label& l, const std::string& caption, int left, int top, int width, int align = 0) {
    l.setCaption(caption);
    l.move(left, top, width, 255);
    l.setAlignment(align);
}

}  // namespace

SelectionStartForm::SelectionStartForm(Station& st) : StationForm(st, "SelectionStart") {
    setCaption("  Selection Start ");
    setBorderStyle(3);
    move(0, 0, 15015, 9800);

    mnu2File.setCaption("File");
    mnu2Visualiser.setCaption("Visualiser");
    mnu2SauverLesTraces.setCaption("Sauver les traces");
    mnu3Liste.setCaption("MListe3");
    mnu3Liste.setVisible(false);
    mnuCopy.setCaption("Copy");
    for (int i = 0; i < 8; ++i) pasteEntry(i).setCaption("LE" + std::to_string(i + 1));
    mnuEffacer.setCaption("Clear");
    mnuMove.setCaption("Move");
    mnuRedraw.setCaption("Redraw");
    mnuOperationDuration.setCaption("Operation duration");

    Line1.setPoints(0, 0, 15720, 0);
    Picture1.move(0, 120, 14895, 6615);
    Picture1.setBorderStyle(0);

    for (int i = 0; i < 8; ++i) {
        // One y serves the whole row, and the x values form fixed columns within Picture1's width
        // of 14895: labels from 50, day bar from 720, Start from 12480, and Cancel from 13680 to
        // 14775.
        const int y = RowsTop + RowPitch * i;
        const std::string n = std::to_string(i + 1);
        label(nameLabel(i), "LE-" + n, 50, y, 615, 2);
        nameLabel(i).setContainer(&Picture1);
        // The blank is none of the captions "Normal", "Sym", "Asym" or "Plan" that StartRowClick
        // compares with, so Start does nothing on a row until a mode is written here.
        label(modeLabel(i), " ", 50, y + 240, 615, 2);
        modeLabel(i).setContainer(&Picture1);
        PictureBox& bar = dayBar(i);
        bar.setContainer(&Picture1);
        bar.move(720, y, DayBarWidth, 375);
        bar.setBackColor(ColorBarIdle);
        CommandButton& start = startButton(i);
        start.setContainer(&Picture1);
        start.setCaption("Start LE-" + n);
        start.move(12480, y, 1095, 375);
        CommandButton& cancel = cancelButton(i);
        cancel.setContainer(&Picture1);
        cancel.setCaption("Cancel");
        cancel.move(13680, y, 1095, 375);
    }

    // Symmetric-cycle panel: caption, value and unit columns.
    label(Label31, "Compteur cycles effectués ....", 840, 7200, 2895);
    // Caption and value boxes both end at x 3735 (840 + 2895 and 2880 + 855), so the value lies
    // over the dotted tail of its caption. The units start clear of both, at 3840.
    label(Label32, "0", 2880, 7200, 855, 1);
    label(Label24, "Step curseur ..........................", 840, 7440, 2895);
    label(Label25, "0", 2880, 7440, 855, 1);
    label(Label26, "Durée jours ou nuits ..................", 840, 7680, 2895);
    label(Label20, "0", 2880, 7680, 855, 1);
    label(Label34, " Minutes", 3840, 7680, 735);
    label(Label27, "Durée de cycle complet ..........", 840, 7920, 2895);
    label(Label21, "0", 2880, 7920, 855, 1);
    label(Label33, " Heure(s)", 3840, 7920, 735);
    label(Label29, "JMA (start) ................................ ", 840, 8160, 2895);
    // The dash stands until a Sym start writes its date here; Label22 below gets the time in the
    // same way.
    label(Label30, "-", 2880, 8160, 855, 1);
    label(Label28, "HMS (start) ..................................", 840, 8400, 2895);
    label(Label22, "-", 2880, 8400, 855, 1);
    label(Label35, "Nombre de cycle max :", 840, 8760, 1695);
    // The same default that StartRowClick puts back when the box is empty. That click copies the
    // text into the row's SymMaxCycles and disables the box.
    Text1.setText("1");
    Text1.move(2880, 8760, 855, 285);
    Text1.setAlignment(1);
    Text1.setBackColor(ColorIdle);
    Text1.setMaxLength(7);
    label(Label106, "", 3720, 8760, 135);
    // Brings the label to the height of Text1 beside it, because label() has just set 255.
    Label106.setHeight(285);
    // Hides what symPanel() lists, so a control added to this panel has to join that list as well
    // or it stays visible.
    for (Control* c : symPanel()) c->setVisible(false);

    Picture10.setContainer(&Picture1);
    Picture10.move(240, 240, 135, 135);
    Picture10.setBorderStyle(0);
    Picture10.setBackColor(ColorWindow);

    // Diagnostic panel: an empty click area on the row of Label10 and
    // Label41, and its labels on the scale box, all hidden at design.
    Picture11.move(6720, 6840, 495, 495);
    Picture11.setBorderStyle(0);
    // The order matters: entry i is written to debugPanel()[i], so these eight texts must match
    // the first eight labels of that list.
    const char* notes[] = {"Label1, No=0, Picture2, Indice=0, LE1", "Label2, No=1, Picture3, Indice=1, LE2",
                           "Label11, No=2, Picture4, Indice=2, LE3", "Label17, No=3, Picture5, Indice=3, LE4",
                           "Label18, No=4, Picture6, Indice=4, LE5", "Label19, No=5, Picture7, Indice=5, LE6",
                           "Label87, No=6, Picture8, Indice=6, LE7", "Label88, No=7, Picture9, Indice=7, LE8"};
    for (int i = 0; i < 8; ++i) {
        Label& note = *debugPanel()[i];
        // Uses the rows' own RowPitch, so that each note keeps step with its engine's row if the
        // pitch changes.
        label(note, notes[i], 9120, 480 + RowPitch * i, 3135);
        note.setBackColor(ColorStarted);
    }
    label(Label13, "Label13", 5640, 240, 975);
    label(Label12, "Label12", 8640, 240, 975);
    struct Reading { Label* title; const char* caption; Label* value; const char* name; };
    const Reading regulation[] = {
        {&Label122, ">", &Label123, "Label123"},      {&Label124, "Ref=", &Label125, "Label125"},
        {&Label126, "=", &Label127, "Label127"},      {&Label128, "<", &Label129, "Label129"},
        {&Label130, "We=", &Label131, "Label131"},    {&Label132, "Valeur=", &Label133, "Label133"},
        {&Label134, "we/10=", &Label135, "Label135"},
    };
    // Each pair takes 1470 (615 for the title, 855 for the value) and the step of 1560 leaves a
    // gap of 90. The seventh pair starts at 10320 and ends at 11790.
    int x = 960;
    for (const Reading& r : regulation) {
        label(*r.title, r.caption, x, 0, 615, 1);
        label(*r.value, r.name, x + 615, 0, 855);
        x += 1560;
    }
    // Runs after the labels above are placed; their positions count from the corner of Picture1,
    // like those of the rows.
    for (Label* l : debugPanel()) {
        l->setContainer(&Picture1);
        l->setVisible(false);
    }
    // From here on the labels sit below the scale box, which ends at 6735 (120 + 6615).
    label(Label41, "", 840, 6840, 5655, 2);
    Label41.setBackColor(12632256);
    label(Label9, "PosyLigne", 9600, 6840, 975);
    // Filled by the scheduler tick, which writes OpDurationLE here at each change of minute.
    label(Label10, "", 10560, 6840, 735);
    label(Label42, "", 9600, 7200, 1695);
    struct Pair { Label* title; const char* caption; Label* value; };
    const Pair readOut[] = {
        {&Label171, "CT(LE)", &Label175},   {&Label172, "Minutes", &Label176},
        {&Label173, "FinComptage", &Label177}, {&Label174, "CM(LE)", &Label178},
        {&Label181, "CFlash", &Label182},   {&Label179, "Arret activé", &Label180},
    };
    // Table order is top-to-bottom order, 240 apart, so the sixth pair, "Arret activé", lands at
    // 8040.
    int y = 6840;
    for (const Pair& p : readOut) {
        label(*p.title, p.caption, 7680, y, 975);
        label(*p.value, "", 8640, y, 735);
        y += 240;
    }

    Timer1.setInterval(50);
    Timer2.setInterval(100);
    // One tick a minute for a row's Sym cycle; startSym enables the row's timer and CancelRowClick
    // disables it.
    for (int i = 0; i < 8; ++i) symTimer(i).setInterval(60000);
    for (Timer* t : {&Timer10, &Timer11, &Timer12, &Timer13, &Timer14, &Timer15}) t->setInterval(10);
    Timer18.setInterval(300);
    Timer19.setInterval(500);
    // These timers wait for the code that needs them: the minute change enables Timer2, and a
    // press on Cancel enables Timer18. Timer25 is left out of the list because the scheduler tick
    // it drives must run even while this window is not shown.
    for (Timer* t : {&Timer1, &Timer2, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8, &Timer9, &Timer10, &Timer11,
                     &Timer12, &Timer13, &Timer14, &Timer15, &Timer16, &Timer17, &Timer18, &Timer19})
        t->setEnabled(false);
    Timer25.setInterval(1000);

    // The scheduler tick, the rows' buttons, the day bars' handlers, the
    // opening and the closing are attached with the start scheduler and the
    // day-bar editor.
}

}  // namespace le
