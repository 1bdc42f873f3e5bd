#include "common/station_config.h"

#include <sstream>

#include "platform/paths.h"

namespace le {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path stationConfigPath() { return stationHome() / "station.conf"; }

std::map<std::string, std::string> readStationConfig() {
    std::map<std::string, std::string> out;
    const auto bytes = readFileBytes(stationConfigPath());
    if (!bytes) return out;
    std::istringstream in(*bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        out[trimmed(line.substr(0, eq))] = line.substr(eq + 1);
    }
    return out;
}

bool usableSecret(const std::string& value) {
    return !value.empty() && value.find_first_of("\"\r\n") == std::string::npos;
}

}  // namespace le
