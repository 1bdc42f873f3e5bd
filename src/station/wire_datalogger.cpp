// The datalogger's windows: the recorder Datalog2 (its buttons, the period
// of the recording pass, the set-up step and the end of the record flash)
// and the viewer LectureDatalogger2 (file choice, listing, curves, read-out,
// presets and energy sum).
#include "station/wiring.h"

#include "station/station.h"
#include "traces/datalog2_form.h"
#include "traces/datalog_recorder.h"
#include "traces/day_curves.h"
#include "traces/day_file_choice.h"
#include "traces/day_listing.h"
#include "traces/day_presets.h"
#include "traces/day_readout.h"
#include "traces/energy_sum.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

// Most handlers take the station rather than the window, as the recording functions work from
// there and reach the window through its slot.
void wireDatalog2(Datalog2Form& w) {
    Station& st = w.station();
    w.Timer4.onTimer = [&st] { DatalogSetUp(st); };
    w.Timer1.onTimer = [&st] { DatalogPeriodTick(st); };
    w.Timer2.onTimer = [&st] { DatalogFlashEnd(st); };
    w.DatalogActivation.onClick = [&st] { DatalogActivate(st); };
    w.DatalogArret.onClick = [&st] { DatalogDeactivate(st); };
    w.TotalSelection.onClick = [&st] { DatalogTickAll(st); };
    w.EffacerLesCoches.onClick = [&st] { DatalogUntickAll(st); };
    w.GroupeSelectionMorva.onClick = [&st] { DatalogTickGroup(st); };
    // Hiding keeps the window loaded with its timers, so closing it from view does not by itself
    // end a recording; unloading would take the timers away.
    w.DatalogQuit.onClick = [&w] { w.hide(); };
}

void wireLectureDatalogger2(LectureDatalogger2Form& w) {
    // Each handler copies this plain pointer. It stays valid because the handlers belong to the
    // window it points to, and holding no shared ownership they don't keep the window alive.
    LectureDatalogger2Form* v = &w;
    w.mnuDownloadFiles.onClick = [v] { OpenChooser(*v); };
    w.mnuQuit.onClick = [v] { v->hide(); };
    w.Combo1.onClick = [v] { MonthChosen(*v); };
    w.Combo2.onClick = [v] { YearChosen(*v); };
    w.List1.onDblClick = [v] { LoadChosenFile(*v); };

    w.AffichageDuFichier.onClick = [v] { ShowListing(*v); };
    w.CacherLaListe.onClick = [v] { HideListing(*v); };
    w.EffacerListe.onClick = [v] { EmptyListing(*v); };
    w.EffTableau.onClick = [v] { ClearTable(*v); };

    for (int k = 0; k < LectureDatalogger2Form::ChannelCount; ++k)
        w.Check1[k].onMouseUp = [v](const MouseEvent&) { TickBoxReleased(*v); };
    // The value is read at the moment of the click: 1 passes true, anything else passes false. The
    // handler learns the new state but not which of the two boxes changed.
    w.Check2.onClick = [v] { GuideLineBoxClick(*v, v->Check2.value() == 1); };
    w.Check3.onClick = [v] { GuideLineBoxClick(*v, v->Check3.value() == 1); };
    w.Redessiner.onClick = [v] { Redraw(*v); };
    w.EffacerScreen.onClick = [v] { ClearCurveArea(*v); };
    w.EffacerCoches.onClick = [v] { UntickChannels(*v); };
    w.GroupeSelectionMorvaVisual.onClick = [v] { TickGroupChannels(*v); };
    w.TotalSelectionVisual.onClick = [v] { TickAllChannels(*v); };
    w.EclairageLEArtificiel.onClick = [v] { PresetArtificialLight(*v); };
    w.EclairageSolaire.onClick = [v] { PresetSolarLight(*v); };
    w.EclairageSolairePlusLE.onClick = [v] { PresetSolarPlusArtificial(*v); };
    // The button and the function share a name; inside the handler it means the free function, as
    // the button is reached through w.
    w.CalculConsommationWe.onClick = [v] { CalculConsommationWe(*v); };

    w.Picture1.onMouseMove = [v](const MouseEvent& e) { CurvePointerMove(*v, e); };
    w.Picture1.onMouseUp = [v](const MouseEvent&) { CurvePointerRelease(*v); };
    // Both scroll bar events lead to the same function, so the colour follows whichever one the
    // bar raises.
    w.HScroll1.onChange = [v] { BackgroundColor(*v); };
    w.HScroll1.onScroll = [v] { BackgroundColor(*v); };

    w.Timer1.onTimer = [v] { GuideLinesTick(*v); };
    w.Timer2.onTimer = [v] { GreyRampTick(*v); };
    w.Timer3.onTimer = [v] { LegendsTick(*v); };
    w.onLoad = [v] { ViewerCreated(*v); };
}

}  // namespace le
