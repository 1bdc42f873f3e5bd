// The boxes that name a file of the program folder, or of the station home,
// show every byte of its path that is not printable ASCII as \xHH, as the
// error log and the error list do: a program folder or a home whose name
// holds an escape, a C1 control, a change of writing direction or a byte no
// UTF-8 text holds shows it byte for byte, and a plain name as it stands.
// Each box is raised as the user meets it: a save or a read that fails (a
// folder in the file's place, a file missing), a refused login or counter
// reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "operation/control_lfc_alarm_form.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "service/coefficients_form.h"
#include "service/counter_codes.h"
#include "service/dravo_parameters_form.h"
#include "service/usures_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/settings_files.h"
#include "shell/software_settings_form.h"
#include "station/outside_bytes.h"
#include "station/station_fixture.h"

namespace le {
namespace {

// Where a case's text names the folder that holds its file.
constexpr const char* Folder = "<folder>";

std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find(Folder); at != std::string::npos; at = text.find(Folder, at + folder.size()))
        text.replace(at, std::string(Folder).size(), folder);
    return text;
}

struct BoxesTest : StationFixture {
    BoxesTest() { errorsExpected = true; }  // the failures are logged too

    LogForm& log() { return st->Log(); }
    const std::vector<ShownBox>& boxes() { return Dialogs::instance().shown(); }
    // A folder where the file of the program folder belongs: a save over it
    // fails ("Is a directory").
    void folderInPlace(const std::string& name) {
        const fs::path p = hostPath(st->s.ProgramFolder + "\\" + name);
        fs::remove(p);
        fs::create_directories(p / "x");
    }
    // A press on LE1's cell of a light probe (LFC-2 or LFC-3), the probe's
    // box ticked: its reference dialog opens.
    void pressProbeCell(Label& cell) {
        st->SoftwareSettings().Check4[0].setValue(1);
        cell.userMouseDown(MouseEvent{1, 0, 100, 50});
        advance(60);
    }
    // The parameter window names LE1: its disk buttons are usable.
    void nameParameterEngine() {
        st->s.SelectedLE = 1;
        st->DravoParameters().Label64.setCaption("Selected LE : 1");
        advance(300);
    }
    // The wear-counter window in its reset mode, a code typed for the S-Lamp
    // counter.
    void resetModeTyped() {
        log().mnuArdwUptime.userClick();
        advance(300);
        UsuresForm& w = st->Usures();
        w.Check1.userClick();
        advance(250);
        w.Text1[0].userType("a");
    }
    // The station started in a program folder of drive C: of that name.
    void startIn(const std::string& folderName) {
        st.reset();
        fs::create_directories(driveCRoot() / folderName);
        setCurrentDirectory("C:\\" + folderName);
        station().Log().show();
        advance(1500);
        ASSERT_EQ(st->s.ProgramFolder, "C:\\" + folderName);
    }
};

// One box: what prepares it (not counted), what raises it, how many boxes
// that raises, and the text of the last.
struct BoxCase {
    const char* name;
    std::function<void(BoxesTest&)> prepare;
    std::function<void(BoxesTest&)> raise;
    std::size_t shown;
    std::string text;
};

TEST_F(BoxesTest, APathInAProgramFolderIsShownWithItsOutsideBytesAsHex) {
    const std::vector<BoxCase> cases = {
        {"the LFC alarm window's Quit",
         [](BoxesTest& t) {
             t.folderInPlace("ConsSliderLCF.ini");
             t.st->ControlLfcAlarm().show();
         },
         [](BoxesTest& t) { t.st->ControlLfcAlarm().mnuQuit.userClick(); }, 1,
         "The file <folder>\\ConsSliderLCF.ini can't be written ! "},
        {"the LFC-2 reference's Valide",
         [](BoxesTest& t) {
             t.folderInPlace("Level.LFC2b.ini");
             t.pressProbeCell(t.log().Label37[0]);
             t.st->RefCapteurLFC2().Text1.setText("10");
         },
         [](BoxesTest& t) { t.st->RefCapteurLFC2().Valide.userClick(); }, 1,
         "The file <folder>\\Level.LFC2b.ini can't be written ! "},
        {"the LFC-3 reference's Valide",
         [](BoxesTest& t) {
             t.folderInPlace("Level.LFC3b.ini");
             t.pressProbeCell(t.log().Label42[0]);
         },
         [](BoxesTest& t) { t.st->RefLevelTrigLFC3().Valide.userClick(); }, 1,
         "The file <folder>\\Level.LFC3b.ini can't be written ! "},
        {"the registers read from the disk",
         [](BoxesTest& t) {
             t.nameParameterEngine();
             fs::remove(hostPath(t.st->s.ProgramFolder + "\\ParamSt.ini"));
         },
         [](BoxesTest& t) { t.st->DravoParameters().ReadParamHdd.userClick(); }, 1,
         "The file <folder>\\ParamSt.ini can't be read ! "},
        {"the registers stored on the disk", [](BoxesTest& t) { t.folderInPlace("ParamSt.ini"); },
         [](BoxesTest& t) { t.st->DravoParameters().WriteConfHdd.userClick(); }, 1,
         "The file <folder>\\ParamSt.ini can't be written ! "},
        {"the coefficients window opened on a missing file",
         [](BoxesTest& t) { fs::remove(hostPath(t.st->s.ProgramFolder + "\\Coefficients2.ini")); },
         [](BoxesTest& t) {
             t.log().mnuCoeff.userClick();
             t.advance(300);
         },
         1,
         "<folder>\\Coefficients2.ini is missing or holds fewer than 120 items: the coefficients it lacks show their "
         "defaults."},
        {"the coefficients window's save",
         [](BoxesTest& t) {
             t.st->Coefficients().Text1[0].setText("3");
             t.folderInPlace("Coefficients2.ini");
         },
         [](BoxesTest& t) {
             t.st->Coefficients().userClose();
             t.advance(10);
         },
         1, "The display coefficients could not be saved in <folder>\\Coefficients2.ini (Is a directory)."},
        {"the COM-port window's OK",
         [](BoxesTest& t) {
             t.folderInPlace("ParamComx2.ini");
             t.advance(3500);  // "Connect/Disconnect" takes its click 3 s after the start
             t.log().ActiveDesactiveRS232.userClick();
         },
         [](BoxesTest& t) { t.st->ConfigurationRS232().Command1.userClick(); }, 1,
         "The file <folder>\\ParamComx2.ini can't be written ! \nThe ports are set as chosen, for this run only."},
        {"Quit with a day bar it cannot save",
         [](BoxesTest& t) { t.folderInPlace("Images_Traces\\14.12.2026_02.bmp"); },
         [](BoxesTest& t) {
             Dialogs::instance().scriptAnswer(AnswerYes);     // "Are you sure ..."
             Dialogs::instance().scriptAnswer(AnswerCancel);  // the station runs on
             t.log().mnuQuit.userClick();
             t.advance(0);  // the answers come from the event loop, as the user's
         },
         2,
         "The station could not save:\n<folder>\\Images_Traces\\14.12.2026_02.bmp (Is a directory)\n\nQuit anyway? "
         "OK: the station ends without them. Cancel: the station runs on; Quit saves them again."},
    };
    for (const OutsideBytes& bytes : outsideBytes()) {
        SCOPED_TRACE(bytes.name);
        startIn(bytes.bytes);
        const std::string folder = "C:\\" + bytes.written;
        for (const BoxCase& c : cases) {
            SCOPED_TRACE(c.name);
            c.prepare(*this);
            Dialogs::instance().reset();
            c.raise(*this);
            ASSERT_EQ(boxes().size(), c.shown) << (boxes().empty() ? "no box" : boxes().back().text);
            EXPECT_EQ(boxes().back().text, withFolder(c.text, folder));
        }
        EXPECT_FALSE(st->ended) << "Cancel keeps the station";
    }
}

// The station home (LE_STATION_HOME) holds drive C: and station.conf: the
// boxes that say where the password file, the access-code file and the
// installation's settings belong on this computer show its name byte for
// byte.
TEST_F(BoxesTest, APathInTheStationHomeIsShownWithItsOutsideBytesAsHex) {
    const std::vector<BoxCase> cases = {
        {"a login without a password file", [](BoxesTest&) {},
         [](BoxesTest& t) {
             t.log().Text1.setText("Op1");
             t.log().OkStart.userClick();
         },
         1,
         "The password file cannot be read: it is missing. No password can be accepted.\nIt belongs at "
         "C:\\WINDOWS\\system32\\Name.inc (on this computer: <folder>/drive_c/WINDOWS/system32/Name.inc) and holds "
         "two lines: the operator password, then the service password.\nThe start-up makes it from the "
         "installation's default passwords, but <folder>/station.conf is missing."},
        {"a counter reset without a configured code",
         [](BoxesTest& t) { t.resetModeTyped(); },
         [](BoxesTest& t) { t.st->Usures().Activation[0].userClick(); }, 1,
         "No access code is configured for the S-Lamp counter reset. Set s_lamp_reset_code in <folder>/station.conf "
         "(the code file C:\\WINDOWS\\system32\\SWord.inx is made from it when missing)."},
        {"a counter reset with a folder in place of the code file",
         [](BoxesTest& t) {
             t.advance(2100);  // the hold after the last press
             t.st->Usures.unload();
             fs::create_directories(hostPath(CounterCodesFilePath));
             t.resetModeTyped();
         },
         [](BoxesTest& t) { t.st->Usures().Activation[0].userClick(); }, 1,
         "The access-code file cannot be read: a folder stands in its place. No counter can be reset.\nIt belongs at "
         "C:\\WINDOWS\\system32\\SWord.inx (on this computer: <folder>/drive_c/WINDOWS/system32/SWord.inx) and holds "
         "three lines: the S-Lamp, H-Lamp and Magnetron reset codes."},
    };
    for (const OutsideBytes& bytes : outsideBytes()) {
        SCOPED_TRACE(bytes.name);
        st.reset();
        const fs::path odd = home / bytes.bytes;
        ::setenv("LE_STATION_HOME", odd.c_str(), 1);
        setDriveCRoot({});
        fs::create_directories(driveCRoot() / "Station");
        setCurrentDirectory("C:\\Station");
        // The login pane at the start: the start-up password option ticked.
        std::string settings = defaultParamLogStartBytes();
        settings[22 * 3] = '1';
        ASSERT_TRUE(writeFileAtomic(hostPath("C:\\Station\\Param4LogStart.ini"), settings));
        station().Log().show();
        advance(1500);
        ASSERT_TRUE(log().Picture12.visible()) << "the login pane";
        const std::string folder = (home.string()) + "/" + bytes.written;
        for (const BoxCase& c : cases) {
            SCOPED_TRACE(c.name);
            if (std::string(c.name).find("counter") != std::string::npos && log().Picture12.visible()) {
                // The service mode opens the wear counters: the pane goes
                // with a login the station accepts.
                fs::create_directories(hostPath(PasswordFilePath).parent_path());
                ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n",
                                            fs::perms::owner_read | fs::perms::owner_write));
                Dialogs::instance().reset();
                log().Text1.setText("Serv2");
                log().OkStart.userClick();
                advance(300);
                ASSERT_FALSE(log().Picture12.visible()) << (boxes().empty() ? "" : boxes().back().text);
            }
            c.prepare(*this);
            Dialogs::instance().reset();
            c.raise(*this);
            ASSERT_EQ(boxes().size(), c.shown) << (boxes().empty() ? "no box" : boxes().back().text);
            EXPECT_EQ(boxes().back().text, withFolder(c.text, folder));
        }
    }
}

}  // namespace
}  // namespace le
