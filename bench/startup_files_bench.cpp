// The start-up's reading of the register file ParamSt.ini: a valid file of
// 400,000 items against 40 MB of items that are no register value. A file
// of bad items should cost no more than a good one of its size: each is
// counted and the file is said once.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace {

// A throw-away station home whose program folder holds the register file.
class StartupHome {
public:
    explicit StartupHome(const std::string& registerFile) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder for the station home");
        home_ = tmpl;
        ::setenv("LE_STATION_HOME", home_.c_str(), 1);
        le::setDriveCRoot({});
        std::filesystem::create_directories(le::driveCRoot() / "Station");
        le::setCurrentDirectory("C:\\Station");
        if (!le::writeFileAtomic(le::driveCRoot() / "Station" / "ParamSt.ini", registerFile))
            throw std::runtime_error("no register file");
    }
    ~StartupHome() {
        le::setCurrentDirectory("");
        ::unsetenv("LE_STATION_HOME");
        le::setDriveCRoot({});
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    // One start-up on the simulated clock: the main window opens and its
    // initialiser runs 100 ms later.
    void startOnce() {
        le::EventLoop loop{le::EventLoop::Mode::Simulated};
        le::EventLoop::setCurrent(&loop);
        loop.setWallClock(le::WallTime{2026, 12, 14, 8, 0, 0});
        le::Dialogs::instance().reset();
        le::Form::hooks() = {};
        {
            auto st = std::make_unique<le::Station>();
            st->Log();
            loop.advance(200);
            if (st->Log().Timer1.enabled()) throw std::runtime_error("the start-up did not end");
            st->discardAll();
        }
        le::EventLoop::setCurrent(nullptr);
    }

private:
    std::filesystem::path home_;
};

void StartupWithRegisterFile(benchmark::State& state, const std::string& bytes) {
    StartupHome home(bytes);
    for (auto _ : state) home.startOnce();
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

std::string validItems(int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += std::to_string(k % 256) + "\r\n";
    return out;
}

// 40 MB of items that are no register value (texts, numbers out of range).
std::string badItems(std::size_t bytes) {
    static const char* const kinds[] = {"garbage\r\n", "300\r\n", "-1\r\n", "1E+309\r\n", "&HFFFF\r\n"};
    std::string out;
    for (std::size_t k = 0; out.size() < bytes; ++k) out += kinds[k % 5];
    return out;
}

void BM_StartupValidRegisterFile(benchmark::State& state) { StartupWithRegisterFile(state, validItems(400000)); }
void BM_StartupBadRegisterFile(benchmark::State& state) { StartupWithRegisterFile(state, badItems(40u << 20)); }
void BM_StartupDefaultRegisterFile(benchmark::State& state) { StartupWithRegisterFile(state, validItems(32)); }

BENCHMARK(BM_StartupDefaultRegisterFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupValidRegisterFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupBadRegisterFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
