#pragma once
// The start-selection window SelectionStart: one row per engine (name, mode,
// 24-hour day bar, Start and Cancel), the symmetric-cycle panel and the
// scheduler's read-outs. Loaded hidden at start-up and never unloaded, so its
// one-second scheduler tick Timer25 runs for the whole run.
#include <array>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class SelectionStartForm : public StationForm {
public:
    explicit SelectionStartForm(Station& st);

    static constexpr int RowsTop = 720;   // y of row 1 within Picture1
    static constexpr int RowPitch = 720;  // twips from one row to the next
    static constexpr int DayBarWidth = 11535;  // 24 h at 480 twips an hour (plus the frame)

    MenuItem mnu2File{this, "mnu2File"};
    MenuItem mnu2Visualiser{this, "mnu2Visualiser", -1, &mnu2File};
    MenuItem mnu2SauverLesTraces{this, "mnu2SauverLesTraces", -1, &mnu2File};
    // The day bars' pop-up menu "MListe3", never shown in the menu bar.
    MenuItem mnu3Liste{this, "mnu3Liste"};
    MenuItem mnuCopy{this, "mnuCopy", -1, &mnu3Liste};  // its submenu: paste targets LE1..LE8
    MenuItem mnuLE1{this, "mnuLE1", -1, &mnuCopy};
    MenuItem mnuLE2{this, "mnuLE2", -1, &mnuCopy};
    MenuItem mnuLE3{this, "mnuLE3", -1, &mnuCopy};
    MenuItem mnuLE4{this, "mnuLE4", -1, &mnuCopy};
    MenuItem mnuLE5{this, "mnuLE5", -1, &mnuCopy};
    MenuItem mnuLE6{this, "mnuLE6", -1, &mnuCopy};
    MenuItem MnuLE7{this, "MnuLE7", -1, &mnuCopy};
    MenuItem MnuLE8{this, "MnuLE8", -1, &mnuCopy};
    MenuItem mnuEffacer{this, "mnuEffacer", -1, &mnu3Liste};
    MenuItem mnuMove{this, "mnuMove", -1, &mnu3Liste};
    MenuItem mnuRedraw{this, "mnuRedraw", -1, &mnu3Liste};
    MenuItem mnuOperationDuration{this, "mnuOperationDuration", -1, &mnu3Liste};

    Line Line1{this, "Line1"};
    PictureBox Picture1{this, "Picture1"};  // holds the rows, the scale and the time cursor

    // Rows LE1..LE8: name label, mode label, day bar, Start, Cancel.
    Label Label3{this, "Label3"};
    Label Label4{this, "Label4"};
    Label Label5{this, "Label5"};
    Label Label6{this, "Label6"};
    Label Label7{this, "Label7"};
    Label Label8{this, "Label8"};
    Label Label89{this, "Label89"};
    Label Label90{this, "Label90"};
    Label Label1{this, "Label1"};
    Label Label2{this, "Label2"};
    Label Label11{this, "Label11"};
    Label Label17{this, "Label17"};
    Label Label18{this, "Label18"};
    Label Label19{this, "Label19"};
    Label Label120{this, "Label120"};
    Label Label121{this, "Label121"};
    PictureBox Picture2{this, "Picture2"};
    PictureBox Picture3{this, "Picture3"};
    PictureBox Picture4{this, "Picture4"};
    PictureBox Picture5{this, "Picture5"};
    PictureBox Picture6{this, "Picture6"};
    PictureBox Picture7{this, "Picture7"};
    PictureBox Picture8{this, "Picture8"};
    PictureBox Picture9{this, "Picture9"};
    CommandButton StartLE1{this, "StartLE1"};
    CommandButton StartLE2{this, "StartLE2"};
    CommandButton StartLE3{this, "StartLE3"};
    CommandButton StartLE4{this, "StartLE4"};
    CommandButton StartLE5{this, "StartLE5"};
    CommandButton StartLE6{this, "StartLE6"};
    CommandButton StartLE7{this, "StartLE7"};
    CommandButton StartLE8{this, "StartLE8"};
    CommandButton Cancel1{this, "Cancel1"};
    CommandButton Cancel2{this, "Cancel2"};
    CommandButton Cancel3{this, "Cancel3"};
    CommandButton Cancel4{this, "Cancel4"};
    CommandButton Cancel5{this, "Cancel5"};
    CommandButton Cancel6{this, "Cancel6"};
    CommandButton Cancel7{this, "Cancel7"};
    CommandButton Cancel8{this, "Cancel8"};

    // Symmetric-cycle panel (hidden at design).
    Label Label31{this, "Label31"};
    Label Label32{this, "Label32"};
    Label Label24{this, "Label24"};
    Label Label25{this, "Label25"};
    Label Label26{this, "Label26"};
    Label Label20{this, "Label20"};
    Label Label34{this, "Label34"};
    Label Label27{this, "Label27"};
    Label Label21{this, "Label21"};
    Label Label33{this, "Label33"};
    Label Label29{this, "Label29"};
    Label Label30{this, "Label30"};
    Label Label28{this, "Label28"};
    Label Label22{this, "Label22"};
    Label Label35{this, "Label35"};
    TextBox Text1{this, "Text1"};
    Label Label106{this, "Label106"};

    // Scheduler read-outs.
    PictureBox Picture10{this, "Picture10"};  // heartbeat
    Label Label41{this, "Label41"};
    Label Label9{this, "Label9"};
    Label Label10{this, "Label10"};
    Label Label42{this, "Label42"};
    Label Label171{this, "Label171"};
    Label Label175{this, "Label175"};
    Label Label172{this, "Label172"};
    Label Label176{this, "Label176"};
    Label Label173{this, "Label173"};
    Label Label177{this, "Label177"};
    Label Label174{this, "Label174"};
    Label Label178{this, "Label178"};
    Label Label181{this, "Label181"};
    Label Label182{this, "Label182"};
    Label Label179{this, "Label179"};
    Label Label180{this, "Label180"};

    // Diagnostic panel, shown and hidden by a click on the empty area
    // Picture11: a note per row, Label13 (entry of the last timed START),
    // Label12 and seven caption/value pairs of LE1's light regulation.
    PictureBox Picture11{this, "Picture11"};
    Label Label101{this, "Label101"};
    Label Label102{this, "Label102"};
    Label Label103{this, "Label103"};
    Label Label100{this, "Label100"};
    Label Label104{this, "Label104"};
    Label Label105{this, "Label105"};
    Label Label87{this, "Label87"};
    Label Label88{this, "Label88"};
    Label Label13{this, "Label13"};
    Label Label12{this, "Label12"};
    Label Label122{this, "Label122"};
    Label Label123{this, "Label123"};
    Label Label124{this, "Label124"};
    Label Label125{this, "Label125"};
    Label Label126{this, "Label126"};
    Label Label127{this, "Label127"};
    Label Label128{this, "Label128"};
    Label Label129{this, "Label129"};
    Label Label130{this, "Label130"};
    Label Label131{this, "Label131"};
    Label Label132{this, "Label132"};
    Label Label133{this, "Label133"};
    Label Label134{this, "Label134"};
    Label Label135{this, "Label135"};

    Timer Timer1{this, "Timer1"};    // opening, one-shot, 50 ms
    Timer Timer2{this, "Timer2"};    // scale and time cursor, one-shot, 100 ms
    Timer Timer4{this, "Timer4"};    // symmetric cycles of LE1..LE6 (60 s)
    Timer Timer5{this, "Timer5"};
    Timer Timer6{this, "Timer6"};
    Timer Timer7{this, "Timer7"};
    Timer Timer8{this, "Timer8"};
    Timer Timer9{this, "Timer9"};
    Timer Timer10{this, "Timer10"};  // bar frame one-shots (10 ms)
    Timer Timer11{this, "Timer11"};
    Timer Timer12{this, "Timer12"};
    Timer Timer13{this, "Timer13"};
    Timer Timer14{this, "Timer14"};
    Timer Timer15{this, "Timer15"};
    Timer Timer16{this, "Timer16"};  // symmetric cycles of LE7 and LE8 (60 s)
    Timer Timer17{this, "Timer17"};
    Timer Timer18{this, "Timer18"};  // Cancel button restore, one-shot, 300 ms
    Timer Timer19{this, "Timer19"};  // heartbeat reset, 500 ms
    Timer Timer25{this, "Timer25"};  // the scheduler tick, 1 s, never stopped

    // Per engine index 0..7: the row's controls.
    Label& nameLabel(int i) { return *nameLabels_.at(i); }
    Label& modeLabel(int i) { return *modeLabels_.at(i); }
    PictureBox& dayBar(int i) { return *dayBars_.at(i); }
    CommandButton& startButton(int i) { return *startButtons_.at(i); }
    CommandButton& cancelButton(int i) { return *cancelButtons_.at(i); }
    Timer& symTimer(int i) { return *symTimers_.at(i); }
    MenuItem& pasteEntry(int i) { return *pasteEntries_.at(i); }  // "LE1".."LE8" under "Copy"

    // The seventeen controls of the symmetric-cycle panel.
    std::array<Control*, 17> symPanel() {
        return {&Label20, &Label21, &Label22, &Label24, &Label25, &Label26, &Label27, &Label28, &Label29,
                &Label30, &Label31, &Label32, &Label33, &Label34, &Label35, &Text1, &Label106};
    }

    // The twenty-four labels of the diagnostic panel (hidden at design).
    std::array<Label*, 24> debugPanel() {
        return {&Label101, &Label102, &Label103, &Label100, &Label104, &Label105, &Label87, &Label88,
                &Label13,  &Label12,  &Label122, &Label123, &Label124, &Label125, &Label126, &Label127,
                &Label128, &Label129, &Label130, &Label131, &Label132, &Label133, &Label134, &Label135};
    }

private:
    std::array<Label*, 8> nameLabels_{&Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label89, &Label90};
    std::array<Label*, 8> modeLabels_{&Label1, &Label2, &Label11, &Label17, &Label18, &Label19, &Label120, &Label121};
    std::array<PictureBox*, 8> dayBars_{&Picture2, &Picture3, &Picture4, &Picture5,
                                        &Picture6, &Picture7, &Picture8, &Picture9};
    std::array<CommandButton*, 8> startButtons_{&StartLE1, &StartLE2, &StartLE3, &StartLE4,
                                                &StartLE5, &StartLE6, &StartLE7, &StartLE8};
    std::array<CommandButton*, 8> cancelButtons_{&Cancel1, &Cancel2, &Cancel3, &Cancel4,
                                                 &Cancel5, &Cancel6, &Cancel7, &Cancel8};
    std::array<MenuItem*, 8> pasteEntries_{&mnuLE1, &mnuLE2, &mnuLE3, &mnuLE4, &mnuLE5, &mnuLE6, &MnuLE7, &MnuLE8};
    std::array<Timer*, 8> symTimers_{&Timer4, &Timer5, &Timer6, &Timer7, &Timer8, &Timer9, &Timer16, &Timer17};
};

}  // namespace le
