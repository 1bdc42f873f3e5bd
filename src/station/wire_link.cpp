// The serial link's handlers on the main window: the eight receive handlers
// with their line watchers and line-pause timers, answer timers and
// Ready-reset timers, the transfer notice timers and the read watch.
#include "link/answer_timer.h"
#include "link/line_framing.h"
#include "link/read_requests.h"
#include "link/receive_handler.h"
#include "shell/log_form.h"
#include "station/wiring.h"
#include "station/station.h"

namespace le {

// The timers' intervals and design state are the main window's own (answer
// 30 ms, Ready reset per engine, notice 200 ms and 2 s); only the handlers are
// attached here.
void wireLink(LogForm& log) {
    Station& st = log.station();
    for (int i = 0; i < EngineCount; ++i) {
        log.MSComm(i).onComm = [&st, i] { OnCommEvent(st, i); };
        log.MSComm(i).onArrival = [&st, i](int count, long long firstMs) { NoteArrival(st, i, count, firstMs); };
        log.linePauseTimer(i).onTimer = [&st, i] { LinePauseTick(st, i); };
        log.answerTimer(i).onTimer = [&st, i] { AnswerTick(st, i); };
        log.readyResetTimer(i).onTimer = [&st, i] { ReadyResetTick(st, i); };
    }
    log.Timer44.onTimer = [&st] { TransferNoticeTick(st); };
    log.Timer45.onTimer = [&st] { TransferDoneTick(st); };
    log.ReadWatch.onTimer = [&st] { ReadWatchTick(st); };
}

}  // namespace le
