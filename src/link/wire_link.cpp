// The serial link's handlers on the main window: the eight receive handlers,
// answer timers and Ready-reset timers, and the transfer notice timers.
#include "link/answer_timer.h"
#include "link/engine_link_data.h"
#include "link/receive_handler.h"
#include "shell/log_form.h"
#include "shell/log_wiring.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int AnswerDelayMs = 30;
constexpr int NoticeDelayMs = 200;
constexpr int NoticeShownMs = 2000;

void designTimer(Timer& t, int intervalMs, std::function<void()> tick) {
    t.setEnabled(false);
    t.setInterval(intervalMs);
    t.onTimer = std::move(tick);
}

}  // namespace

void wireLink(LogForm& log) {
    Station& st = log.station();
    for (int i = 0; i < EngineCount; ++i) {
        log.MSComm(i).onComm = [&st, i] { OnCommEvent(st, i); };
        designTimer(log.answerTimer(i), AnswerDelayMs, [&st, i] { AnswerTick(st, i); });
        designTimer(log.readyResetTimer(i), engineLinkData(i).readyResetMs, [&st, i] { ReadyResetTick(st, i); });
    }
    designTimer(log.Timer44, NoticeDelayMs, [&st] { TransferNoticeTick(st); });
    designTimer(log.Timer45, NoticeShownMs, [&st] { TransferDoneTick(st); });
}

}  // namespace le
