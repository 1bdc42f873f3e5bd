#pragma once
// A started station whose engines are simulated boards on the in-memory
// lines, connected through the COM-port window as a user does it, with every
// answer each board receives recorded with its time.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/connect_engines.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "sim/board.h"
#include "station/station_fixture.h"

namespace le {

struct OperationTest : StationFixture {
    struct Answer {
        long long atMs;
        sim::AnswerBytes bytes;
    };

    LogForm& log() { return station().Log(); }
    SharedState& s() { return station().s; }

    // The main window opens and its start-up runs.
    void startUp() {
        station().Log();
        advance(3500);
        handlerErrors.clear();
    }

    // A board for engine index i on COM i+1, its answers recorded.
    sim::Board& addEngine(int i, sim::BoardConfig config = testConfig()) {
        sim::Board& b = addBoard(i + 1, config);
        b.onAnswer = [this, i](const sim::AnswerBytes& a) { answers[i].push_back({loop.nowMs(), a}); };
        return b;
    }
    sim::Board& engineBoard(int i) { return board(i + 1); }

    // "Connect/Disconnect" and "OK" with engine i on COM i+1 activated for
    // each i given, the others not; then time for the frames to get in step.
    void connect(std::initializer_list<int> engines) {
        ConnectEngines(station(), std::vector<int>(engines), [this](long long ms) { advance(ms); },
                       [this](int port) { return hasBoard(port); });
    }

    // Fast start and stop phases, and registers whose start copies are told
    // apart: three digits in row 18, one in row 20, 200 in row 27.
    static sim::BoardConfig testConfig() {
        sim::BoardConfig c = sim::BoardConfig::fast();
        c.registers[18] = 120;
        c.registers[19] = 20;
        c.registers[20] = 5;
        c.registers[24] = 35;
        c.registers[25] = 70;
        c.registers[27] = 200;
        c.registers[28] = 60;
        return c;
    }

    // Answers to engine i from time fromMs on.
    std::vector<Answer> answersFrom(int i, long long fromMs = 0) {
        std::vector<Answer> out;
        for (const Answer& a : answers[i])
            if (a.atMs >= fromMs) out.push_back(a);
        return out;
    }

    std::string history() { return file("Histo.txt"); }
    // Each history line from its code on: "000    LE3  Starting LE ".
    std::vector<std::string> historyEntries() {
        std::vector<std::string> out;
        std::string h = history();
        std::size_t pos = 0;
        while (pos < h.size()) {
            std::size_t end = h.find("\r\n", pos);
            if (end == std::string::npos) end = h.size();
            const std::string line = h.substr(pos, end - pos);
            // two blanks, time, four blanks, date, four blanks: 28 characters
            if (line.size() > 28) out.push_back(line.substr(28));
            pos = end + 2;
        }
        return out;
    }

    std::map<int, std::vector<Answer>> answers;
};

}  // namespace le
