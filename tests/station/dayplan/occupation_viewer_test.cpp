// The occupation viewer on saved day bars: the list of saved days, a day's
// bars loaded (an empty bar for a missing file), the on/off read-out with its
// times and the pointer read-out.
#include <QImage>

#include <string>
#include <vector>

#include "dayplan/occupation_viewer.h"
#include "dayplan/visualiser_images_hms_form.h"
#include "platform/bitmap_file.h"
#include "state/colors.h"
#include "station/main_window_fixture.h"

namespace le {
namespace {

// A saved day bar: 769 x 25 pixels (11535 x 375 twips), idle grey.
QImage idleBar() {
    QImage img(769, 25, QImage::Format_RGB32);
    img.fill(qRgb(224, 224, 224));
    return img;
}
// Pixels from..to (both included) of every row in a colour.
void paint(QImage& img, int from, int to, QRgb c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = from; x <= to; ++x) img.setPixel(x, y, c);
}

struct OccupationViewerTest : MainWindowTest {
    void save(const std::string& name, const QImage& img) {
        fs::create_directories(programPath("Images_Traces"));
        ASSERT_TRUE(writeBmpFile(programPath("Images_Traces\\" + name), img));
    }
    VisualiserImagesHMSForm& open() {
        start();
        VisualiserImagesHMSForm& w = st->VisualiserImagesHMS();
        w.show();
        advance(150);
        return w;
    }
    void chooseDay(VisualiserImagesHMSForm& w, const std::string& item) {
        for (int k = 0; k < w.List3.listCount(); ++k)
            if (w.List3.list(k) == item) {
                w.List3.userSelect(k);
                return;
            }
        ADD_FAILURE() << "no day " << item;
    }
};

TEST(CalculTest, BarPositionsAsHoursAndMinutes) {
    const std::pair<long, const char*> cases[] = {{4560, " 9h30"}, {4392, " 9h09"}, {0, " 0h00"}, {1, " 0h00"},
                                                  {3880, " 8h05"}, {5040, " 10h30"}, {11519, " 23h59"}};
    for (const auto& [ret, text] : cases) EXPECT_EQ(calculText(ret), text) << ret;
}

TEST(DayListItemTest, OnlyTheLE1BarOfADayMakesAnItem) {
    EXPECT_EQ(dayListItem("31.12.2024_02.bmp"), " 2024.12.31");
    for (const char* name : {"31.12.2024_03.bmp", "31.12.2024_09.bmp", "x_02.bmp", "02.bmp", "ab.cd.efgh_02.bmp",
                             "31.12.2024_2.bmp"})
        EXPECT_EQ(dayListItem(name), "") << name;
}

TEST_F(OccupationViewerTest, SavedDaysListNewestFirst) {
    for (const char* day : {"31.12.2024", "02.01.2025", "01.01.2025"}) save(std::string(day) + "_02.bmp", idleBar());
    save("01.01.2025_03.bmp", idleBar());
    save("x_02.bmp", idleBar());
    VisualiserImagesHMSForm& w = open();
    EXPECT_EQ(w.List3.items(), (std::vector<std::string>{" 2025.01.02", " 2025.01.01", " 2024.12.31"}));
    EXPECT_EQ(w.Label9.caption(), "");
    // The hour grid lies under the bars: a dot at 0 h, the top of the grid.
    const int left = w.GridArea.left();
    EXPECT_EQ(w.GridArea.point(720 - left, 0), 8388608);
    EXPECT_EQ(w.GridArea.point(720 + 480 * 24 - left, 60), 8388608);
    const auto& numbers = w.GridArea.printedTexts();
    ASSERT_EQ(numbers.size(), 25u);
    const int labelsTop = VisualiserImagesHMSForm::GridLabelsTop - w.GridArea.top();
    EXPECT_EQ(numbers[0].text, " 0");
    EXPECT_EQ(numbers[0].x, 720 - 75 - left);
    EXPECT_EQ(numbers[0].y, labelsTop);
    EXPECT_EQ(numbers[10].text, " 10");
    EXPECT_EQ(numbers[10].x, 720 + 4800 - 150 - left);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(OccupationViewerTest, ADayShowsItsBarsAndTheReadOutGivesOnAndOffTimes) {
    // LE-1 green from the left edge to 9h30 (pixel 303 ends at twip 4559),
    // and from 12h00 to 14h00 with a black mark at 13h00.
    QImage le1 = idleBar();
    paint(le1, 0, 303, qRgb(0, 255, 0));
    paint(le1, 384, 447, qRgb(0, 255, 0));
    paint(le1, 416, 416, qRgb(0, 0, 0));
    save("02.01.2025_02.bmp", le1);
    QImage le2 = idleBar();
    paint(le2, 10, 20, qRgb(0, 255, 0));
    save("02.01.2025_03.bmp", le2);
    QImage red = idleBar();
    paint(red, 0, 768, qRgb(255, 0, 0));
    save("01.01.2025_02.bmp", red);
    save("01.01.2025_04.bmp", red);  // LE-3 only on the first day

    VisualiserImagesHMSForm& w = open();
    w.Picture1.userMouseDown({});
    EXPECT_EQ(w.List2.listCount(), 0);  // nothing loaded yet

    chooseDay(w, " 2025.01.01");
    EXPECT_EQ(w.Picture3.point(100, 150), 255);
    EXPECT_EQ(w.List3.listCount(), 0);  // the day list is back 100 ms later
    advance(150);
    EXPECT_EQ(w.List3.listCount(), 2);
    EXPECT_EQ(w.List3.listIndex(), -1);
    chooseDay(w, " 2025.01.02");
    EXPECT_EQ(w.Label9.caption(), "Visualise la date du : 02.01.2025");
    // LE-3 has no bar that day: empty, not the first day's.
    EXPECT_EQ(w.Picture3.point(100, 150), ColorBarIdle);
    EXPECT_EQ(w.Picture8.point(100, 150), ColorBarIdle);

    w.Picture1.userMouseDown({2, 0, 50, 50});
    EXPECT_EQ(w.List2.items(), (std::vector<std::string>{
                                   "1  H= 65280       0h00",
                                   "4560  L= 14737632   9h30",
                                   "5760  H= 65280       12h00",
                                   "6240  L= 0   13h00",
                                   "6255  H= 65280       13h01",
                                   "6720  L= 14737632   14h00",
                               }));
    w.Picture2.userMouseDown({});
    EXPECT_EQ(w.List2.items(),
              (std::vector<std::string>{"150  H= 65280       0h18", "315  L= 14737632   0h39"}));
    advance(150);
    EXPECT_EQ(w.List2.listCount(), 2);  // kept until the next press
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(OccupationViewerTest, PointerReadOutOverTheBars) {
    VisualiserImagesHMSForm& w = open();
    w.Picture1.userMouseMove({0, 0, 4560, 120});
    EXPECT_EQ(w.Label10.caption(), "X= 4560");
    EXPECT_EQ(w.Label11.caption(), "Y= 120");
    w.Picture4.userMouseMove({0, 0, 30, 45});
    EXPECT_EQ(w.Label10.caption(), "30");
    EXPECT_EQ(w.Label11.caption(), "45");
    // The bars of LE-7 and LE-8 have no read-outs.
    w.Picture8.userMouseMove({0, 0, 700, 60});
    EXPECT_EQ(w.Label10.caption(), "30");
    w.Picture7.userMouseDown({1, 0, 700, 60});
    EXPECT_EQ(w.List2.listCount(), 0);
}

TEST_F(OccupationViewerTest, WithoutImagesFolderTheListIsEmptyAndClosingForgetsEverything) {
    VisualiserImagesHMSForm& w = open();
    EXPECT_EQ(w.List3.listCount(), 0);
    w.Label9.setCaption("x");
    w.userClose();
    EXPECT_FALSE(st->VisualiserImagesHMS.loaded());
    save("03.01.2025_02.bmp", idleBar());
    VisualiserImagesHMSForm& again = st->VisualiserImagesHMS();
    advance(150);
    EXPECT_EQ(again.Label9.caption(), "");
    EXPECT_EQ(again.List3.items(), std::vector<std::string>{" 2025.01.03"});
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
