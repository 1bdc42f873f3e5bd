/*
 * Builds the activity list window and its File menu, whose entries act on the list, on Timer1 or
 * on the window itself.
 */
#include "shell/histo_form.h"

#include "state/colors.h"

namespace le {

HistoForm::HistoForm(Station& st) : StationForm(st, "Histo") {
    setCaption("  Activity Logging          [File:  Histo.txt]");
    setBackColor(ColorPanel);
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 13470, 9675);
    setStartUpPosition(StartUpCenterScreen);
    List1.move(0, 0, 13215, 9420);
    // A fixed-pitch font keeps text padded with spaces in columns.
    List1.setFont(Font{"Courier New", 9.75});
    Timer1.setInterval(100);

    mnuFileHisto.setCaption("File");
    mnuChargeFichier.setCaption("Upload File");
    mnuLigneHisto1.setCaption("-");
    mnuEffListe.setCaption("Delete List View");
    mnuEffLeFichier.setCaption("Delete File Hdd");
    mnuLigneHisto2.setCaption("-");
    mnuPrinter.setCaption("Print List");
    mnuLigneHisto3.setCaption("-");
    mnuQuitterHisto.setCaption("Quit");

    // The click only enables the timer, so it returns before any work done on the tick, 100 ms
    // later.
    mnuChargeFichier.onClick = [this] { Timer1.setEnabled(true); };
    // Empties the view only; the file on disk is not touched.
    mnuEffListe.onClick = [this] { List1.clear(); };
    mnuQuitterHisto.onClick = [this] { unloadMe(); };
}

void HistoForm::load() { prefix_ = "  "; }

}  // namespace le
