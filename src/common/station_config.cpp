/*
 * Loads key=value settings from a text file under the station's home folder. Both public readers
 * go through one routine that returns either the file's bytes or a fault text, so a file reported
 * as faulty also yields no settings. Nothing is cached: each call reads the disk again, and a
 * missing file gives neither settings nor a fault.
 */
#include "common/station_config.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"

namespace le {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Text: no control byte but tabs, line ends and a DOS end-of-file mark.
bool isText(const std::string& bytes) {
    for (const char ch : bytes) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the < 0x20
        // test; as unsigned it passes.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) || c == 0x7F) return false;
    }
    return true;
}

struct ConfigBytes {
    std::string bytes;
    std::string fault;  // why the file cannot be used; empty when missing or text
};

ConfigBytes readConfigBytes() {
    const std::filesystem::path path = stationConfigPath();
    std::error_code ec;
    // symlink_status does not follow the link, so a dangling link gets past this test and is
    // reported below instead of counting as missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return {{}, "it is a link to " + outsideText(std::filesystem::read_symlink(path, ec).string()) +
                        ", which does not exist"};
    if (std::filesystem::is_directory(status)) return {{}, "a folder stands in its place"};
    if (!std::filesystem::is_regular_file(status)) return {{}, "it is not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, std::strerror(errno != 0 ? errno : EACCES)};
    std::ostringstream read;
    read << in.rdbuf();
    if (in.bad()) return {{}, "it cannot be read"};
    const std::string bytes = std::move(read).str();
    // Tested before isText, which would refuse the zero bytes of UTF-16 with a vaguer reason.
    if (std::string wide = wideTextFault(bytes); !wide.empty()) return {{}, std::move(wide)};
    ConfigBytes out{std::string(withoutUtf8Mark(bytes)), {}};
    if (out.bytes.find_first_not_of(" \t\r\n\x1A") == std::string::npos)
        out.fault = "it is empty";
    else if (!isText(out.bytes))
        out.fault = "it holds bytes that are not text";
    return out;
}

}  // namespace

std::filesystem::path stationConfigPath() { return stationHome() / "station.conf"; }

std::string stationConfigFault() { return readConfigBytes().fault; }

std::map<std::string, std::string> readStationConfig() {
    std::map<std::string, std::string> out;
    const ConfigBytes config = readConfigBytes();
    if (!config.fault.empty()) return out;
    std::istringstream in(config.bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits, and the value keeps its blanks: " key = a=b" stores " a=b"
        // under "key". Comments are recognised only at the start of a line, so a '#' in a value
        // stays.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        out[trimmed(line.substr(0, eq))] = line.substr(eq + 1);
    }
    return out;
}

// Bytes from 0x80 up pass, so accented UTF-8 text is accepted.
bool usableSecret(const std::string& value) {
    if (value.empty() || value.find('"') != std::string::npos) return false;
    for (const char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace le
