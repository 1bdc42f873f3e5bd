#pragma once
// What differs between the eight engines' receive handlers and answer timers,
// as data. Everything else the link does is the same for every engine.
#include <string>

namespace le {

struct EngineLinkData {
    int number;                    // LE number 1..8 (texts, history lines)
    int readyResetMs;              // how long "yes" stays in the Ready cell
    // The wear-counter window has columns for LE1..LE6 only: which column
    // (0..5) shows this engine's counters, -1 for none.
    int wearColumn;
    // LE1 marks every phase-0 frame on the trace area with a black box at
    // the head of its strip.
    bool marksPhase0OnTraces;
    // LE1 writes its SHT cell only while its frames are in step (slot 30 =
    // 123); "---" for no sensor is written in any case.
    bool shtCellNeedsSync;
    // LE6 shows an RH of 255 (no reading) as 255 in the normal view, as its
    // board reports it; the others show "0" there. With coefficients every
    // engine shows "0".
    bool rhNoReadingShownInNormalView;
};

// Data of engine index i (0..7).
const EngineLinkData& engineLinkData(int i);

// "Reading the settings on LE<n> went well ! "
std::string readNoticeText(int engineNumber);

}  // namespace le
