// The login pane: opening behind the curtain, the password check against the
// password file, the set-up of each access mode, and what grants nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/access_rights.h"
#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "platform/dialogs.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/login.h"
#include "shell/software_settings_form.h"
#include "station/outside_bytes.h"
#include "station/station_fixture.h"

namespace le {
namespace {

using namespace std::string_literals;

// The settings file with the start-up password option ticked, LE1 and LE2
// in use and LE1's sample holder supervised.
std::string settingsFile(bool passwordOption) {
    std::vector<std::string> lines(52, "0");
    lines[0] = lines[1] = "1";
    lines[16] = "1";
    lines[22] = passwordOption ? "1" : "0";
    lines[33] = "Quenterak";
    lines[34] = lines[35] = lines[36] = "255";
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

struct LoginTest : StationFixture {
    LoginTest() { fs::create_directories(hostPath("C:\\WINDOWS\\system32")); }

    // Owner-only, as the station keeps it (others' reading is named at start-up).
    void writePasswords(const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomic(hostPath(PasswordFilePath), bytes, fs::perms::owner_read | fs::perms::owner_write));
    }
    // Starts the station as the program does and lets the pane open.
    LogForm& start(bool passwordOption = true) {
        EXPECT_TRUE(writeFileAtomic(programPath("Param4LogStart.ini"), settingsFile(passwordOption)));
        LogForm& log = station().Log();
        log.show();
        advance(300);
        return log;
    }
    void validate(const std::string& typed) {
        LogForm& log = station().Log();
        log.Text1.setText(typed);
        log.OkStart.userClick();
    }
    int mode() const { return st->s.AccessMode; }
};

TEST_F(LoginTest, PaneOpensBehindTheCurtainWithTheCustomerBanner) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    EXPECT_TRUE(log.Picture12.visible());
    EXPECT_EQ(log.Picture12.left(), log.width() / 2 - 3780 / 2);
    EXPECT_EQ(log.Picture12.top(), log.height() / 2 - 4020 / 2);
    EXPECT_EQ(log.Picture10.left(), 0);
    EXPECT_EQ(log.Picture10.top(), 0);
    EXPECT_EQ(log.Picture10.width(), log.width());
    EXPECT_EQ(log.Picture10.height(), 10920);
    EXPECT_EQ(log.Label29[6].caption(), "Quenterak");
    EXPECT_EQ(log.Label29[6].foreColor(), 16777215);
    EXPECT_EQ(log.Label29[6].backColor(), 0);
    EXPECT_FALSE(log.mnuFunctions.visible());
    EXPECT_FALSE(log.List4.visible());
    EXPECT_FALSE(log.List3.visible());
    EXPECT_FALSE(log.Label26[0].visible());
    EXPECT_FALSE(log.ActiveDesactiveRS232.visible());
    EXPECT_EQ(mode(), ServiceMode);  // the start-up's value until a login
}

// The password file is read anew at every validation; letter case is
// ignored, blanks are not; with two equal lines the second wins. An empty
// line opens no mode: an empty box never logs in.
TEST_F(LoginTest, PasswordDecidesTheMode) {
    struct Case {
        std::string file;
        std::string typed;
        int expected;
    };
    const Case cases[] = {
        {"\"Op1\"\r\n\"Serv2\"\r\n", "oP1", OperatorMode},
        {"\"Op1\"\r\n\"Serv2\"\r\n", "sERV2", ServiceMode},
        {"\"Op1\"\r\n\"Serv2\"\r\n", "Serv", LoginFailed},
        {"\"Same\"\r\n\"Same\"\r\n", "SAME", ServiceMode},
        {"\"\"\r\n\"Serv2\"\r\n", "", LoginFailed},
        {"\r\n\"Serv2\"\r\n", "", LoginFailed},
        {"\r\n\"Serv2\"\r\n", "serv2", ServiceMode},
        {"\"Op1\"\r\n\r\n", "", LoginFailed},
        {"\" Pad \"\r\n\"Serv2\"\r\n", "Pad", LoginFailed},
        {"\" Pad \"\r\n\"Serv2\"\r\n", " pAD ", OperatorMode},
        // Written by an older station: Latin-1 letters, the Windows code
        // page's signs, compared as the letters typed would be written there.
        {"\"Op\xE9ra\"\r\n\"Serv\xC9\"\r\n", "OP\u00C9RA", OperatorMode},
        {"\"Op\xE9ra\"\r\n\"Serv\xC9\"\r\n", "serv\u00E9", ServiceMode},
        {"\"Op\xE9ra\"\r\n\"Serv\xC9\"\r\n", "Opera", LoginFailed},
        {"\"Op\xE9ra\"\r\n\"Serv\xC9\"\r\n", "Op\u00C3\u00A9ra", LoginFailed},
        {"\"\x80uro\"\r\n\"Serv2\"\r\n", "\u20ACURO", OperatorMode},
        {"\"Op\u00E9ra\"\r\n\"Serv2\"\r\n", "op\u00C9ra", OperatorMode},
        // A DOS end-of-file mark after the lines, or right after the quote.
        {"\"Op1\"\r\n\"Serv2\"\r\n\x1A", "serv2", ServiceMode},
        {"\"Op1\"\r\n\"Serv2\"\x1A", "serv2", ServiceMode},
        {"\"Op1\"\r\n\"Serv2\"\r\n\x1A\x1A\xFF\xFE\x01", "op1", OperatorMode},
        // A third line in another encoding is not looked at: the two lines
        // stay UTF-8.
        {"\"\u00DCber\"\r\n\"Serv2\"\r\n\"caf\xE9\x01\"\r\n", "\u00FCBER", OperatorMode},
        // Each line in its own encoding: the first edited since in UTF-8,
        // the second an older station's.
        {"\"Op\u00E9ra\"\r\n\"Serv\xC9\"\r\n", "op\u00C9ra", OperatorMode},
        {"\"Op\u00E9ra\"\r\n\"Serv\xC9\"\r\n", "serv\u00E9", ServiceMode},
        {"\"Op\xE9ra\"\r\n\"Serv\u00C9\"\r\n", "OP\u00C9RA", OperatorMode},
        // Saved by an editor that puts the UTF-8 byte-order mark first: the
        // mark is no part of the first password.
        {"\xEF\xBB\xBF\"Op1\"\r\n\"Serv2\"\r\n", "op1", OperatorMode},
        {"\xEF\xBB\xBF\"Op1\"\r\n\"Serv2\"\r\n", "serv2", ServiceMode},
        {"\xEF\xBB\xBF\"\u00DCber\"\r\n\"Serv2\"\r\n", "\u00FCber", OperatorMode},
        {"\xEF\xBB\xBFOp1\r\nServ2\r\n", "OP1", OperatorMode},
    };
    writePasswords(cases[0].file);
    LogForm& log = start();
    for (const Case& c : cases) {
        writePasswords(c.file);
        if (!log.Picture12.visible()) {
            log.mnuStartperatorMode.userClick();
            advance(250);
            ASSERT_TRUE(log.Picture12.visible());
        }
        validate(c.typed);
        EXPECT_EQ(mode(), c.expected) << "typed [" << c.typed << "]";
        EXPECT_EQ(log.Picture12.visible(), c.expected == LoginFailed);
    }
    EXPECT_TRUE(Dialogs::instance().shown().empty());
}

TEST_F(LoginTest, OperatorLoginKeepsTheCurtainAndTheRowsHidden) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    validate("op1");
    EXPECT_EQ(mode(), OperatorMode);
    EXPECT_EQ(log.mnuStartperatorMode.caption(), "Start in Service Mode");
    EXPECT_TRUE(log.mnuStartperatorMode.visible());
    EXPECT_EQ(log.width(), 12800);
    EXPECT_EQ(log.Picture10.left(), 0);
    EXPECT_EQ(log.Picture10.height(), 10920);
    EXPECT_FALSE(log.Label26[0].visible());
    EXPECT_FALSE(log.Picture12.visible());
    EXPECT_TRUE(log.mnuFunctions.visible());
    EXPECT_TRUE(log.mnuhisto.enabled());
    EXPECT_TRUE(log.ActiveDesactiveRS232.visible());
    EXPECT_EQ(log.Text1.text(), "");
    // The COM-port window was loaded under operator mode: numbers greyed.
    ASSERT_TRUE(station().ConfigurationRS232.loaded());
    EXPECT_FALSE(station().ConfigurationRS232.peek()->Text1[0].enabled());
}

TEST_F(LoginTest, ServiceLoginMovesTheCurtainAway) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    validate("Serv2");
    EXPECT_EQ(mode(), ServiceMode);
    EXPECT_EQ(log.mnuStartperatorMode.caption(), "Start in User Mode");
    EXPECT_EQ(log.Picture10.left(), 15600);
    EXPECT_EQ(log.Picture10.top(), 240);
    EXPECT_EQ(log.Picture10.width(), 495);
    EXPECT_EQ(log.Picture10.height(), 495);
    EXPECT_EQ(log.width(), 12800);
    EXPECT_TRUE(log.mnuQuit.visible());
    EXPECT_TRUE(log.List4.visible());
    // LE1's sample holder is supervised: the MAT/SHT selector shows "MAT".
    EXPECT_TRUE(log.Picture6[0].visible());
    EXPECT_EQ(log.Picture6[0].backColor(), 65280);
    EXPECT_EQ(log.Picture6[1].backColor(), 16777152);
    EXPECT_EQ(st->s.TempIndicatorSelector, 0);
    EXPECT_TRUE(station().SoftwareSettings.loaded());
    EXPECT_EQ(station().SoftwareSettings().Check18.value(), 1);
}

TEST_F(LoginTest, WrongPasswordThenTheRightOne) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    validate("guess");
    EXPECT_EQ(mode(), LoginFailed);
    EXPECT_FALSE(serviceRights(st->s));
    EXPECT_TRUE(log.Picture12.visible());
    EXPECT_EQ(log.Text1.text(), "guess");
    EXPECT_TRUE(Dialogs::instance().shown().empty());
    log.Text1.setText("");
    EXPECT_TRUE(log.Text1.hasFocus());  // the focus timer put it there
    log.userType("SERV2\r");           // typing goes to it; Enter presses "Validation"
    EXPECT_EQ(mode(), ServiceMode);
    EXPECT_FALSE(log.Picture12.visible());
}

// The hidden spot of the pane grants nothing.
TEST_F(LoginTest, HiddenSpotGrantsNothing) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    const bool settingsEnabled = log.mnuSoftwareSettings.enabled();
    log.Picture14.userClick();
    EXPECT_TRUE(log.Picture12.visible());
    EXPECT_EQ(log.mnuSoftwareSettings.enabled(), settingsEnabled);
    EXPECT_FALSE(log.mnuFunctions.visible());
    EXPECT_EQ(log.Picture10.left(), 0);
}

// Without a usable password file (missing, one line, two empty lines) every
// password is refused, the empty one too, and the message says where the
// file belongs without showing any password.
TEST_F(LoginTest, MissingOrShortPasswordFileRefusesEveryPassword) {
    errorsExpected = true;  // each is said in the error log too
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start();
    struct Case {
        std::string bytes;  // none: the file is removed
        std::string typed;
    };
    for (const Case& c : {Case{"", "Op1"}, Case{"\"Op1\"\r\n", "Op1"}, Case{"\r\n\r\n", ""},
                          Case{"\"\"\r\n\"\"\r\n", ""}}) {
        SCOPED_TRACE(c.bytes);
        Dialogs::instance().reset();
        if (c.bytes.empty())
            fs::remove(hostPath(PasswordFilePath));
        else
            writePasswords(c.bytes);
        validate(c.typed);
        EXPECT_EQ(mode(), LoginFailed);
        EXPECT_TRUE(log.Picture12.visible());
        ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
        const std::string& text = Dialogs::instance().shown()[0].text;
        EXPECT_NE(text.find(hostPath(PasswordFilePath).string()), std::string::npos) << text;
        EXPECT_EQ(text.find("Op1"), std::string::npos);
    }
    EXPECT_EQ(file("Histo.txt").find("Op1"), std::string::npos);
    const std::string logged = file(ErrorLogName);
    EXPECT_NE(logged.find("Name.inc cannot be read: it is missing"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Op1"), std::string::npos);
    EXPECT_TRUE(handlerErrors.empty());
}

// A password file the start-up could not make: the login says why, from the
// installation's configuration, never with what it holds.
TEST_F(LoginTest, AMissingPasswordFileSaysWhyTheStartupMadeNone) {
    errorsExpected = true;
    const std::string conf = (home / "station.conf").string();
    struct Case {
        const char* name;
        std::string conf;  // none: no configuration
        std::string why;
    };
    const Case cases[] = {
        {"no configuration", "", ", but " + conf + " is missing."},
        {"empty", "\r\n", ", but " + conf + " cannot be used: it is empty."},
        {"one password", "operator_password=Op1\n",
         ", but " + conf + " does not set operator_password and service_password (each non-empty, without a double "
                           "quote)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        Dialogs::instance().reset();
        fs::remove(home / "station.conf");
        if (!c.conf.empty()) {
            ASSERT_TRUE(writeFileAtomic(home / "station.conf", c.conf, fs::perms::owner_read | fs::perms::owner_write));
        }
        start();
        ASSERT_FALSE(fs::exists(hostPath(PasswordFilePath)));
        validate("Op1");
        EXPECT_EQ(mode(), LoginFailed);
        ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
        const std::string& text = Dialogs::instance().shown()[0].text;
        EXPECT_EQ(text.rfind("The password file cannot be read: it is missing.", 0), 0u) << text;
        const std::string end = "The start-up makes it from the installation's default passwords" + c.why;
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end) << text;
        EXPECT_EQ(text.find("Op1"), std::string::npos);
    }
}

// A link to nothing in place of the password file: the start-up leaves it
// (it makes no file through it, nor in its place), the login says what it is.
TEST_F(LoginTest, APasswordFileLinkedToNothingIsSaidAndLeftAsItIs) {
    errorsExpected = true;
    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "operator_password=Op1\nservice_password=Serv2\n",
                                fs::perms::owner_read | fs::perms::owner_write));
    const fs::path link = hostPath(PasswordFilePath);
    fs::create_symlink(home / "elsewhere" / "Name.inc", link);
    LogForm& log = start();
    validate("Serv2");
    EXPECT_EQ(mode(), LoginFailed);
    EXPECT_TRUE(log.Picture12.visible());
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    const std::string& text = Dialogs::instance().shown()[0].text;
    const std::string said = "The password file cannot be read: it is a link to " +
                             (home / "elsewhere" / "Name.inc").string() +
                             ", which does not exist. No password can be accepted.";
    EXPECT_EQ(text.rfind(said, 0), 0u) << text;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_FALSE(fs::exists(home / "elsewhere"));
}

// The same link, to a name that holds bytes from outside (an escape, a byte
// no UTF-8 text holds...): the start-up's line in Errors.log and the login's
// box write each such byte \xHH, never as it stands.
struct LinkedPasswordFileTest : LoginTest, ::testing::WithParamInterface<OutsideBytes> {};

TEST_P(LinkedPasswordFileTest, ItsTargetIsWrittenWithItsOutsideBytesAsHex) {
    errorsExpected = true;
    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "operator_password=Op1\nservice_password=Serv2\n",
                                fs::perms::owner_read | fs::perms::owner_write));
    const fs::path link = hostPath(PasswordFilePath);
    fs::create_symlink(home / "elsewhere" / (GetParam().bytes + ".inc"), link);
    start();
    const std::string target = (home / "elsewhere").string() + "/" + GetParam().written + ".inc";
    EXPECT_NE(file(ErrorLogName).find(std::string(PasswordFilePath) + ": a link to " + target +
                                      ", which does not exist stands in its place"),
              std::string::npos)
        << file(ErrorLogName);
    validate("Serv2");
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    const std::string& text = Dialogs::instance().shown()[0].text;
    EXPECT_EQ(text.rfind("The password file cannot be read: it is a link to " + target + ", which does not exist.", 0),
              0u)
        << text;
    for (const std::string& said : {text, file(ErrorLogName)})
        for (unsigned char c : said) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

INSTANTIATE_TEST_SUITE_P(Names, LinkedPasswordFileTest, ::testing::ValuesIn(outsideBytes()),
                         [](const ::testing::TestParamInfo<OutsideBytes>& p) {
                             std::string name;
                             for (char c : std::string(p.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A damaged password file, or one others may read or write: the login says
// why no password can be accepted, at every try, with one error-log line; the
// start-up names a file others may read or write, or a folder in its place.
// Nothing says what the file holds.
TEST_F(LoginTest, DamagedPasswordFilesAreSaidAtTheLoginAndAtTheStart) {
    errorsExpected = true;
    using P = fs::perms;
    const P ownerOnly = P::owner_read | P::owner_write;
    const std::string good = "\"Op1\"\r\n\"Serv2\"\r\n";
    std::string megabyte;
    while (megabyte.size() < 1024 * 1024) megabyte += good;
    struct Case {
        const char* name;
        std::string bytes;  // none: a folder stands in the file's place
        P perms;
        std::string fault;    // what the login says; none: the password opens its mode
        std::string atStart;  // the start-up's error-log line, after the file's path; none: nothing
    };
    const Case cases[] = {
        {"empty", "", ownerOnly, "it is empty", ""},
        {"a NUL", "\"Op1\"\r\n\"Se\0rv2\"\r\n"s, ownerOnly, "its line 2 holds a NUL byte", ""},
        {"a NUL after the quotes", "\"Op1\"\0\r\n\"Serv2\"\r\n"s, ownerOnly, "its line 1 holds a NUL byte", ""},
        {"a control", "\"O\x01p1\"\r\n\"Serv2\"\r\n", ownerOnly,
         "its line 1 holds a control character inside its quotes", ""},
        {"a ^Z inside the quotes", "\"Op1\"\r\n\"Se\x1Arv2\"\r\n", ownerOnly,
         "its line 2 holds a control character inside its quotes", ""},
        {"binary", "\xff\xd8\xff\xe0\0\x10JFIF\0\x01\r\n\x01\0"s, ownerOnly, "its line 1 holds a NUL byte", ""},
        // Saved by an editor in UTF-16: its mark and NUL bytes are no text
        // of the station, and the login names the encoding.
        {"UTF-16", "\xFF\xFE\"\0O\0p\0\x31\0\"\0\r\0\n\0\"\0S\0\x32\0\"\0\r\0\n\0"s, ownerOnly,
         "it is written in UTF-16 (it begins with the bytes FF FE), which the station does not read: save it as "
         "plain text, in UTF-8",
         ""},
        {"UTF-16 big-endian", "\xFE\xFF\0\"\0O\0p\0\x31\0\"\0\r\0\n\0\"\0S\0\x32\0\"\0\r\0\n"s, ownerOnly,
         "it is written in UTF-16 (it begins with the bytes FE FF), which the station does not read: save it as "
         "plain text, in UTF-8",
         ""},
        {"^Z before line 2", "\"Op1\"\r\n\x1A\"Serv2\"\r\n", ownerOnly, "it holds 1 line, not 2", ""},
        {"1 MB", megabyte, ownerOnly,
         "it is " + std::to_string(megabyte.size()) + " bytes long, where a few short lines are expected", ""},
        {"a folder", "", ownerOnly, "a folder stands in its place",
         " is a folder, where the file that holds the passwords belongs: remove it"},
        {"0644", good, ownerOnly | P::group_read | P::others_read, "",
         " holds the passwords and can be read by group or others: make it owner-only (chmod 600)"},
        {"0622", good, ownerOnly | P::group_write | P::others_write, "",
         " holds the passwords and can be written by group or others: make it owner-only (chmod 600)"},
        {"0600", good, ownerOnly, "", ""},
    };
    const fs::path path = hostPath(PasswordFilePath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.reset();
        Dialogs::instance().reset();
        fs::remove(programPath(ErrorLogName));
        fs::remove_all(path);
        if (std::string(c.name) == "a folder")
            fs::create_directories(path);
        else
            ASSERT_TRUE(writeFileAtomic(path, c.bytes, c.perms));
        LogForm& log = start();
        // The lines without their date and time.
        auto logged = [this] {
            std::vector<std::string> out;
            for (const std::string& line : splitLines(file(ErrorLogName))) out.push_back(line.substr(20));
            return out;
        };
        EXPECT_EQ(logged(), c.atStart.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{"| Log | StartupInitialiser | " +
                                                                         path.string() + c.atStart});
        fs::remove(programPath(ErrorLogName));

        validate("Serv2");
        if (c.fault.empty()) {
            EXPECT_EQ(mode(), ServiceMode);
            EXPECT_TRUE(Dialogs::instance().shown().empty());
            EXPECT_EQ(file(ErrorLogName), "");
            continue;
        }
        validate("Op1");
        EXPECT_EQ(mode(), LoginFailed);
        EXPECT_TRUE(log.Picture12.visible());
        ASSERT_EQ(Dialogs::instance().shown().size(), 2u) << "said at every try";
        const std::string& text = Dialogs::instance().shown()[1].text;
        EXPECT_EQ(text.rfind("The password file cannot be read: " + c.fault + ". No password can be accepted.\n", 0),
                  0u)
            << text;
        EXPECT_NE(text.find(path.string()), std::string::npos);
        EXPECT_EQ(Dialogs::instance().shown()[1].flags, BoxCritical);
        EXPECT_EQ(logged(), std::vector<std::string>{"| Log | OkStart.Click | C:\\WINDOWS\\system32\\Name.inc "
                                                     "cannot be read: " + c.fault + "; no password can be accepted"})
            << "one line";
        const std::string everything = file(ErrorLogName) + text;
        EXPECT_EQ(everything.find("Op1"), std::string::npos);
        EXPECT_EQ(everything.find("Serv2"), std::string::npos);
    }
}

TEST_F(LoginTest, WithoutTheOptionThereIsNoPaneAndServiceRights) {
    writePasswords("\"Op1\"\r\n\"Serv2\"\r\n");
    LogForm& log = start(false);
    EXPECT_FALSE(log.Picture12.visible());
    EXPECT_FALSE(log.Timer2.enabled());
    StartInPasswordMode(station());
    EXPECT_FALSE(log.Timer2.enabled());
    EXPECT_TRUE(serviceRights(st->s));
}

}  // namespace
}  // namespace le
