#include "gui/loop_driver.h"

#include <algorithm>
#include <climits>

#include <sys/timerfd.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

#include "platform/event_loop.h"

namespace le::gui {

namespace {
// A nested loop's wait is cut into slices no longer than this, so that a
// clock change or a lost wake-up never stalls it for long.
constexpr long long kMaxWaitSliceMs = 1000;
}  // namespace

QtLoopDriver::QtLoopDriver(EventLoop& loop) : loop_(loop) {
    timerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ < 0) qFatal("le-station: no kernel timer for the event loop");
    notifier_ = new QSocketNotifier(static_cast<qintptr>(timerFd_), QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // Expired, the timer stays readable until it is set again (arm()
        // always sets it after this); a pass of Qt's loop in between (a
        // handler's pump) comes here again and runs what is due, as the
        // pump itself would.
        armed_ = false;
        expired_ = true;
        runDue();
    });
    // A change of the schedule is only noted: the timer is set once, when
    // Qt's loop is about to sleep, however often the handlers of a wake arm
    // and stop the station's timers.
    loop_.onScheduleChanged = [this] { scheduleChanged_ = true; };
    loop_.hostPump = [this](long long ms) { pump(ms); };
    // Before Qt's loop goes to sleep it runs what is due already (what a
    // port's input posted is then handled in the same pass instead of after
    // one more pass of Qt's loop), then sets the timer to the next due time.
    // Qt's loop never sleeps without saying so first.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { beforeSleep(); });
    arm();
}

QtLoopDriver::~QtLoopDriver() {
    loop_.onScheduleChanged = nullptr;
    loop_.hostPump = nullptr;
    delete notifier_;
    ::close(timerFd_);
}

void QtLoopDriver::preferPlainDispatcher() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

void QtLoopDriver::arm() {
    if (!scheduleChanged_ && armed_) return;
    scheduleChanged_ = false;
    const std::optional<long long> next = loop_.nextWakeMs();
    if (!next) {
        if (armed_ || expired_) setWake(std::nullopt);
        armedFor_.reset();
        return;
    }
    if (armed_ && armedFor_ == *next) return;
    armedFor_ = *next;
    setWake(std::clamp(*next - loop_.nowMs(), 0LL, static_cast<long long>(INT_MAX)));
}

void QtLoopDriver::setWake(std::optional<long long> delayMs) {
    itimerspec spec{};
    if (delayMs) {
        // Zero would stop the timer: what is due now wakes at once instead.
        const long long ns = std::max(*delayMs * 1000000LL, 1LL);
        spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000LL);
        spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000LL);
    }
    ::timerfd_settime(timerFd_, 0, &spec, nullptr);
    armed_ = delayMs.has_value();
    expired_ = false;
}

void QtLoopDriver::runDue() {
    armedFor_.reset();
    loop_.runWake();
    scheduleChanged_ = true;
    if (onActivity) onActivity();
}

void QtLoopDriver::beforeSleep() {
    // A host pump waits for the timer's own event to end its wait.
    if (pumping_ == 0)
        if (const std::optional<long long> next = loop_.nextWakeMs(); next && *next <= loop_.nowMs()) runDue();
    arm();
}

void QtLoopDriver::pump(long long maxWaitMs) {
    ++pumping_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{pumping_};
    if (maxWaitMs <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // The wake-up timer's own event ends the wait when nothing else does.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(static_cast<int>(std::min(maxWaitMs, kMaxWaitSliceMs)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (onActivity) onActivity();
}

}  // namespace le::gui
