#include "shell/password_defaults.h"

namespace le {

std::optional<DefaultPasswords> configuredDefaultPasswords() {
    const auto config = readStationConfig();
    const auto op = config.find("operator_password");
    const auto service = config.find("service_password");
    if (op == config.end() || service == config.end()) return std::nullopt;
    if (!usableSecret(op->second) || !usableSecret(service->second)) return std::nullopt;
    return DefaultPasswords{op->second, service->second};
}

}  // namespace le
