// Speed of the Qt renderer keeping the main window in step: one sync of the
// shown main window (offscreen platform) after a status frame of each of
// eight engines in use has changed their rows, and one sync with nothing
// changed. Only the sync is timed; the frames are taken between the timed
// parts. Painting is not part of a sync: Qt paints later, when it paints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "bench_station.h"
#include "gui/qt_convert.h"
#include "gui/renderer.h"

namespace {

QApplication& application() {
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_main_window_sync";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(le::gui::defaultFont());
        return a;
    }();
    return *app;
}

void runSync(benchmark::State& state, bool liveFrames) {
    application();
    le::bench::BenchStation b(8);
    auto renderer = std::make_unique<le::gui::Renderer>();
    b.start([](le::LogForm& log) { log.show(); });
    renderer->syncNow();
    QCoreApplication::processEvents();
    int k = 0;
    for (int n = 0; n < 64; ++n, ++k)
        for (int i = 0; i < 8; ++i) b.frame(i, le::bench::BenchStation::runningFrame(i, k));
    renderer->syncNow();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (liveFrames) {
            state.PauseTiming();
            for (int i = 0; i < 8; ++i) b.frame(i, le::bench::BenchStation::runningFrame(i, k));
            ++k;
            state.ResumeTiming();
        }
        renderer->syncNow();
    }
    if (b.handlerErrors) state.SkipWithError(("handler error: " + b.lastError).c_str());
    b.st->discardAll();
    renderer.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_MainWindowSyncEightLiveRows(benchmark::State& state) { runSync(state, true); }
BENCHMARK(BM_MainWindowSyncEightLiveRows)->Unit(benchmark::kMicrosecond);

void BM_MainWindowSyncNothingChanged(benchmark::State& state) { runSync(state, false); }
BENCHMARK(BM_MainWindowSyncNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
