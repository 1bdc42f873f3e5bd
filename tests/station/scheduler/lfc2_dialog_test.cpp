// The LFC-2 reference dialog: opened by a press on an engine's LFC-2 cell
// beside the press, its reference typed as "---" or a level 0..255 and
// validated into the references of the main window and Level.LFC2b.ini;
// anything else refused with the file untouched.
#include <string>
#include <vector>

#include "platform/paths.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "shell/software_settings_form.h"
#include "station/bad_numbers.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct Lfc2DialogTest : SchedulerTest {
    RefCapteurLFC2Form& d() { return station().RefCapteurLFC2(); }
    bool open() { return station().RefCapteurLFC2.loaded() && d().visible(); }

    void press(int i, double x = 300, double y = 100) {
        station().SoftwareSettings().Check4[i].setValue(1);
        log().Label37[i].userMouseDown(MouseEvent{1, 0, x, y});
        advance(30);
    }
    // Engine i's reference typed and validated.
    void validate(int i, const std::string& typed) {
        press(i);
        d().Text1.setText(typed);
        d().Valide.userClick();
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        const std::string f = file("Level.LFC2b.ini");
        std::size_t pos = 0;
        while (pos < f.size()) {
            std::size_t end = f.find("\r\n", pos);
            if (end == std::string::npos) end = f.size();
            out.push_back(f.substr(pos, end - pos));
            pos = end + 2;
        }
        return out;
    }
};

TEST_F(Lfc2DialogTest, OpensBesideThePressLowerForEachEngineFurtherDown) {
    startUp();
    log().move(500, 400, log().width(), log().height());
    press(0, 300, 100);
    ASSERT_TRUE(open());
    EXPECT_EQ(d().left(), 500 + 300 + 6800);
    const int top0 = d().top();
    EXPECT_EQ(top0, 400 + 100 + 1850);
    EXPECT_EQ(d().Label2.caption(), "1");
    d().Command1.userClick();
    EXPECT_FALSE(station().RefCapteurLFC2.loaded());

    s().CalText[3] = "42";
    press(3, 300, 100);
    EXPECT_EQ(d().top() - top0, 690);
    EXPECT_EQ(d().Label2.caption(), "4");
    EXPECT_EQ(d().Text1.text(), "42");  // as held before the file is read
    EXPECT_EQ(s().CalText[3], "0");     // then the file's text

    // An engine without the probes opens nothing.
    d().Command1.userClick();
    station().SoftwareSettings().Check4[5].setValue(0);
    log().Label37[5].userMouseDown(MouseEvent{1, 0, 10, 10});
    advance(30);
    EXPECT_FALSE(station().RefCapteurLFC2.loaded());
}

TEST_F(Lfc2DialogTest, ValideStoresTheReferenceOfAllEightEngines) {
    startUp();
    ASSERT_EQ(lines().size(), 17u);  // the file a first start creates
    struct Case {
        const char* typed;
        int reference;
    };
    const Case cases[] = {{"---", 0}, {"128", 128}, {"12.5", 12}, {"13.5", 14}, {"255", 255}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        validate(2, c.typed);
        EXPECT_TRUE(boxes().empty());
        EXPECT_FALSE(station().RefCapteurLFC2.loaded());
        EXPECT_EQ(s().CalText[2], c.typed);
        EXPECT_EQ(s().CalReference[2], c.reference);
        const auto l = lines();
        ASSERT_EQ(l.size(), 16u);
        EXPECT_EQ(l[2], c.typed);
        EXPECT_EQ(l[8 + 2], " " + std::to_string(c.reference) + " ");
        EXPECT_EQ(l[0], "0");
        EXPECT_EQ(l[8], " 0 ");
    }
    // The main window's Cal column shows it within a second.
    validate(2, "---");
    station().SoftwareSettings().Check4[2].setValue(1);
    advance(1100);
    EXPECT_EQ(log().Label44[2].caption(), "[0]");
    validate(2, "128");
    advance(1100);
    EXPECT_EQ(log().Label44[2].caption(), "[128]");

    // Another engine keeps what was stored for this one.
    validate(6, "---");
    const auto l = lines();
    EXPECT_EQ(l[2], "128");
    EXPECT_EQ(l[10], " 128 ");
    EXPECT_EQ(l[6], "---");
    EXPECT_EQ(l[14], " 0 ");
}

// The dialog reads the whole file when it opens and writes it back whole:
// every other engine's text and reference come through in their own lines
// (each line differs from the lines beside it, so that two of them taken in
// each other's place show).
TEST_F(Lfc2DialogTest, EveryOtherEngineIsCarriedThroughInItsOwnLine) {
    startUp();
    std::string before;
    for (int k = 0; k < 8; ++k) before += std::to_string(11 + k) + "\r\n";
    for (int k = 0; k < 8; ++k) before += " " + std::to_string(21 + k) + " \r\n";
    ASSERT_TRUE(writeFileAtomic(programPath("Level.LFC2b.ini"), before));
    validate(2, "99");
    std::vector<std::string> expected;
    for (int k = 0; k < 8; ++k) expected.push_back(k == 2 ? "99" : std::to_string(11 + k));
    for (int k = 0; k < 8; ++k) expected.push_back(" " + std::to_string(k == 2 ? 99 : 21 + k) + " ");
    EXPECT_EQ(lines(), expected);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(s().CalReference[k], k == 2 ? 99 : 21 + k) << k;
}

TEST_F(Lfc2DialogTest, BadReferencesAreRefusedAndNothingIsStored) {
    startUp();
    validate(1, "100");
    const std::string before = file("Level.LFC2b.ini");
    // The bad numbers of a careless entry among them: nothing raises.
    std::vector<std::string> entries = {"300", "-1", "", "1,5", "abc", "255.6", " 12", "--", "1.2.3"};
    for (const BadNumber& bad : badNumbers()) entries.push_back(bad.text);
    for (const std::string& typed : entries) {
        SCOPED_TRACE(typed.substr(0, 20));
        Dialogs::instance().reset();
        validate(1, typed);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Value CAL must be --- or a number from 0 to 255 ");
        EXPECT_TRUE(open());
        EXPECT_EQ(d().Text1.text(), typed);
        EXPECT_EQ(s().CalText[1], "100");
        EXPECT_EQ(s().CalReference[1], 100);
        EXPECT_EQ(file("Level.LFC2b.ini"), before);
        d().Command1.userClick();
    }
}

TEST_F(Lfc2DialogTest, CancelStoresNothing) {
    startUp();
    validate(0, "90");
    const std::string before = file("Level.LFC2b.ini");
    press(0);
    d().Text1.setText("20");
    d().Command1.userClick();
    EXPECT_FALSE(station().RefCapteurLFC2.loaded());
    EXPECT_EQ(s().CalText[0], "90");
    EXPECT_EQ(s().CalReference[0], 90);
    EXPECT_EQ(file("Level.LFC2b.ini"), before);
}

}  // namespace
}  // namespace le
