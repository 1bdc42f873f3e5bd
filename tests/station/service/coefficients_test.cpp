// The display coefficients window: its load pass and save on the file,
// the packing of the columns of the activated engines, an edit reaching the
// engine rows only once the window is closed, and the refusal of entries
// that are no number.
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "service/coefficients.h"
#include "service/coefficients_form.h"
#include "shell/software_settings_form.h"
#include "station/bad_numbers.h"
#include "station/link_station_fixture.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

std::string defaultFile() {
    std::string out;
    for (int i = 0; i < 8; ++i)
        for (const char* c : DefaultCoefficients) out += std::string(c) + "\r\n";
    return out;
}

struct CoefficientsTest : OperationTest {
    void activate(std::initializer_list<int> engines) {
        for (int i = 0; i < EngineCount; ++i) {
            bool on = false;
            for (int e : engines) on = on || e == i;
            station().SoftwareSettings().Check1[i].setValue(on ? 1 : 0);
        }
    }
    CoefficientsForm& open() {
        log().mnuCoeff.userClick();
        advance(300);
        return station().Coefficients();
    }
    void close() {
        station().Coefficients().userClose();
        advance(10);
    }
    const std::vector<ShownBox>& boxes() { return Dialogs::instance().shown(); }
};

TEST_F(CoefficientsTest, OpenAndCloseWithoutAnEditLeaveTheFileByteForByte) {
    startUp();
    ASSERT_EQ(file("Coefficients2.ini"), defaultFile());  // made by the first start
    EXPECT_EQ(s().CoefficientTable(10, 7), "4");          // and the table filled
    activate({0, 1, 2, 3, 4, 5});
    CoefficientsForm& w = open();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.Text1[0].text(), "1");
    EXPECT_EQ(w.Text8[11].text(), "2");
    EXPECT_TRUE(w.Text1[10].visible());
    EXPECT_FALSE(w.Text1[5].visible());
    EXPECT_FALSE(w.Label2[12].visible());
    EXPECT_EQ(w.Label1[3].caption(), "[RH]");
    close();
    EXPECT_FALSE(station().Coefficients.loaded());
    EXPECT_EQ(file("Coefficients2.ini"), defaultFile());
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(CoefficientsTest, HiddenRowsAndTheLastEnginesAreCarriedThrough) {
    std::string content;
    for (int n = 0; n < 120; ++n) content += std::to_string(n) + ".5\r\n";
    ASSERT_TRUE(writeFileAtomic(programPath("Coefficients2.ini"), content));
    startUp();
    CoefficientsForm& w = open();
    EXPECT_EQ(w.Text7[6].text(), "96.5");  // item 15 * 6 + 6
    EXPECT_EQ(w.Text8[14].text(), "119.5");
    close();
    EXPECT_EQ(file("Coefficients2.ini"), content);
}

TEST_F(CoefficientsTest, ColumnsOfActivatedEnginesArePackedToTheLeft) {
    startUp();
    activate({0, 2, 4, 5});
    CoefficientsForm& w = open();
    const int expected[] = {5160, -1, 5880, -1, 6600, 7320, 9480, 10200};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const bool shown = expected[i] >= 0;
        EXPECT_EQ(w.header(i).visible(), shown);
        EXPECT_EQ(w.boxes(i)[0].visible(), shown);
        if (shown) {
            EXPECT_EQ(w.header(i).left(), expected[i]);
            EXPECT_EQ(w.boxes(i)[11].left(), expected[i]);
        }
    }
    // LE5 deactivated while open: LE6 moves left; activated again, LE6 goes
    // back but LE5 stays hidden until the next opening.
    station().SoftwareSettings().Check1[4].setValue(0);
    advance(200);
    EXPECT_FALSE(w.Text5[0].visible());
    EXPECT_EQ(w.Text6[0].left(), 6600);
    station().SoftwareSettings().Check1[4].setValue(1);
    advance(200);
    EXPECT_FALSE(w.Text5[0].visible());
    EXPECT_EQ(w.Text6[0].left(), 7320);
    close();
    open();
    EXPECT_TRUE(station().Coefficients().Text5[0].visible());
}

TEST_F(CoefficientsTest, AnEntryThatIsNoNumberIsRefusedAndTheOldValueKept) {
    startUp();
    CoefficientsForm& w = open();
    w.Text3[1].setText("1,5");
    w.Text1[10].setText(" 4.5 ");
    w.Text2[0].setText("abc");
    close();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, " Warning!");
    EXPECT_EQ(boxes()[0].text,
              "Coefficients are numbers, with a point as decimal point.\n"
              "LE-2 [LPC]: \"abc\" is not a number, 1 is kept.\n"
              "LE-3 [LFC]: \"1,5\" is not a number, 1 is kept.\n");
    EXPECT_EQ(s().CoefficientTable(1, 2), "1");
    EXPECT_EQ(s().CoefficientTable(0, 1), "1");
    EXPECT_EQ(s().CoefficientTable(10, 0), " 4.5 ");
    // Every item stays one item: the file reads back as 120.
    auto r = LineItemReader::open("C:\\Station\\Coefficients2.ini");
    ASSERT_TRUE(r);
    std::vector<std::string> items;
    while (!r->atEnd()) items.push_back(r->readText());
    ASSERT_EQ(items.size(), 120u);
    EXPECT_EQ(items[15 * 2 + 1], "1");
    EXPECT_EQ(items[10], "4.5");
}

// Only decimal numbers with a point pass, as the refusal says: the other
// forms a general number conversion takes (hexadecimal, octal, exponents,
// type suffixes) are refused like any text, and the value before is kept.
TEST_F(CoefficientsTest, OnlyDecimalNumbersWithAPointPass) {
    startUp();
    CoefficientsForm& w = open();
    const struct {
        const char* text;
        bool passes;
    } cases[] = {{"&H10", false}, {"&O17", false}, {"&h1F", false}, {"1E3", false}, {"2D1", false},
                 {"12%", false},  {"7#", false},   {"1.2.3", false}, {"-", false},  {".", false},
                 {"1 2", false},  {"+-1", false},  {"16", true},     {"0.25", true}, {"-1.5", true},
                 {".5", true},    {"+3", true},    {" 2.0 ", true},  {"3.", true}};
    const int shownRows[] = {0, 1, 2, 3, 4, 10, 11};
    int k = 0;
    for (const auto& c : cases) {
        w.boxes(k / 7)[shownRows[k % 7]].setText(c.text);
        ++k;
    }
    close();
    ASSERT_EQ(boxes().size(), 1u);
    k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int engine = k / 7, row = shownRows[k % 7];
        EXPECT_EQ(s().CoefficientTable(row, engine), c.passes ? c.text : DefaultCoefficients[row]);
        EXPECT_EQ(boxes()[0].text.find(std::string("\"") + c.text + "\" is not a number") != std::string::npos,
                  !c.passes);
        ++k;
    }
}

TEST_F(CoefficientsTest, MissingItemsTakeTheirDefaultsAndAreReportedOnce) {
    errorsExpected = true;  // the start-up's reading of the short file is in the error log
    ASSERT_TRUE(writeFileAtomic(programPath("Coefficients2.ini"), "3\r\n7\r\n"));
    startUp();
    EXPECT_NE(file("Errors.log").find("Coefficients2.ini: 118 items passed over"), std::string::npos);
    CoefficientsForm& w = open();
    EXPECT_EQ(w.Text1[0].text(), "3");
    EXPECT_EQ(w.Text1[1].text(), "7");
    EXPECT_EQ(w.Text1[2].text(), "1");
    EXPECT_EQ(w.Text4[10].text(), "4");
    EXPECT_EQ(s().CoefficientTable(11, 3), "2");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("fewer than 120 items"), std::string::npos);
    close();
    std::string expected = "3\r\n7\r\n" + defaultFile().substr(6);
    EXPECT_EQ(file("Coefficients2.ini"), expected);
}

TEST_F(CoefficientsTest, ClosedBeforeItsLoadPassTheWindowSavesNothing) {
    startUp();
    log().mnuCoeff.userClick();
    advance(20);
    close();
    EXPECT_EQ(file("Coefficients2.ini"), defaultFile());
    EXPECT_EQ(s().CoefficientTable(0, 0), "1");
}

TEST_F(CoefficientsTest, ASaveThatFailsSaysSo) {
    startUp();
    CoefficientsForm& w = open();
    w.Text1[0].setText("3");
    // The file's place taken by a folder: the rename over it fails.
    fs::remove(programPath("Coefficients2.ini"));
    fs::create_directories(programPath("Coefficients2.ini") / "x");
    close();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "The display coefficients could not be saved in C:\\Station\\Coefficients2.ini (Is a directory).");
    EXPECT_EQ(s().CoefficientTable(0, 0), "3");
}

// A coefficient of the rows the display multiplies (LPC, LFC, VIS, RH, IR)
// that no reading can be multiplied by, a bad number or one whose product
// overflows: the start-up takes its default and says the file once; the
// window shows the default and says so; the engine's cell shows the reading
// times the default, never "Inf".
TEST_F(CoefficientsTest, CoefficientsNoReadingCanBeMultipliedByTakeTheirDefaultAndAreSaid) {
    errorsExpected = true;
    std::vector<std::pair<std::string, std::string>> cases;  // the text, as a message quotes it
    for (const BadNumber& b : badNumbers())
        if (!b.text.empty()) cases.emplace_back(b.text, b.quoted);  // an empty item is a missing one
    cases.emplace_back("1E+308", "\"1E+308\"");
    cases.emplace_back("-1E+308", "\"-1E+308\"");
    for (const auto& [text, quoted] : cases) {
        SCOPED_TRACE(quoted);
        st.reset();
        Dialogs::instance().reset();
        fs::remove(programPath("Errors.log"));
        std::string content;
        for (int n = 0; n < 120; ++n)
            content += (n == 3 ? text : std::string(DefaultCoefficients[static_cast<std::size_t>(n % 15)])) + "\r\n";
        ASSERT_TRUE(writeFileAtomic(programPath("Coefficients2.ini"), content));
        startUp();
        EXPECT_EQ(s().CoefficientTable(3, 0), "1");
        const std::vector<std::string> logged = splitLines(file("Errors.log"));
        ASSERT_EQ(logged.size(), 1u) << file("Errors.log");
        EXPECT_EQ(logged[0].substr(20), "| Log | StartupInitialiser | Coefficients2.ini: 1 display coefficient is no "
                                        "number a reading can be multiplied by, the default used: LE1 RH " + quoted);
        CoefficientsForm& w = open();
        EXPECT_EQ(w.Text1[3].text(), "1");
        ASSERT_EQ(boxes().size(), 1u);
        const std::string& said = boxes()[0].text;
        EXPECT_EQ(said.rfind("C:\\Station\\Coefficients2.ini: 1 coefficient is no number a reading can be multiplied "
                             "by (LE1 RH \"", 0),
                  0u)
            << said;
        EXPECT_EQ(said.substr(said.size() - 24), "): it shows its default.") << said;
        close();
    }

    // The reading as shown with the coefficients: times the default.
    addEngine(0);
    station().SoftwareSettings().Check1[0].setValue(1);
    station().SoftwareSettings().Check2.setValue(1);
    connect({0});
    ASSERT_EQ(s().FrameValidMarker[0], FrameSyncValue);
    EXPECT_EQ(log().Label35[0].caption(), cstr(s().RhValue[0]));
}

// LE3's LFC reading of 150 shown with its coefficient.
struct CoefficientDisplayTest : linktest::LinkStationTest {};

TEST_F(CoefficientDisplayTest, AnEditReachesTheDisplayOnlyAfterClosing) {
    openPort(2);
    st->SoftwareSettings().Check1[2].setValue(1);
    st->SoftwareSettings().Check2.setValue(1);  // display with coefficients
    sendFrame(2, linktest::kRunning);
    EXPECT_EQ(log().Label32[2].caption(), "150");

    log().mnuCoeff.userClick();
    advance(300);
    CoefficientsForm& w = st->Coefficients();
    w.Text3[1].setText("2");
    sendFrame(2, linktest::kRunning);
    EXPECT_EQ(s().CoefficientTable(1, 2), "1");
    EXPECT_EQ(log().Label32[2].caption(), "150");

    w.userClose();
    EXPECT_EQ(s().CoefficientTable(1, 2), "2");
    sendFrame(2, linktest::kRunning);
    EXPECT_EQ(log().Label32[2].caption(), "300");
    EXPECT_EQ(file("Coefficients2.ini").substr(0, 3 * 32), defaultFile().substr(0, 3 * 30) + "1\r\n2\r\n");
}

}  // namespace
}  // namespace le
