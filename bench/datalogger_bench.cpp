// Speed of the datalogger viewer on a full day: loading a day file of 1440
// records (as a double-click in the chooser does, curves included), filling
// the table alone, and one full redraw of the curve area with every channel
// ticked.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/event_loop.h"
#include "platform/paths.h"
#include "station/station.h"
#include "traces/day_curves.h"
#include "traces/day_file_choice.h"
#include "traces/day_file_load.h"
#include "traces/lecture_datalogger2_form.h"

namespace {

constexpr int DayRecords = 1440;
const char* const DayFileName = "LE-1_13.12.2015.cvs";

// A day of records whose channels all move, so that every curve has work.
std::string fullDay() {
    std::string bytes = "00:00:10,13/12/2015\r\n \r\n";
    for (int m = 0; m < DayRecords; ++m) {
        char line[64];
        std::snprintf(line, sizeof line, "%02d:%02d:10,13/12/2015", m / 60, m % 60);
        bytes += line;
        for (int k = 0; k < 27; ++k) {
            int v = (m * (k + 3) + 17 * k) % 256;
            if (k == 0) v = (m / 200) % 7;
            if (k == 15) v = (m / 90) % 2 ? 128 : 0;
            std::snprintf(line, sizeof line, k == 11 ? ",%04d" : ",%03d", k == 11 ? 300 + (m * 7) % 1000 : v);
            bytes += line;
        }
        bytes += "\r\n";
    }
    return bytes;
}

// A station on a throw-away drive C: with the viewer loaded and every
// channel ticked.
struct ViewerBench {
    ViewerBench() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-station-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) home = tmpl;
        ::setenv("LE_STATION_HOME", home.c_str(), 1);
        le::setDriveCRoot({});
        std::filesystem::create_directories(le::driveCRoot() / "Station" / "Stat");
        le::setCurrentDirectory("C:\\Station");
        le::EventLoop::setCurrent(&loop);
        le::writeFileAtomic(le::driveCRoot() / "Station" / "Stat" / DayFileName, fullDay());
        st = std::make_unique<le::Station>();
        st->s.ProgramFolder = "C:\\Station";
        le::LectureDatalogger2Form& v = viewer();
        for (int k = 0; k < 18; ++k) v.Check1[k].setValue(1);
    }
    ~ViewerBench() {
        st.reset();
        le::EventLoop::setCurrent(nullptr);
        le::setCurrentDirectory("");
        le::setDriveCRoot({});
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    le::LectureDatalogger2Form& viewer() { return st->LectureDatalogger2(); }

    std::string home;
    le::EventLoop loop{le::EventLoop::Mode::Simulated};
    std::unique_ptr<le::Station> st;
};

void BM_LoadDayFileAndDraw(benchmark::State& state) {
    ViewerBench b;
    for (auto _ : state) {
        bool ok = le::LoadDayFile(b.viewer(), DayFileName);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["rows"] = static_cast<double>(b.viewer().view.rowEnd);
}
BENCHMARK(BM_LoadDayFileAndDraw)->Unit(benchmark::kMillisecond);

void BM_FillDayTable(benchmark::State& state) {
    const std::string bytes = fullDay();
    le::DayTable table;
    long rowEnd = 0;
    for (auto _ : state) benchmark::DoNotOptimize(le::LoadDayTable(bytes, table, rowEnd));
}
BENCHMARK(BM_FillDayTable)->Unit(benchmark::kMillisecond);

void BM_FullRedrawAllChannels(benchmark::State& state) {
    ViewerBench b;
    le::LoadDayFile(b.viewer(), DayFileName);
    for (auto _ : state) le::AffichageCourbes(b.viewer());
}
BENCHMARK(BM_FullRedrawAllChannels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
