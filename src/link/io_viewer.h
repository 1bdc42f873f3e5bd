#pragma once
// The first job of the main window's monitor tick (Log.Timer12, 500 ms): the
// phase and step of the selected engine, the speeds of its motor and fans in
// the hardware-test window, and the I/O frame viewer Log.Picture22, which
// lists the 32 slots of the selected engine's last frame received ("Stamp to
// PC") or last frame sent ("PC to Stamp", IoViewDirection not 0).
#include <string>
#include <vector>

namespace le {

class Station;
struct SharedState;

inline constexpr int IoViewerFirstRowY = 150;  // twips
inline constexpr int IoViewerRowPitch = 200;
inline constexpr int IoViewerRowX = 5;

// Speed text of slot 27, 28 or 29 (motor M, fan V1, fan V2) of engine index
// e: "= " + rpm with a leading blank + " tr/min" when the speed the last
// status frame reported (TachoM, TachoV1, TachoV2) is 2 or more, else empty
// (also for any other slot). A bank reply, which fills the frame slots with
// registers, never shows as a speed.
std::string IoSpeedText(const SharedState& s, int e, int slot);

// The viewer's rows for engine index e, top to bottom: " " + slot as two
// digits + "   " + byte as three digits + "   " + slot title + " " + speed
// text. The SHT slot and the four AD1 slots are left out while they hold 255
// (no sensor, no reading).
std::vector<std::string> IoViewerRows(const SharedState& s, int e);

// Job 1 of the tick: Log.Label7, Log.Label5, the three speed labels of
// TestsMateriel and the viewer panel. A hidden panel is not drawn: the rows
// are kept (IoViewerKeptRows) and drawn when it is shown.
void ShowSelectedEngineIo(Station& st);

// Draws the kept rows on the panel once it is shown, so that it shows what
// the latest tick would have drawn on it.
void ShowKeptIoViewerRows(Station& st);

// Right button on the viewer panel opens its pop-up menu.
void IoViewerMouseDown(Station& st, int button);

}  // namespace le
