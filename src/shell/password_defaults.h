#pragma once
// The installation's two default passwords, written into the password file
// when the start-up finds it missing. They are a setting of the installation,
// never a constant of the program: the file $LE_STATION_HOME/station.conf
// holds them as the lines
//     operator_password=<text>
//     service_password=<text>
// (blank lines and lines starting with '#' are ignored; the text runs from
// after '=' to the end of the line). Without both of them, non-empty and
// free of double quotes, there are no defaults and no password file is
// created.
#include <filesystem>
#include <optional>
#include <string>

namespace le {

struct DefaultPasswords {
    std::string operatorPassword;
    std::string servicePassword;
};

// The configuration file's place: $LE_STATION_HOME/station.conf.
std::filesystem::path stationConfigPath();

// The defaults from the configuration file, or nothing.
std::optional<DefaultPasswords> configuredDefaultPasswords();

}  // namespace le
