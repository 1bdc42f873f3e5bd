#pragma once
// Binds a real-clock EventLoop to Qt's event loop: one single-shot timer set
// to the loop's next due time runs the due events, and the loop's host pump
// (used by nested loops: modal windows, waits of handlers) processes Qt's
// events, waiting at most the time it is given.
#include <functional>
#include <optional>

#include <QObject>
#include <QTimer>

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
    void runDue();
    void beforeSleep();
    void pump(long long maxWaitMs);

    EventLoop& loop_;
    QTimer timer_;
    std::optional<long long> armedFor_;  // due time the timer is set to
    bool scheduleChanged_ = true;          // since the timer was last set
    int pumping_ = 0;                      // host pumps under way
};

}  // namespace le::gui
