// Files of secrets and settings saved by an editor that marks their encoding
// first: the UTF-8 byte-order mark is no part of the first line in any of
// the station's text readers, and a file in UTF-16 is refused with its
// encoding named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/secret_file.h"
#include "common/station_config.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "service/counter_codes.h"
#include "shell/login.h"
#include "station/station_fixture.h"

namespace le {
namespace {

using namespace std::string_literals;

const std::string Utf8Mark = "\xEF\xBB\xBF";

// One reader of the station's text files: where its file lies, the file's
// bytes, what the reader takes from its first line (or why it refuses the
// file), and whether it says why it refuses one (the secrets and the
// installation's settings do; a settings file's items are passed over).
struct Reader {
    const char* name;
    fs::path file;
    std::string bytes;
    std::function<std::string()> firstLine;
    std::string expected;
    bool saysWhy = false;
};

std::string firstSecret(std::string_view winPath, int lines) {
    const SecretFile f = ReadSecretFile(winPath, lines);
    return f.fault.empty() ? f.items[0] : "refused: " + f.fault;
}

struct TextMarksTest : StationFixture {
    std::vector<Reader> readers() const {
        return {
            {"password file", hostPath(PasswordFilePath), "\"Op1\"\r\n\"Serv2\"\r\n",
             [] { return firstSecret(PasswordFilePath, 2); }, "Op1", true},
            {"access-code file", hostPath(CounterCodesFilePath), "\"S1\"\r\n\"H2\"\r\n\"M3\"\r\n",
             [] { return firstSecret(CounterCodesFilePath, 3); }, "S1", true},
            {"station.conf", stationConfigPath(), "operator_password=op\nservice_password=svc\n",
             [] {
                 const auto config = readStationConfig();
                 const auto it = config.find("operator_password");
                 return it == config.end() ? "no operator_password; refused: " + stationConfigFault() : it->second;
             },
             "op", true},
            {"settings file", programPath("ConsignePW2.ini"), " 61 \r\n 50 \r\n",
             [] {
                 auto r = LineItemReader::open("C:\\Station\\ConsignePW2.ini");
                 return r ? r->readNumberText() : "unread";
             },
             "61"},
            {"settings file, a quoted item", programPath("ParamComx2.ini"), "\"3\"\r\n\"1\"\r\n",
             [] {
                 auto r = LineItemReader::open("C:\\Station\\ParamComx2.ini");
                 return r ? r->readText() : "unread";
             },
             "3"},
            {"whole lines (history, datalogger days)", programPath("Histo.txt"), "  08:00:00    LE1\r\n",
             [] { return splitLines(readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or("")).at(0); },
             "  08:00:00    LE1"},
        };
    }
    static void put(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(writeFileAtomic(p, bytes, fs::perms::owner_read | fs::perms::owner_write));
    }
};

TEST_F(TextMarksTest, TheUtf8ByteOrderMarkIsNoPartOfTheFirstLine) {
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        put(r.file, r.bytes);
        ASSERT_EQ(r.firstLine(), r.expected) << "without the mark";
        put(r.file, Utf8Mark + r.bytes);
        EXPECT_EQ(r.firstLine(), r.expected);
    }
}

// A file of secrets or the installation's settings saved in UTF-16 (either
// byte order) or UTF-32: refused, and the fault names the encoding.
TEST_F(TextMarksTest, AFileInUtf16IsRefusedWithItsEncodingNamed) {
    auto wide = [](const std::string& text, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : text) out += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
        return out;
    };
    struct Case {
        std::string bytes;
        std::string named;
    };
    for (const Reader& r : readers()) {
        if (!r.saysWhy) continue;
        for (const Case& c : {Case{wide(r.bytes, false), "UTF-16 (it begins with the bytes FF FE)"},
                              Case{wide(r.bytes, true), "UTF-16 (it begins with the bytes FE FF)"},
                              Case{"\xFF\xFE\0\0"s + r.bytes, "UTF-32 (it begins with the bytes FF FE 00 00)"}}) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.named);
            put(r.file, c.bytes);
            const std::string said = r.firstLine();
            EXPECT_NE(said.find("refused: it is written in " + c.named +
                                ", which the station does not read: save it as plain text, in UTF-8"),
                      std::string::npos)
                << said;
        }
    }
}

}  // namespace
}  // namespace le
