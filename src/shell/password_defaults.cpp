#include "shell/password_defaults.h"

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

// A password fits the password file's quoted line.
bool usable(const std::string& p) { return !p.empty() && p.find_first_of("\"\r\n") == std::string::npos; }

}  // namespace

std::filesystem::path stationConfigPath() { return stationHome() / "station.conf"; }

std::optional<DefaultPasswords> configuredDefaultPasswords() {
    const auto bytes = readFileBytes(stationConfigPath());
    if (!bytes) return std::nullopt;
    std::optional<std::string> op, service;
    std::istringstream in(*bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        if (key == "operator_password") op = value;
        else if (key == "service_password") service = value;
    }
    if (!op || !service || !usable(*op) || !usable(*service)) return std::nullopt;
    return DefaultPasswords{*op, *service};
}

}  // namespace le
