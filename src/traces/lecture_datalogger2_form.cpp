/*
 * Builds the viewer window once, in its constructor: it captions, colours and places the controls
 * that the class declares, and reads or draws no day file. Small helpers set caption, position and
 * colour together, and later calls override what they set, so the order of calls on one control
 * matters. Controls of the file choice that share a spot start hidden, the curve channels get tick
 * boxes with names beside them, and the timers receive their intervals last.
 */
#include "traces/lecture_datalogger2_form.h"

#include <string>

#include "common/screen.h"
#include "traces/datalog2_form.h"

namespace le {

namespace {

// A colour packs red in the low byte, green next and blue on top: 16761024 is 192 + 256 * 192 +
// 65536 * 255.
constexpr Color WindowColor = 16761024;   // RGB 192, 192, 255
constexpr Color LightGreen = 12648384;    // RGB 192, 255, 192
constexpr Color LightRed = 12632319;      // RGB 255, 192, 192
constexpr Color LightOrange = 8438015;    // RGB 255, 192, 128
constexpr Color TitleText = rgb(128, 255, 128);

void place(Control& c, int left, int top, int width, int height) { c.move(left, top, width, height); }

void label(Label& l, const char* caption, int left, int top, int width, int height = 255) {
    l.setCaption(caption);
    place(l, left, top, width, height);
    l.setBackColor(WindowColor);
}

// A black title label with light text.
void title(Label& l, const char* caption, int left, int top, int width, Color text) {
    // label() paints the window colour, so black must be set after it or the light text would
    // stand on a pale background.
    label(l, caption, left, top, width);
    l.setBackColor(ColorBlack);
    l.setForeColor(text);
    l.setAlignment(2);
}

void button(CommandButton& b, const char* caption, int left, int top, int width, int height, Color back = ColorIdle) {
    b.setCaption(caption);
    place(b, left, top, width, height);
    b.setBackColor(back);
}

const char* const Months[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Décembre"};

}  // namespace

LectureDatalogger2Form::LectureDatalogger2Form(Station& st) : StationForm(st, "LectureDatalogger2") {
    setCaption("  Lecture du Datalogger2");
    setBackColor(WindowColor);
    setBorderStyle(3);
    // The height holds the menu bar above the controls and the collapsed
    // listing row at the bottom with a margin under it.
    move(0, 0, 13335, 10395);
    // Centring comes after move(), which puts the window at 0, 0 and would undo it.
    centreOnScreen(*this);

    mnuFiles.setCaption("Files");
    mnuDownloadFiles.setCaption("Download file");
    mnuQuit.setCaption("Quit");

    title(Label4, " Nom du fichier (du jour)", 480, 120, 3375, rgb(192, 255, 192));
    // Replaces the alignment 2 that title() has just set, so it must follow that call.
    Label4.setAlignment(0);
    Label4.setVisible(false);
    // The two boxes fill the strip of Label4, 480 to 3855, and overlap each other by 15 (480 +
    // 2415 = 2895 against 2880); all three start hidden.
    place(Combo1, 480, 120, 2415, 315);
    Combo1.setText("Mois");
    for (const char* m : Months) Combo1.addItem(m);
    Combo1.setVisible(false);
    place(Combo2, 2880, 120, 975, 315);
    Combo2.setText("Année");
    for (int y = 2015; y <= 2025; ++y) Combo2.addItem(std::to_string(y));
    Combo2.setVisible(false);
    place(List1, 480, 480, 3375, 255);
    List1.setSorted(true);
    List1.setVisible(false);
    // Label2 starts at the same corner as List1 with the same size, so showing both would put one
    // over the other.
    label(Label2, "", 480, 480, 3375);
    Label2.setVisible(false);
    label(Label1, " ", 480, 840, 630, 195);
    Label1.setVisible(false);
    label(Label3, " ", 1320, 840, 810, 195);
    Label3.setVisible(false);

    place(Picture1, 240, 1320, 10185, 3650);
    Picture1.setBackColor(ColorBlack);

    title(Label5, "Sélection (Active/Désactive)", 10800, 240, 2295, rgb(192, 255, 192));
    for (int k = 0; k < ChannelCount; ++k) {
        CheckBox& c = Check1.add(k);
        c.setBackColor(WindowColor);
        // Boxes 0 to 17 stand in a column of step 240, the last at 600 + 240 * 17 = 4680. Boxes 18
        // to 26 keep all 27 indexes valid, but stay disabled and hidden since no curve belongs to
        // them.
        if (k < 18) {
            place(c, 10800, 600 + 240 * k, 495, 255);
        } else {
            place(c, 11640, 7560 + 240 * (k - 18), 1575, 255);
            c.setCaption(" ------------------------");
            c.setEnabled(false);
            c.setVisible(false);
        }
    }
    // Uses the same top as tick box k, so the name stays beside its box; a change to one formula
    // needs the same change in the other.
    for (int k = 0; k < 18; ++k) label(channelLabel(k), DataloggerChannelNames[k], 11400, 600 + 240 * k, 1815);

    title(Label8, "Level :", 480, 5040, 1335, TitleText);
    title(Label7, "Position :", 3840, 5040, 1815, TitleText);
    Check2.setCaption("LPC");
    place(Check2, 480, 5400, 615, 255);
    Check2.setBackColor(WindowColor);
    Check3.setCaption("LFC");
    place(Check3, 1200, 5400, 615, 255);
    Check3.setBackColor(WindowColor);
    label(Label15, "X (normal) :", 3840, 5400, 1035, 240);
    label(Label13, "", 4920, 5400, 735, 240);
    label(Label9, "X (Zoom) :", 3840, 5640, 1035, 240);
    label(Label24, "", 4920, 5640, 735, 240);
    label(Label16, "Y (Amplitude)", 3840, 5880, 1035, 240);
    label(Label14, "", 4920, 5880, 735, 240);

    place(Picture2, 720, 5880, 2655, 255);
    Picture2.setBorderStyle(0);
    Picture2.setBackColor(WindowColor);
    place(HScroll1, 480, 6120, 3135, 375);
    HScroll1.setRange(0, 255);
    HScroll1.setLargeChange(10);
    label(Label17, "BackColor", 840, 6480, 1095);
    label(Label6, "", 2160, 6480, 735);
    Label6.setAlignment(2);

    button(Redessiner, "Redraw", 5760, 5280, 1575, 375, LightGreen);
    button(EffacerScreen, "Effacer Screen", 5760, 5760, 1575, 375, LightRed);
    button(EffTableau, "Effacer le tableau", 5760, 6240, 1575, 375, LightRed);
    button(CalculConsommationWe, "Consommation We sur 24 heures", 5760, 6960, 1575, 495);
    button(EclairageSolaire, "Eclairage solaire", 5760, 7560, 1575, 495);
    button(EclairageLEArtificiel, "Eclairage LE (artificiel)", 5760, 8160, 1575, 495);
    button(EclairageSolairePlusLE, "Eclairage solaire + LE", 5760, 8760, 1575, 495);
    button(AffichageDuFichier, "Affichage du fichier", 8520, 5280, 1575, 375, LightGreen);
    button(CacherLaListe, "Cacher la Liste", 8520, 5760, 1575, 375, LightGreen);
    button(EffacerListe, "Effacer Liste", 8520, 6240, 1575, 375, LightOrange);
    button(EffacerCoches, "Effacer 'Coches'", 10800, 5280, 1695, 375);
    button(GroupeSelectionMorvaVisual, "Sélection 'Agro'", 10800, 5760, 1695, 375);
    button(TotalSelectionVisual, "Sélection complète", 10800, 6240, 1695, 375);

    place(List3, 240, 6840, 2175, 2400);
    place(List2, 240, 9540, 12255, 255);

    Timer1.setInterval(333);
    Timer2.setInterval(1);
    // Only this timer is switched off here, so its 1 ms ticks wait until other code enables it.
    Timer2.setEnabled(false);
    Timer3.setInterval(100);
}

}  // namespace le
