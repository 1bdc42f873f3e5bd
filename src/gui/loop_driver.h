#pragma once
// Binds a real-clock EventLoop to Qt's event loop: one wake-up timer set to
// the loop's next due time runs the due events, and the loop's host pump
// (used by the nested loops of waiting handlers) processes Qt's
// events, waiting at most the time it is given.
#include <functional>
#include <optional>

#include <QObject>
#include <QSocketNotifier>

namespace le {
class EventLoop;
}

namespace le::gui {

class QtLoopDriver : public QObject {
public:
    explicit QtLoopDriver(EventLoop& loop);
    ~QtLoopDriver() override;
    QtLoopDriver(const QtLoopDriver&) = delete;
    QtLoopDriver& operator=(const QtLoopDriver&) = delete;

    // To call before the QApplication is made: Qt's own event dispatcher
    // in place of the one built on glib, whose every wake costs more (an
    // extra pass over the sources after each timer) and which the station
    // does not need. Left alone when QT_NO_GLIB is set already.
    static void preferPlainDispatcher();

    // Called after the driver ran due events and after each host pump: the
    // moment to bring windows in step or to look whether the program ended.
    std::function<void()> onActivity;

private:
    void arm();  // sets the timer to the loop's next wake, when it changed
    void setWake(std::optional<long long> delayMs);
    void runDue();
    void beforeSleep();
    void pump(long long maxWaitMs);

    EventLoop& loop_;
    // The wake-up timer: a kernel timer that Qt's loop polls with the other
    // descriptors. Setting it is one call, where a Qt timer is taken out of
    // and put back into Qt's timer list at every wake; it stays readable
    // once expired until it is set again.
    int timerFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool armed_ = false;                   // set and not expired yet
    bool expired_ = false;                 // expired and not set again
    std::optional<long long> armedFor_;  // due time the timer is set to
    bool scheduleChanged_ = true;          // since the timer was last set
    int pumping_ = 0;                      // host pumps under way
};

}  // namespace le::gui
