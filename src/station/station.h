#pragma once
// The station: the one shared state and every window, each reached through
// its lazy accessor (touching a window that is not loaded loads it hidden).
// One Station object is the whole program; tests build as many as they like,
// one at a time.
#include <functional>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "state/shared_state.h"

namespace le {

class LogForm;
class SoftwareSettingsForm;
class ConfigurationRS232Form;
class SaisieForm;
class FenQuestionForm;
class BoiteDialogueForm;
class HistoForm;
class MessagesErrorForm;
class HalogenForm;
class ControlLfcAlarmForm;
class SHTPCForm;
class Datalog2Form;
class LectureDatalogger2Form;
class SelectionStartForm;
class OperationDurationForm;
class RefLevelTrigLFC3Form;
class RefCapteurLFC2Form;
class VisualiserImagesHMSForm;
class DravoParametersForm;
class ValeurDesParamForm;
class OKTransfertForm;
class CoefficientsForm;
class UsuresForm;
class TestsMaterielForm;
class EspionStartForm;

class Station {
public:
    Station();
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // The single copy of the program-wide state.
    SharedState s;

    // Windows.
    FormSlot<LogForm> Log;
    FormSlot<SoftwareSettingsForm> SoftwareSettings;
    FormSlot<ConfigurationRS232Form> ConfigurationRS232;
    FormSlot<SaisieForm> Saisie;
    FormSlot<FenQuestionForm> FenQuestion;
    FormSlot<BoiteDialogueForm> BoiteDialogue;
    FormSlot<HistoForm> Histo;
    FormSlot<MessagesErrorForm> MessagesError;
    FormSlot<HalogenForm> Halogen;
    FormSlot<ControlLfcAlarmForm> ControlLfcAlarm;
    FormSlot<SHTPCForm> SHTPC;
    FormSlot<Datalog2Form> Datalog2;
    FormSlot<LectureDatalogger2Form> LectureDatalogger2;
    FormSlot<SelectionStartForm> SelectionStart;
    FormSlot<OperationDurationForm> OperationDuration;
    FormSlot<RefLevelTrigLFC3Form> RefLevelTrigLFC3;
    FormSlot<RefCapteurLFC2Form> RefCapteurLFC2;
    FormSlot<VisualiserImagesHMSForm> VisualiserImagesHMS;
    FormSlot<DravoParametersForm> DravoParameters;
    FormSlot<ValeurDesParamForm> ValeurDesParam;
    FormSlot<OKTransfertForm> OKTransfert;
    FormSlot<CoefficientsForm> Coefficients;
    FormSlot<UsuresForm> Usures;
    FormSlot<TestsMaterielForm> TestsMateriel;
    FormSlot<EspionStartForm> EspionStart;

    // Every window's slot, in the order of the list above.
    std::vector<FormSlotBase*> windowSlots();

    // Drops every window without unload events: what is left when the
    // program has ended (the exit routine has already saved what it saves).
    void discardAll();
    // Set by the exit routine; the application quits when it becomes true.
    bool ended = false;

    // Whether a schedule will start engine index i again by itself, with
    // its own start and parameter read: a supervision that saw it stop on
    // its own, or a gate or plan window the operator armed that is open now
    // and has restarts left. The scheduler's wiring sets it; the link reads
    // it before saying that a board back in phase 0 is not restarted.
    std::function<bool(int)> scheduleRestarts = [](int) { return false; };

    // Engine index i's frames agree on its phase while a start waits for
    // them: the start road carries it out from the event loop (the engine
    // operation's wiring sets it), never inside the frame's handler.
    std::function<void(int)> waitingStartReady = [](int) {};

    // Engine index i's start ended during its parameter read: the transfer
    // notice its read raised goes with it (the engine operation's wiring
    // sets it).
    std::function<void(int)> startEndedInRead = [](int) {};

    // Engine index i's start ended unmade, or the watch of one said not
    // confirmed ended without taking it back: a timed run of that engine,
    // whose run never came, leaves no end armed (the scheduler's wiring
    // sets it).
    std::function<void(int)> startNotMade = [](int) {};

private:
    // While the station lives, errors that escape a handler go to its error
    // log (common/error_log.h), then on to the hook that was there before
    // (a test's), or else to standard error.
    EventLoop* errorLoop_ = nullptr;
    std::function<void(const HandlerError&)> outerErrorHook_;
};

}  // namespace le
