/*
 * Supplies the two default passwords as a pair or not at all, and puts the reason for their
 * absence into words. The explanation starts from the same lookup, so the two answers agree, then
 * tests for an unusable file, a missing one and finally missing or refused entries.
 */
#include "shell/password_defaults.h"

#include <filesystem>
#include <system_error>

#include "platform/errors.h"

namespace le {

std::optional<DefaultPasswords> configuredDefaultPasswords() {
    const auto config = readStationConfig();
    const auto op = config.find("operator_password");
    const auto service = config.find("service_password");
    if (op == config.end() || service == config.end()) return std::nullopt;
    if (!usableSecret(op->second) || !usableSecret(service->second)) return std::nullopt;
    return DefaultPasswords{op->second, service->second};
}

std::string whyNoDefaultPasswords() {
    if (configuredDefaultPasswords()) return {};
    // Shown in the login's box: the home's bytes that are not printable
    // ASCII as \xHH.
    const std::string path = outsideText(stationConfigPath().string());
    if (const std::string fault = stationConfigFault(); !fault.empty()) return path + " cannot be used: " + fault;
    std::error_code ec;
    // With an error code passed, a failed lookup returns false instead of throwing, and so reads
    // as missing.
    if (!std::filesystem::exists(stationConfigPath(), ec)) return path + " is missing";
    return path + " does not set operator_password and service_password (each non-empty, without a double quote)";
}

}  // namespace le
