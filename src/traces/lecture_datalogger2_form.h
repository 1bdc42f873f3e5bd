#pragma once
// The datalogger viewer LectureDatalogger2: the choice of a day file by month
// and year, its table and text listing, the curve area with its tick boxes
// and colour legends, the pointer read-out, the background slider, the
// lighting presets and the energy sum. The window's own variables (the
// table, the zoom, the pointer) live as long as the window.
#include <array>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

// The table of the loaded day file: texts in rows 0..3000 and columns
// 0..30, all empty when the window is created. Read and written through
// traces/day_table.h, which never goes outside the rows.
struct DayTable {
    static constexpr long LastRow = 3000;
    static constexpr int Columns = 31;
    std::vector<std::array<std::string, Columns>> rows = std::vector<std::array<std::string, Columns>>(LastRow + 1);
};

// Channels drawn as curves (0..17); 18..26 are never drawn.
inline constexpr int CurveChannels = 18;

// The viewer's variables while its window is loaded (numbers and flags 0,
// texts empty when the window is created).
struct DayViewerState {
    DayTable table;

    // File choice and loading.
    std::string chosenMonthText;
    int chosenMonth = 0;      // 1..12, 0 before a month is chosen
    long chosenYear = 0;
    bool fileListReady = false;
    std::string dayFileName;
    long rowEnd = 0;          // first row after the last record read

    // Curves, and the geometry of the view drawn last: row rowOffset + i
    // lies at x = xScale i (0 before the first drawing: the full view's).
    std::array<double, CurveChannels> curveValue{};
    std::array<int, CurveChannels> curvePrevious{};  // 0..255
    long xScale = 0, yScale = 0, rowOffset = 0;
    bool zoomedView = false;  // the view drawn last is the zoomed one

    // Pointer, drag and zoom.
    long pointerRecord = 0;
    int pointerLevel = 0;
    long zoomPointerRecord = 0;
    bool dragging = false;
    long dragStartRecord = 0;
    int dragStartLevel = 0;
    long dragRecord = 0;
    int dragLevel = 0;
    long zoomStart = 0, zoomEnd = 0, zoomSpan = 0, zoomFactor = 0;
    bool zoomRequest = false;
    bool tempBandShown = false;
    int rampStep = 0;
};

class LectureDatalogger2Form : public StationForm {
public:
    explicit LectureDatalogger2Form(Station& st);

    static constexpr int ChannelCount = 27;

    MenuItem mnuFiles{this, "mnuFiles"};
    MenuItem mnuDownloadFiles{this, "mnuDownloadFiles", -1, &mnuFiles};
    MenuItem mnuQuit{this, "mnuQuit", -1, &mnuFiles};

    // Curve area (the open chooser lies in front of it).
    PictureBox Picture1{this, "Picture1"};

    // File choice and the loaded file's name and header.
    Label Label4{this, "Label4"};      // " Nom du fichier (du jour)"
    ComboBox Combo1{this, "Combo1"};   // month
    ComboBox Combo2{this, "Combo2"};   // year
    ListBox List1{this, "List1"};      // day files of the chosen month and year
    Label Label2{this, "Label2"};      // name of the loaded file
    Label Label1{this, "Label1"};      // header time
    Label Label3{this, "Label3"};      // header date

    // Channel ticks with their names.
    Label Label5{this, "Label5"};      // "Sélection (Active/Désactive)"
    ControlArray<CheckBox> Check1{this, "Check1"};
    Label Label10{this, "Label10"};
    Label Label11{this, "Label11"};
    Label Label12{this, "Label12"};
    Label Label18{this, "Label18"};
    Label Label19{this, "Label19"};
    Label Label20{this, "Label20"};
    Label Label21{this, "Label21"};
    Label Label22{this, "Label22"};
    Label Label23{this, "Label23"};
    Label Label25{this, "Label25"};
    Label Label26{this, "Label26"};
    Label Label27{this, "Label27"};
    Label Label28{this, "Label28"};
    Label Label29{this, "Label29"};
    Label Label30{this, "Label30"};
    Label Label31{this, "Label31"};
    Label Label32{this, "Label32"};
    Label Label33{this, "Label33"};

    // Guide lines and read-out.
    Label Label8{this, "Label8"};      // "Level :"
    Label Label7{this, "Label7"};      // "Position :"
    CheckBox Check2{this, "Check2"};   // "LPC" guide line
    CheckBox Check3{this, "Check3"};   // "LFC" guide line
    Label Label15{this, "Label15"};    // "X (normal) :"
    Label Label13{this, "Label13"};    // record under the pointer
    Label Label9{this, "Label9"};      // "X (Zoom) :"
    Label Label24{this, "Label24"};    // zoomed record under the pointer
    Label Label16{this, "Label16"};    // "Y (Amplitude)"
    Label Label14{this, "Label14"};    // level under the pointer

    // Background slider with its grey ramp.
    PictureBox Picture2{this, "Picture2"};
    HScrollBar HScroll1{this, "HScroll1"};
    Label Label17{this, "Label17"};    // "BackColor"
    Label Label6{this, "Label6"};      // slider value + 1 "/256"

    CommandButton Redessiner{this, "Redessiner"};
    CommandButton EffacerScreen{this, "EffacerScreen"};
    CommandButton EffTableau{this, "EffTableau"};
    CommandButton CalculConsommationWe{this, "CalculConsommationWe"};
    CommandButton EclairageSolaire{this, "EclairageSolaire"};
    CommandButton EclairageLEArtificiel{this, "EclairageLEArtificiel"};
    CommandButton EclairageSolairePlusLE{this, "EclairageSolairePlusLE"};
    CommandButton AffichageDuFichier{this, "AffichageDuFichier"};
    CommandButton CacherLaListe{this, "CacherLaListe"};
    CommandButton EffacerListe{this, "EffacerListe"};
    CommandButton EffacerCoches{this, "EffacerCoches"};
    CommandButton GroupeSelectionMorvaVisual{this, "GroupeSelectionMorvaVisual"};
    CommandButton TotalSelectionVisual{this, "TotalSelectionVisual"};

    ListBox List3{this, "List3"};      // energy-sum lines
    ListBox List2{this, "List2"};      // text listing of the table

    Timer Timer1{this, "Timer1"};      // guide lines, 333 ms
    Timer Timer2{this, "Timer2"};      // grey ramp, 1 ms
    Timer Timer3{this, "Timer3"};      // colour legends, once after 100 ms

    // The label naming channel k (0..17).
    Label& channelLabel(int k) { return *channelLabels_.at(k); }

    // The window's variables.
    DayViewerState view;

private:
    std::array<Label*, 18> channelLabels_{&Label10, &Label11, &Label12, &Label18, &Label19, &Label20,
                                          &Label21, &Label22, &Label23, &Label25, &Label26, &Label27,
                                          &Label28, &Label29, &Label30, &Label31, &Label32, &Label33};
};

}  // namespace le
