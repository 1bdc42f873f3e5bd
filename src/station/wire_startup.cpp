// The start-up initialiser is the one tick of the main window's Timer1.
#include "shell/log_form.h"
#include "station/wiring.h"
#include "shell/startup.h"

namespace le {

void wireStartup(LogForm& log) {
    log.Timer1.onTimer = [&log] { StartupInitialiser(log.station()); };
    // The start-up gives the main window its title and size: at its time,
    // not on the next beat, and drawn at once.
    log.Timer1.setOnBeats(false);
}

}  // namespace le
