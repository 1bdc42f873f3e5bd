#pragma once
// The mode of an engine's row in the start-selection window: the column of
// StartModeTable that holds 1, and the caption of the row's mode label that
// names it. The scheduler's every decision for a row reads that caption, so
// where a stop or a collective start changes a row's mode the caption
// follows at once, not only at the window's next opening: a row stopped
// (the row menu's "Stop", the trace strip's "Stop LE") or left out of a
// collective start reads "Stop" from that moment on, never the mode it no
// longer has. (A Cancel leaves the caption to the next opening: its engine
// may run on.)
namespace le {

class Station;

// Mode caption of a StartModeTable column: 0 "", 1 "Normal", 2 "Sym",
// 3 "Asym", 4 "Plan", 5 "Stop", 6 "Normal", 7 "".
const char* ModeCaption(int column);

// Row i's mode caption written from StartModeTable: the last of columns 0
// to 7 that holds 1 gives it; a row with none keeps its caption.
void ShowRowMode(Station& st, int engineIndex);

// Row i's mode set: 1 in `column`, 0 in the seven other columns 0 to 7
// (column 8 is left alone), and its caption written.
void SetRowMode(Station& st, int engineIndex, int column);

// Engine i is left out of a collective start ("Start All LE") without a
// start made and with no order standing for it: its port closed, or its
// start refused or ended unmade. Its row leaves the walk's mode: it reads
// "Stop" (column 5), as a row stopped during the walk does, so that its row
// menu offers every mode again and no caption promises a start its row's
// Start would not make; no supervision watches it.
void LeaveCollectiveStart(Station& st, int engineIndex);

}  // namespace le
