#pragma once
// The behaviour of the hardware-test window's upper half: the engine choice,
// the test outputs of motor M and fans V1, V2, the QTH and alarm relay tests,
// start and stop of the engine, the link colours of the engine options, the
// captions of Start and Stop, and the close.
//
// Every action addresses the engine SelectedLE and reaches its board only
// through the command arrays sent with its next answer frame. The window
// always shows that engine ticked, and only that one: when it opens, when it
// is chosen here, and when another window selects another engine (a name
// tile, the row menu, the read-settings window), so what the window shows is
// what its actions reach. What the window switched on it also switches off:
// the test outputs of every engine it drove end when the engine shown
// changes or the window closes, and each relay box holds the relay of the
// engine it was ticked for until unticked.
//
// The test outputs share the engine's service slot with the service requests
// of the wear-counter window, "Freeze" and "Reset Stelvane"
// (common/service_slot.h): a test output chosen while a request waits there
// waits for the request to be answered, and "All Off" never clears a
// request.
#include <map>
#include <set>

namespace le {

class Station;
class TestsMaterielForm;

// What one loaded hardware-test window has switched on; a new one with each
// load.
struct HardwareTestSession {
    std::set<int> drivenEngines;  // engine indexes given a test output here
    // Test outputs chosen while a service request held the engine's slot,
    // by engine index: set once the request is answered.
    std::map<int, int> waitingOutputs;
    int qthRelayEngine = -1;      // engine index whose QTH relay the box holds on
    int alarmRelayEngine = -1;    // engine index whose alarm relay the box holds on
    bool resettingOutput = false; // "All Off" shown again by the window itself
    int shownEngine = 0;          // engine index ticked in the window (LE1 by design)
    bool showingEngine = false;   // the tick set by the window itself, not a choice
    int markedTile = -1;          // engine index whose name tile the choice marked
};

// Load of the window: the selected engine shown ticked, its tests usable
// when its port is active.
void HardwareTestsLoad(Station& st, TestsMaterielForm& w, HardwareTestSession& t);

// Another window selected another engine: the window shows it at once, as
// after a choice here (what it drove for the engine shown before ends), and
// the name tile its choice marked takes its own look again.
void FollowSelectedEngine(Station& st, TestsMaterielForm& w, HardwareTestSession& t);

// A click on Option2(index), index 0..7: engine LE(index + 1) is chosen.
void ChooseTestEngine(Station& st, TestsMaterielForm& w, HardwareTestSession& t, int index);

// A click on Option1(index): test output 0 (none) .. 3 of the selected
// engine; one chosen while a service request waits in the engine's slot
// waits for it.
void TestOutputClick(Station& st, HardwareTestSession& t, int index);

// Part of every Timer4 tick: each waiting test output whose engine's slot
// is free again takes it.
void WaitingTestOutputsTick(Station& st, HardwareTestSession& t);

// The QTH relay box (Check1) and the alarm relay box (Check2). While either
// is ticked the relay test is active, so the main window's relay reset
// leaves the relays alone.
void QthRelayBoxClick(Station& st, TestsMaterielForm& w, HardwareTestSession& t);
void AlarmRelayBoxClick(Station& st, TestsMaterielForm& w, HardwareTestSession& t);

// "Start LE<n>": refused, with the reason, unless the engine's port is open,
// its frames are in step, it is in phase 0 and no start of it is waiting;
// otherwise the engine is started after its parameter read. The plot tick is
// switched on in every case.
void StartTestClick(Station& st, TestsMaterielForm& w);

// "Stop LE<n>": the stop of the selected engine, in any phase, as every
// stop: it ends the engine's start under way and its automatic restarts.
void StopTestClick(Station& st);

// Timer1, every 300 ms: each engine option green while its port is active,
// else red; the relay boxes and test options usable while the port of the
// engine shown is active.
void TestLinkColoursTick(Station& st, TestsMaterielForm& w, const HardwareTestSession& t);

// First step of every Timer4 tick: Start and Stop name the engine SelectedLE.
void TestButtonCaptions(Station& st, TestsMaterielForm& w);

// The window closes: speed labels emptied, both relay tests and every test
// output it started ended, the I/O panel's menu item set to show the panel.
void CloseHardwareTests(Station& st, TestsMaterielForm& w, HardwareTestSession& t);

}  // namespace le
