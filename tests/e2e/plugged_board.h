#pragma once
// LE1's board as the board simulator program on a pseudo-terminal, killed
// and started again as a board that is unplugged and plugged back (new
// pseudo-terminals, the COM1 link moved to them).
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/simulator_process.h"

namespace le::e2e {

struct PluggedBoard {
    std::string program;
    fs::path home;
    std::unique_ptr<Simulator> sim;

    void plugIn() {
        sim = std::make_unique<Simulator>(std::vector<std::string>{
            program, "--boards", "1", "--period-ms", "500", "--fast", "--pace", "--home", home.string()});
        ASSERT_TRUE(sim->started());
        ASSERT_TRUE(sim->waitForText("ready\n", kPatienceMs)) << sim->output();
    }
    // Killed at once; COM1 then leads nowhere (not to a pseudo-terminal
    // number the system may give to someone else meanwhile).
    void unplug() {
        sim->kill();
        const fs::path link = home / "ports" / "COM1";
        fs::remove(link);
        fs::create_symlink(home / "unplugged", link);
    }
    // Slot 2 (start/stop) of every answer the board got since character
    // `from` of its log.
    std::vector<int> startStopSlots(std::size_t from = 0) { return slotOf(answersIn(sim->output(), from), 1, 2); }
};

}  // namespace le::e2e
