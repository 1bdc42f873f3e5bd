#pragma once
// Opening and closing of the engines' serial ports after the COM-port window's
// "OK": each engine whose ComPortEnabled is "1" gets its closed port
// configured and opened with the number in ComPortNumbers, each engine whose
// ComPortEnabled is "0" gets its open port closed; then the COM watchdog
// starts. Also the "Connect/Disconnect" button that leads to that window.
#include <optional>
#include <string>

namespace le {

class Station;

// Serial settings of every engine port.
inline constexpr const char* EnginePortSettings = "19200,n,8,1";
inline constexpr int HighestPortNumber = 14;  // COM1 to COM14
// What the device keeps for an engine port beyond its receive buffer (1,024
// characters: some 0.6 s of a board sending ten frames a second): some 17 s
// of the line at 19,200 baud, longer than the lost-link watchdog waits. A
// station held up meanwhile takes every frame that came whole, late, rather
// than lose the backlog and search for the step again.
inline constexpr int EnginePortHoldChars = 32 * 1024;

void ActivationCOM(Station& st);

// The port number of a ComPortNumbers text: a whole number 1 to 14, blanks
// around it allowed; nothing for any other text ("0", "", "15", "3.5", "x").
std::optional<int> enginePortNumber(const std::string& text);

// Closes engine i's open port: Ready cell "no" on the button face, PortActive
// 0. Nothing when the port is not open. `reopening`: the COM watchdog closes
// a silent port to open it again a moment later.
void CloseEnginePort(Station& st, int i, bool reopening = false);

// Log.Timer62, three seconds after start-up: the "Connect/Disconnect" button
// becomes usable, once.
void EnableConnectButton(Station& st);

// "Connect/Disconnect": every rest count back to 90 s, and the COM-port
// window shown modeless.
void ConnectDisconnect(Station& st);

}  // namespace le
