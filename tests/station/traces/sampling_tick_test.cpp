// The sampling tick on the simulated clock: band, curves, limit lines and
// their requests, the Asym reference line, the cursor's advance and wrap,
// the phase mark and the snapshot on entering phase 6, and what a strip
// never does (draw into another strip, stop on a snapshot it cannot save).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/error_log.h"
#include "platform/bitmap_file.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "traces/trace_area.h"
#include "station/full_disk.h"
#include "station/traces/trace_fixture.h"

namespace le {
namespace {

constexpr Color Grey87 = 5723991;  // RGB(87, 87, 87): phase 6 band
constexpr Color DarkGreen = 32768;
constexpr Color LightGrey = 12632256;

struct SamplingTickTest : TraceTest {
    std::string snapshot(int n) { return file("Img\\LE" + std::to_string(n) + "-0000.bmp"); }
    // Dots every 60 twips on a line from x0 (39 of them over a strip).
    int dotsOn(int x0, double y, Color c, int width = 2335) {
        int found = 0;
        for (int x = x0; x <= x0 + width; x += 60) found += at(x, y) == c ? 1 : 0;
        return found;
    }
    std::vector<std::string> listLines() {
        std::vector<std::string> out;
        for (int k = 0; k < log().List4.listCount(); ++k) out.push_back(log().List4.list(k));
        return out;
    }
};

TEST_F(SamplingTickTest, LE2RunningDrawsItsBandAndSegmentsAtSampleHundred) {
    startTraces();
    runEngine(1, 5);
    s().LpcValue[1] = 40;
    s().TraceCursor[1] = 99;
    ASSERT_TRUE(runTicks(1));
    ASSERT_EQ(s().TraceCursor[1], 100);
    paintStrip(1, ColorYellow);
    s().LpcValue[1] = 200;
    ASSERT_TRUE(runTicks(1));

    // Band: black, x 3051, y 224 to 2104, short of the grid line's pixel row
    // at 2107 (pixel 140, where 2104 falls too): down to 2099.
    EXPECT_TRUE(column(3051, 224, 2099, ColorBlack));
    EXPECT_EQ(at(3051, 224 - 15), ColorYellow);
    EXPECT_EQ(at(3051, 2104), ColorYellow);
    // LPC: from (3043, y of 200) to (3036, y of 40).
    EXPECT_TRUE(column(3043, 8 * (256 - 200), 8 * (256 - 40), Magenta));
    EXPECT_EQ(at(3043, 8 * (256 - 200) - 15), ColorYellow);
    EXPECT_EQ(at(3036, 8 * (256 - 40) + 15), ColorYellow);
    EXPECT_EQ(s().TraceCursor[1], 101);
    EXPECT_EQ(s().TraceSamplePrevious(CurveLpc, 1), 200);
}

TEST_F(SamplingTickTest, EnteringPhaseSixMarksTheStripAndOverwritesItsSnapshot) {
    startTraces();
    runEngine(5, 5);  // LE6
    s().TempLimitLine[5] = 60;
    s().MatTemperature[5] = 50;
    ASSERT_TRUE(runTicks(5, 2));
    EXPECT_EQ(s().PreviousPhase[5], 5);
    EXPECT_EQ(dotsOn(2343, 3203, ColorYellow), 0);  // no limit line in phase 5
    ASSERT_TRUE(writeFileAtomic(programPath("Img\\LE6-0000.bmp"), "an older picture"));

    s().LEPhase[5] = 6;
    const long c = 100;  // a sample whose band column is no dot's
    s().TraceCursor[5] = c;
    ASSERT_TRUE(runTicks(5));
    // The phase-6 band and the temperature limit line: yellow dots at y 3203
    // from x 2343 to 4623, every 60 twips and nowhere between.
    EXPECT_TRUE(column(2343 + 7 * c + 8, 2115 + 28 * 8, 4214, Grey87));
    EXPECT_EQ(dotsOn(2343, 3203, ColorYellow), 39);
    for (int x = 2343; x <= 4623; x += 60) EXPECT_NE(at(x + 30, 3203), ColorYellow) << x;
    EXPECT_NE(at(4683, 3203), ColorYellow);
    // The mark at the new cursor.
    EXPECT_EQ(s().TraceCursor[5], c + 1);
    EXPECT_TRUE(column(2343 + 7 * (c + 1), 2115, 2115 + 40, ColorYellow));
    EXPECT_EQ(s().PreviousPhase[5], 6);

    // The snapshot: a 24-bit bitmap of the whole area as it stood, mark
    // included, that the canvas reads back with the same pixels.
    const std::string bytes = snapshot(6);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);
    const QImage shown = log().Picture13.canvas().image();
    Canvas back(TraceAreaWidth, TraceAreaHeight, ColorWhite);
    ASSERT_TRUE(back.loadPicture(programPath("Img\\LE6-0000.bmp")));
    EXPECT_EQ(back.image(), shown);

    // Later ticks in phase 6 redraw the line but take no new snapshot.
    ASSERT_TRUE(writeFileAtomic(programPath("Img\\LE6-0000.bmp"), "kept"));
    paintStrip(5, ColorBlack);
    ASSERT_TRUE(runTicks(5, 2));
    EXPECT_EQ(dotsOn(2343, 3203, ColorYellow), 39);
    EXPECT_EQ(snapshot(6), "kept");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(SamplingTickTest, ASnapshotThatCannotBeWrittenCostsOneListLineAndTheTraceGoesOn) {
    errorsExpected = true;
    startTraces();
    struct Case {
        const char* what;
        void (*breakImg)(const fs::path& img);
        const char* reason;
    };
    const Case cases[] = {
        {"no Img folder", [](const fs::path& img) { fs::remove_all(img); }, "No such file or directory"},
        {"Img is a file", [](const fs::path& img) {
             fs::remove_all(img);
             ASSERT_TRUE(writeFileAtomic(img, "not a folder"));
         }, "Not a directory"},
    };
    const fs::path img = programPath("Img");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        log().List4.clear();
        runEngine(2, 5);  // LE3
        ASSERT_TRUE(runTicks(2));
        k.breakImg(img);
        s().LEPhase[2] = 6;
        ASSERT_TRUE(runTicks(2));
        const long c = s().TraceCursor[2];
        ASSERT_TRUE(runTicks(2, 3));
        EXPECT_EQ(s().TraceCursor[2], c + 3);
        EXPECT_EQ(listLines(), (std::vector<std::string>{"LE3  Trace picture not saved (Img\\LE3-0000.bmp) "}));
        // The error log says it too, with the reason.
        EXPECT_NE(file(ErrorLogName).find("| Log | Timer10.Timer | LE3  Trace picture not saved (Img\\LE3-0000.bmp) (" +
                                          std::string(k.reason) + ")\r\n"),
                  std::string::npos)
            << file(ErrorLogName);
        EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();

        // With the folder back, the next entry into phase 6 saves again.
        fs::remove_all(img);
        fs::create_directories(img);
        s().LEPhase[2] = 5;
        ASSERT_TRUE(runTicks(2));
        s().LEPhase[2] = 6;
        ASSERT_TRUE(runTicks(2));
        EXPECT_EQ(snapshot(3).substr(0, 2), "BM");
        EXPECT_EQ(log().List4.listCount(), 1);
        fs::remove(img / "LE3-0000.bmp");
    }
}

// On a full disk the eight snapshots of a stop of every engine each cost a
// list line, and each reaches the error log once the disk takes its lines
// again (the log is on the same disk).
TEST_F(SamplingTickTest, SnapshotsNotSavedOnAFullDiskReachTheErrorLog) {
    errorsExpected = true;
    startTraces();
    for (int i = 0; i < EngineCount; ++i) runEngine(i, 5);
    ASSERT_TRUE(runTicks(7, 2));
    log().List4.clear();
    FullDisk disk;
    disk.fill(0);
    for (int i = 0; i < EngineCount; ++i) s().LEPhase[i] = 6;
    ASSERT_TRUE(runTicks(7, 2));
    std::vector<std::string> lines = listLines();
    std::vector<std::string> expected;
    for (int n = 1; n <= EngineCount; ++n)
        expected.push_back("LE" + std::to_string(n) + "  Trace picture not saved (Img\\LE" + std::to_string(n) + "-0000.bmp) ");
    std::vector<std::string> snapshotLines;
    for (const std::string& l : lines)
        if (l.find("Trace picture") != std::string::npos) snapshotLines.push_back(l);
    std::sort(snapshotLines.begin(), snapshotLines.end());
    EXPECT_EQ(snapshotLines, expected);
    EXPECT_EQ(file(ErrorLogName), "");

    disk.spaceBack();
    advance(1000);
    const std::string logged = file(ErrorLogName);
    for (int i = 0; i < EngineCount; ++i)
        EXPECT_NE(logged.find(" | Log | " + log().traceTimer(i).fullName() + ".Timer | " + expected[static_cast<std::size_t>(i)] +
                              "(No space left on device)\r\n"),
                  std::string::npos)
            << i << ": " << logged;
}

TEST_F(SamplingTickTest, AFrozenStripDrawsNothingAndSavesItsSnapshotWhenItThaws) {
    startTraces();
    runEngine(4, 5);  // LE5
    ASSERT_TRUE(runTicks(4, 2));
    const long c = s().TraceCursor[4];
    s().TraceFrozen[4] = 1;
    paintStrip(4, ColorYellow);
    s().LEPhase[4] = 6;
    s().LpcValue[4] = 99;
    ASSERT_TRUE(runTicks(4, 3));
    EXPECT_EQ(s().TraceCursor[4], c);
    EXPECT_EQ(s().PreviousPhase[4], 5);
    EXPECT_EQ(s().TraceSample(CurveLpc, 4), 99);         // read...
    EXPECT_EQ(s().TraceSamplePrevious(CurveLpc, 4), 0);  // ...but not drawn
    EXPECT_EQ(at(7 * c + 8, 3000), ColorYellow);
    EXPECT_EQ(snapshot(5), "");

    s().TraceFrozen[4] = 0;
    ASSERT_TRUE(runTicks(4));
    EXPECT_EQ(s().PreviousPhase[4], 6);
    EXPECT_EQ(snapshot(5).substr(0, 2), "BM");
    EXPECT_EQ(at(7 * c + 8, 3000), Grey87);
}

TEST_F(SamplingTickTest, FullStripWrapsOnlyWhileScrollIsTicked) {
    startTraces();
    runEngine(3, 5);  // LE4, x0 7005
    s().LpcValue[3] = 100;

    // "Scroll" off: the cursor stays on the last sample and the strip draws
    // at x0 + 2317 again and again; a cursor beyond the end counts as the end.
    log().mnuScroll.userClick();
    s().TraceCursor[3] = 400;
    ASSERT_TRUE(runTicks(3));
    EXPECT_EQ(s().TraceCursor[3], 331);
    paintStrip(3, ColorYellow);
    s().LpcValue[3] = 150;
    ASSERT_TRUE(runTicks(3, 2));
    EXPECT_EQ(s().TraceCursor[3], 331);
    EXPECT_EQ(at(7005 + 2317, 8 * (256 - 150)), Magenta);
    EXPECT_EQ(at(7005 + 2317 + 8, 1000), ColorBlack);  // the band beside it
    EXPECT_EQ(at(7005 + 2317 - 60, 8 * (256 - 150)), ColorYellow);

    // "Scroll" on: the tick at the last sample erases the strip, selects it
    // and starts again at sample 1.
    log().mnuScroll.userClick();
    s().TracedLE = 0;
    paintStrip(3, ColorYellow);
    paintStrip(2, ColorYellow);
    ASSERT_TRUE(runTicks(3));
    EXPECT_EQ(s().TraceCursor[3], 1);
    EXPECT_EQ(s().TracedLE, 3);
    EXPECT_EQ(at(8000, 1000), ColorBlack);
    EXPECT_EQ(at(7005, 1000), ColorWhite);  // the grid again
    EXPECT_EQ(at(6000, 1000), ColorYellow);  // LE3 untouched
    paintStrip(3, ColorYellow);
    ASSERT_TRUE(runTicks(3));
    EXPECT_EQ(s().TraceCursor[3], 2);
    EXPECT_TRUE(column(7005 + 7 + 8, 224, 2099, ColorBlack));
}

TEST_F(SamplingTickTest, ASnapshotAfterAWrapWithScrollOffShowsTheGridWhole) {
    constexpr Color Grey60 = 3947580;  // RGB(60, 60, 60): phase 3 band
    startTraces();
    for (int i = 0; i < EngineCount; ++i) {
        runEngine(i, 3);
        s().LpcValue[i] = 250;
        s().MatTemperature[i] = 20;
        s().TraceCursor[i] = 330;
    }
    // Every strip wraps and draws its first samples (LE4's and LE8's lie by
    // the grid line at 7005), then "Scroll" goes off and every strip parks
    // on its last sample, its band 10 twips left of a grid line for LE1,
    // LE2, LE5 and LE6.
    auto allAt = [&](long c) {
        return loop.runUntil(
            [&] { return std::all_of(s().TraceCursor.begin(), s().TraceCursor.begin() + 8, [c](long v) { return v == c; }); },
            5 * 500);
    };
    ASSERT_TRUE(allAt(3));
    log().mnuScroll.userClick();
    for (int i = 0; i < EngineCount; ++i) s().TraceCursor[i] = 329;
    ASSERT_TRUE(allAt(331));
    advance(2 * 500);
    s().LEPhase[1] = 6;
    ASSERT_TRUE(runTicks(1));

    const std::optional<QImage> shot = decodeBmp(snapshot(2));
    ASSERT_TRUE(shot);
    const QImage& img = *shot;
    auto broken = [&](int x, int y, int dx, int dy) {
        int n = 0;
        for (; x < img.width() && y < img.height(); x += dx, y += dy) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    EXPECT_EQ(broken(0, twipsToPixel(2107), 1, 0), 0) << "pixels not white on the line at y 2107";
    for (int x : {2335, 4670, 7005})
        EXPECT_EQ(broken(twipsToPixel(x), 0, 0, 1), 0) << "pixels not white on the line at x " << x;
    // The bands reach the pixels next to the lines: the band at 2325 (on the
    // pixel of the line at 2335) is drawn on the pixel before, from 2310.
    struct Beside {
        double x, y;
    };
    for (const Beside& b : {Beside{2310, 1500}, Beside{2310, 2099}, Beside{7003, 2099}, Beside{2310, 3000},
                            Beside{4655, 3000}})
        EXPECT_EQ(at(b.x, b.y), Grey60) << b.x << ", " << b.y;
}

TEST_F(SamplingTickTest, SingleScreenLE1UsesTheWholeAreaAtTwiceTheScale) {
    startTraces();
    log().mnuMonoEcran.userClick();
    advance(350);  // the area is cleared black
    runEngine(0, 5);
    s().LpcValue[0] = 100;
    s().VisValue[0] = 200;
    s().TraceCursor[0] = 1000;
    ASSERT_TRUE(runTicks(0));
    log().Picture13.box(0, 0, TraceAreaWidth, TraceAreaBottom, ColorYellow, true);
    ASSERT_TRUE(runTicks(0));
    EXPECT_EQ(s().TraceCursor[0], 1002);
    // Segments from x 7 c - 7 at y 16 (256 - v), no VIS curve; the band from
    // 25 f down to 263 f (the segments' last pixel column is the band's).
    EXPECT_EQ(at(7 * 1000, 16 * (256 - 100)), Magenta);
    EXPECT_EQ(at(7 * 1000, 16 * (256 - 200)), ColorYellow);
    EXPECT_TRUE(column(7 * 1001 + 8, 16 * 25, 16 * (256 - 100) - 15, ColorBlack));
    EXPECT_TRUE(column(7 * 1001 + 8, 16 * (256 - 100) + 15, 16 * 256 - 15, ColorBlack));  // the others at 0
    EXPECT_TRUE(column(7 * 1001 + 8, 16 * 256 + 15, 16 * 263, ColorBlack));
    EXPECT_EQ(at(7 * 1001 + 8, 16 * 25 - 15), ColorYellow);

    // The wrap at sample 1321 blacks the whole area and thaws LE1.
    log().Picture13.box(0, 0, TraceAreaWidth, TraceAreaBottom, ColorYellow, true);
    s().TraceCursor[0] = 1321;
    s().TracedLE = 6;
    ASSERT_TRUE(runTicks(0));
    EXPECT_EQ(s().TraceCursor[0], 1);
    EXPECT_EQ(s().TracedLE, 0);
    EXPECT_EQ(s().TraceFrozen[0], 0);
    for (const StripLayout& l : StripLayouts) EXPECT_EQ(at(l.x0 + 1000, l.y0 + 1000), ColorBlack);
    EXPECT_EQ(at(2335, 1000), ColorBlack);
    EXPECT_EQ(at(9339, 4214), ColorBlack);
}

TEST_F(SamplingTickTest, LineRequestsAreServedOnceByTheFirstStripThatTicks) {
    startTraces();
    runEngine(1, 5);
    runEngine(2, 5);
    s().LpcLimitLine[1] = 70;
    s().LpcLimitLine[2] = 70;
    log().Label6.userClick();  // "LPC"
    ASSERT_TRUE(runTicks(1));
    ASSERT_TRUE(runTicks(2));
    EXPECT_EQ(s().LpcLineRequest, 0);
    const int le2 = dotsOn(2343, 8 * (256 - 70), Magenta);
    const int le3 = dotsOn(4678, 8 * (256 - 70), Magenta);
    // (a later band may cover a dot or two)
    EXPECT_TRUE((le2 >= 35 && le3 == 0) || (le3 >= 35 && le2 == 0)) << le2 << " " << le3;

    // An engine in phase 6 leaves a request for another.
    s().LEPhase[1] = 6;
    s().LEPhase[2] = 0;
    advance(100);
    log().Label13.userClick();  // "LFC"
    ASSERT_TRUE(runTicks(1, 2));
    EXPECT_EQ(s().LfcLineRequest, 1);
    s().LfcLineRequest = 0;
}

TEST_F(SamplingTickTest, EachLimitLineLiesAtItsLevel) {
    startTraces();
    struct Case {
        const char* what;
        int engine;
        Byte SharedState::*request;
        Color colour;
        int x0, y;
    };
    const Case cases[] = {
        {"LE3 LPC at y0 + 8 (256 - 70)", 2, &SharedState::LpcLineRequest, Magenta, 4678, 8 * (256 - 70)},
        {"LE1 LPC at 8 (255 - 70)", 0, &SharedState::LpcLineRequest, Magenta, 0, 8 * (255 - 70)},
        {"LE7 LFC at y0 + 1920", 6, &SharedState::LfcLineRequest, DarkGreen, 4678, 2115 + 1920},
        {"LE5 VIS at y0 + 8 (255 - 200)", 4, &SharedState::VisLineRequest, LightGrey, 0, 2115 + 8 * 55},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (int i = 0; i < EngineCount; ++i) s().LEPhase[i] = 0;
        runEngine(k.engine, 5);
        s().LpcLimitLine[k.engine] = 70;
        s().Row27LimitLine[k.engine] = 200;
        ASSERT_TRUE(runTicks(k.engine));
        paintStrip(k.engine, ColorYellow);
        s().*k.request = 1;
        ASSERT_TRUE(runTicks(k.engine));
        EXPECT_GE(dotsOn(k.x0, k.y, k.colour), 38);
        EXPECT_EQ(dotsOn(k.x0, k.y - 15, k.colour), 0);
        EXPECT_EQ(s().*k.request, 0);
    }

    // LE1 in the single-screen mode draws no VIS line and leaves the request.
    for (int i = 0; i < EngineCount; ++i) s().LEPhase[i] = 0;
    log().mnuMonoEcran.userClick();
    runEngine(0, 5);
    s().VisLineRequest = 1;
    ASSERT_TRUE(runTicks(0, 2));
    EXPECT_EQ(s().VisLineRequest, 1);
    s().LfcLineRequest = 1;
    ASSERT_TRUE(runTicks(0));
    EXPECT_GE(dotsOn(0, 3840, DarkGreen, 9300), 150);
}

TEST_F(SamplingTickTest, AsymRowWithProbesDrawsItsReferenceLineEveryTick) {
    startTraces();
    SelectionStartForm& sel = st->SelectionStart();
    runEngine(2, 5);  // LE3
    s().CalReference[2] = 100;
    const int y = 8 * 255 - 8 * 100;
    struct Case {
        const char* caption;
        int probes;
        bool line;
    };
    const Case cases[] = {{"Asym", 1, true}, {"Asym", 0, false}, {"Normal", 1, false}, {"Asym ", 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.caption) + " probes " + std::to_string(k.probes));
        sel.modeLabel(2).setCaption(k.caption);
        settings().Check4[2].setValue(k.probes);
        paintStrip(2, ColorYellow);
        ASSERT_TRUE(runTicks(2));
        EXPECT_EQ(dotsOn(4678, y, ColorWhite) >= 38, k.line);
        paintStrip(2, ColorYellow);
        ASSERT_TRUE(runTicks(2));
        EXPECT_EQ(dotsOn(4678, y, ColorWhite) >= 38, k.line) << "again on the next tick";
    }
    // LE1 has no reference line.
    sel.modeLabel(0).setCaption("Asym");
    settings().Check4[0].setValue(1);
    s().CalReference[0] = 100;
    runEngine(0, 5);
    paintStrip(0, ColorYellow);
    ASSERT_TRUE(runTicks(0));
    EXPECT_EQ(dotsOn(0, y, ColorWhite), 0);
}

TEST_F(SamplingTickTest, CurvesStayInsideTheirStrip) {
    startTraces();
    // LE5's strip lies under LE1's: a value above 255 must not reach it, one
    // below 0 must not fall out of the picture.
    struct Case {
        const char* what;
        int mat;
        const char* sht;
        Color colour;
        int y;
    };
    const Case cases[] = {
        {"MAT 200 C drawn doubled", 200, "---", ColorYellow, 2115 + 8},
        {"SHT 300", 0, "300", 11587071, 2115 + 8},
        {"SHT -40", 0, "-40", 11587071, 2115 + 8 * 256},
        {"SHT 254.5", 0, "254.5", 11587071, 2115 + 8 * 2},  // to the even neighbour
    };
    s().ShtTraceLE = 5;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        runEngine(4, 5);
        s().MatTemperature[4] = k.mat;
        log().Label41[4].setCaption(k.sht);
        s().TraceCursor[4] = 100;
        ASSERT_TRUE(runTicks(4));
        log().Picture13.box(0, 0, TraceAreaWidth, TraceAreaBottom, DarkBlue, true);
        ASSERT_TRUE(runTicks(4));
        EXPECT_EQ(at(7 * 101, k.y), k.colour);
        EXPECT_TRUE(column(7 * 101, 0, 2106, DarkBlue)) << "LE1's strip untouched";
    }
}

}  // namespace
}  // namespace le
