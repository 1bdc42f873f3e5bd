#include "gui/loop_driver.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>
#include <QtGlobal>
#include <QEventLoop>
#include <QAbstractEventDispatcher>

#include "platform/event_loop.h"

namespace le::gui {

namespace {
// A nested loop's wait is cut into slices no longer than this, so that a
// clock change or a lost wake-up never stalls it for long.
constexpr long long kMaxWaitSliceMs = 1000;
}  // namespace

QtLoopDriver::QtLoopDriver(EventLoop& loop) : loop_(loop) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { runDue(); });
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
}

void QtLoopDriver::preferPlainDispatcher() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

void QtLoopDriver::arm() {
    if (!scheduleChanged_ && timer_.isActive()) return;
    scheduleChanged_ = false;
    const std::optional<long long> next = loop_.nextWakeMs();
    if (!next) {
        timer_.stop();
        armedFor_.reset();
        return;
    }
    if (timer_.isActive() && armedFor_ == *next) return;
    const long long delay = std::clamp(*next - loop_.nowMs(), 0LL, static_cast<long long>(INT_MAX));
    armedFor_ = *next;
    timer_.start(static_cast<int>(delay));
}

void QtLoopDriver::runDue() {
    timer_.stop();
    armedFor_.reset();
    loop_.runDue();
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
