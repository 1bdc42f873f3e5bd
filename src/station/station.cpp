/*
 * Builds the program's single station object: its constructor gives every window slot a name and a
 * factory, and no window is made until its slot is first used. A factory creates the window and
 * attaches its handlers, which then reach the shared state and the other windows through the same
 * station. The constructor also puts the station's error log in front of the event loop's error
 * hook. Teardown runs the other way: windows are dropped first, then the earlier hook is put back.
 */
#include "station/station.h"

#include "common/error_log.h"

#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/saisie_form.h"
#include "shell/fen_question_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/histo_form.h"
#include "shell/messages_error_form.h"
#include "operation/halogen_form.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/shtpc_form.h"
#include "traces/datalog2_form.h"
#include "traces/lecture_datalogger2_form.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "service/dravo_parameters_form.h"
#include "service/valeur_des_param_form.h"
#include "service/ok_transfert_form.h"
#include "service/coefficients_form.h"
#include "service/usures_form.h"
#include "service/tests_materiel_form.h"
#include "service/espion_start_form.h"
#include "station/wiring.h"
#include "platform/printer.h"

namespace le {

namespace {

// The factory of a window with behaviour: the window in its design state,
// then the handlers of the families that give it behaviour.
template <class T>
typename FormSlot<T>::Factory wired(Station& st, void (*wire)(T&)) {
    // The window pointer is handed out after wire has run, so a load handler set there is in place
    // before the slot can load the window. Each call builds a fresh window, so one loaded again
    // starts from its design state with new handlers.
    return [&st, wire] {
        auto w = std::make_shared<T>(st);
        wire(*w);
        return w;
    };
}

}  // namespace

// The factories capture the station while it is still being built, which works because they are
// stored here and run later. Two windows get a plain factory because they have no wire function.
Station::Station()
    : Log("Log", wired<LogForm>(*this, wireLog)),
      SoftwareSettings("SoftwareSettings", wired<SoftwareSettingsForm>(*this, wireSoftwareSettings)),
      ConfigurationRS232("ConfigurationRS232", wired<ConfigurationRS232Form>(*this, wireConfigurationRS232)),
      Saisie("Saisie", wired<SaisieForm>(*this, wireSaisie)),
      FenQuestion("FenQuestion", wired<FenQuestionForm>(*this, wireFenQuestion)),
      BoiteDialogue("BoiteDialogue", wired<BoiteDialogueForm>(*this, wireBoiteDialogue)),
      Histo("Histo", wired<HistoForm>(*this, wireHisto)),
      MessagesError("MessagesError", [this] { return std::make_shared<MessagesErrorForm>(*this); }),
      Halogen("Halogen", wired<HalogenForm>(*this, wireHalogen)),
      ControlLfcAlarm("ControlLfcAlarm", wired<ControlLfcAlarmForm>(*this, wireControlLfcAlarm)),
      SHTPC("SHTPC", wired<SHTPCForm>(*this, wireSHTPC)),
      Datalog2("Datalog2", wired<Datalog2Form>(*this, wireDatalog2)),
      LectureDatalogger2("LectureDatalogger2", wired<LectureDatalogger2Form>(*this, wireLectureDatalogger2)),
      SelectionStart("SelectionStart", wired<SelectionStartForm>(*this, wireSelectionStart)),
      OperationDuration("OperationDuration", wired<OperationDurationForm>(*this, wireOperationDuration)),
      RefLevelTrigLFC3("RefLevelTrigLFC3", wired<RefLevelTrigLFC3Form>(*this, wireRefLevelTrigLFC3)),
      RefCapteurLFC2("RefCapteurLFC2", wired<RefCapteurLFC2Form>(*this, wireRefCapteurLFC2)),
      VisualiserImagesHMS("VisualiserImagesHMS", wired<VisualiserImagesHMSForm>(*this, wireVisualiserImagesHMS)),
      DravoParameters("DravoParameters", wired<DravoParametersForm>(*this, wireDravoParameters)),
      ValeurDesParam("ValeurDesParam", wired<ValeurDesParamForm>(*this, wireValeurDesParam)),
      OKTransfert("OKTransfert", [this] { return std::make_shared<OKTransfertForm>(*this); }),
      Coefficients("Coefficients", wired<CoefficientsForm>(*this, wireCoefficients)),
      Usures("Usures", wired<UsuresForm>(*this, wireUsures)),
      TestsMateriel("TestsMateriel", wired<TestsMaterielForm>(*this, wireTestsMateriel)),
      EspionStart("EspionStart", wired<EspionStartForm>(*this, wireEspionStart)) {
    // The loop is remembered so that the destructor restores the hook on this same loop.
    errorLoop_ = &EventLoop::current();
    outerErrorHook_ = errorLoop_->onHandlerError;
    errorLoop_->onHandlerError = [this](const HandlerError& e) {
        // Logging comes first, so the error is recorded before an outer hook, which may do
        // anything, gets it.
        LogError(*this, e);
        if (outerErrorHook_) outerErrorHook_(e);
        else EventLoop::printHandlerError(e);
    };
}

Station::~Station() {
    printer().setFiledReport(nullptr);
    // Windows go while the shared state and all slots still exist, since their handlers refer to
    // them. The error hook is restored after this, so an error raised during the discard still
    // reaches the log; it must not stay installed, as it captures this station.
    discardAll();
    errorLoop_->onHandlerError = outerErrorHook_;
}

// Handlers are assigned, not added: if two families set the same event of the same control, the
// later call here wins.
void wireLog(LogForm& log) {
    wireStartup(log);
    wireStatusRefresh(log);
    wireMenus(log);
    wireButtons(log);
    wireLogin(log);
    wireHistoryAndExit(log);
    wireLink(log);
    wirePorts(log);
    wireOperation(log);
    wireTraces(log);
}

std::vector<FormSlotBase*> Station::windowSlots() {
    // A new window must be added here as well as in the class, or discardAll passes it over. The
    // pointers are to members and last as long as the station.
    return {&Log, &SoftwareSettings, &ConfigurationRS232, &Saisie, &FenQuestion, &BoiteDialogue, &Histo,
            &MessagesError, &Halogen, &ControlLfcAlarm, &SHTPC, &Datalog2, &LectureDatalogger2, &SelectionStart,
            &OperationDuration, &RefLevelTrigLFC3, &RefCapteurLFC2, &VisualiserImagesHMS, &DravoParameters,
            &ValeurDesParam, &OKTransfert, &Coefficients, &Usures, &TestsMateriel, &EspionStart};
}

void Station::discardAll() {
    const std::vector<FormSlotBase*> all = windowSlots();
    // Walks backwards, so the main window Log, first in the list, is dropped last.
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->discard();
}

}  // namespace le
