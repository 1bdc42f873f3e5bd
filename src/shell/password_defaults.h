#pragma once
// The installation's two default passwords, written into the password file
// when the start-up finds it missing. They are a setting of the installation,
// never a constant of the program: the configuration file
// $LE_STATION_HOME/station.conf (common/station_config.h) holds them as
//     operator_password=<text>
//     service_password=<text>
// Without both of them, non-empty and free of double quotes, there are no
// defaults and no password file is created.
#include <optional>
#include <string>

#include "common/station_config.h"

namespace le {

struct DefaultPasswords {
    std::string operatorPassword;
    std::string servicePassword;
};

// The defaults from the configuration file, or nothing.
std::optional<DefaultPasswords> configuredDefaultPasswords();

// Why there are no defaults ("<path> is missing", "<path> cannot be used:
// it is empty", "<path> does not set ..."); empty when there are.
std::string whyNoDefaultPasswords();

}  // namespace le
