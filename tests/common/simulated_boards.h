#pragma once
// Simulated boards on the in-memory serial lines of a test, driven by the
// event loop: each board's next frame or step change is an event posted at
// its time, posted again after it has run, and what the station writes
// reaches the board at the line's speed. Since a board always has a next
// frame, a simulated runUntil with boards only ends by its condition or its
// time limit.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "platform/memory_link.h"
#include "sim/board.h"

namespace le {

class SimulatedBoards {
public:
    SimulatedBoards(EventLoop& loop, MemoryLinkRegistry& links) : loop_(loop), links_(links) {}
    ~SimulatedBoards() { clear(); }
    SimulatedBoards(const SimulatedBoards&) = delete;
    SimulatedBoards& operator=(const SimulatedBoards&) = delete;

    // A board on the line of COM port n, powered up now (a first frame
    // time in the past is moved to now).
    sim::Board& add(int port, sim::BoardConfig config = {}) {
        config.firstFrameMs = std::max(config.firstFrameMs, loop_.nowMs());
        Drive& drive = boards_[port];
        if (drive.pending) loop_.cancel(drive.pending);
        drive.pending = 0;
        drive.board = std::make_unique<sim::Board>(config);
        sim::Board& b = *drive.board;
        MemoryLink& line = links_.add(port);
        b.send = [&line](std::string bytes) { line.deviceWrite(bytes); };
        line.onDeviceReceive = [this, port, &b](const std::string& bytes) {
            b.advanceTo(loop_.nowMs());
            b.receive(bytes);
            schedule(port);  // an answer may start or stop a sequence
        };
        schedule(port);
        return b;
    }
    sim::Board& board(int port) { return *boards_.at(port).board; }
    bool has(int port) const { return boards_.count(port) != 0; }
    // Takes every board off the loop.
    void clear() {
        for (auto& [port, drive] : boards_)
            if (drive.pending) loop_.cancel(drive.pending);
        boards_.clear();
    }

private:
    struct Drive {
        std::unique_ptr<sim::Board> board;
        EventLoop::Id pending = 0;  // the posted run of its next event
    };
    void schedule(int port) {
        Drive& drive = boards_.at(port);
        if (drive.pending) loop_.cancel(drive.pending);
        drive.pending = 0;
        const auto next = drive.board->nextEventMs();
        if (!next) return;
        drive.pending = loop_.postAt(std::max(*next, loop_.nowMs()), [this, port] {
            Drive& d = boards_.at(port);
            d.pending = 0;
            d.board->advanceTo(loop_.nowMs());
            schedule(port);
        });
    }

    EventLoop& loop_;
    MemoryLinkRegistry& links_;
    std::map<int, Drive> boards_;
};

}  // namespace le
