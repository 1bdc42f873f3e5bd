// The status refresh family: tiles and cells by phase, the clock (and the
// datalogger window's day file, which follows its date), the port-dependent
// menu items and the end of a tile's selection flash.
#include "shell/log_form.h"
#include "station/wiring.h"

#include "common/appended_lines.h"
#include "common/error_log.h"
#include "shell/status_refresh.h"
#include "traces/datalog_recorder.h"

namespace le {

void wireStatusRefresh(LogForm& log) {
    Station& st = log.station();
    log.Timer3.onTimer = [&st] { StatusRefreshTick(st); };
    log.Timer8.onTimer = [&st] {
        FlushRepeatedErrors(st);  // first: the clock's own failures are counted too
        RetryHeldLines(st);       // lines a log did not take, as soon as the disk takes them
        ClockTick(st);
        FollowTheDayFile(st);  // the date may have changed
    };
    log.Timer46.onTimer = [&st] { PortMenusTick(st); };
    log.Timer46.setPoll(Timer::Poll::Display);
    log.Timer64.onTimer = [&st] { SelectionFlashEnd(st); };
}

}  // namespace le
