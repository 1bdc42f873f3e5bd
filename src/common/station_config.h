#pragma once
// The installation's own settings: the file $LE_STATION_HOME/station.conf,
// one setting a line as
//     key=value
// Blank lines and lines starting with '#' are ignored; the key is trimmed of
// blanks, the value runs from after '=' to the end of its line (a CR before
// the line end dropped). A key given twice takes its last value. The UTF-8
// byte-order mark an editor may put first is no part of the first line; a
// file in UTF-16 or UTF-32 cannot be used, and is said so. The station
// reads the defaults of its secrets here (the login's passwords, the
// wear-counter access codes); they are never constants of the program.
#include <filesystem>
#include <map>
#include <string>

namespace le {

// The configuration file's place: $LE_STATION_HOME/station.conf.
std::filesystem::path stationConfigPath();

// Every setting of the file; empty when the file is missing or cannot be
// used.
std::map<std::string, std::string> readStationConfig();

// Why the file cannot be used ("it is empty", "it is written in UTF-16 ...",
// "it holds bytes that are not text", "a folder stands in its place", a link
// to nothing, the system's reason it cannot be read); empty when it is
// missing or reads as text.
std::string stationConfigFault();

// A secret that can be written into a quoted item of a settings file:
// not empty, without a double quote, a line break or another control
// character.
bool usableSecret(const std::string& value);

}  // namespace le
