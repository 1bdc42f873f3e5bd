#pragma once
// The station finds COM port n as the symbolic link <home>/ports/COMn; the
// simulator points those links at its pseudo-terminals.
#include <string>

namespace le::sim {

// $LE_STATION_HOME, else ~/.local/share/le-station.
std::string defaultStationHome();

// <home>/ports/COM<n>.
std::string portLinkPath(const std::string& home, int portNumber);

// Makes the station home when it is missing. The default home is made with
// the folders above it; a home given on the command line only as its last
// folder, so that a mistyped path makes nothing elsewhere: a missing folder
// above it is an error. Returns an error text, empty on success.
std::string makeStationHome(const std::string& home, bool withParents);

// Creates <home>/ports (the home must exist) and the link COM<n> -> target,
// replacing an older symbolic link of that name. Returns an error text, empty
// on success; anything at that path that is not a symbolic link is left
// alone and reported.
std::string createPortLink(const std::string& home, int portNumber, const std::string& target);

// Takes the station home's ports for this simulator for as long as it runs
// (a lock on <home>/ports/.dravo-sim.lock, which ends with the process,
// however it ends). Returns an error text when another simulator holds them
// (naming its process) or the lock cannot be taken; empty when they are
// this one's. `lockFd` keeps the lock open.
std::string takePorts(const std::string& home, int& lockFd);

// Removes the link when it still points at target (another simulator may
// have taken the name over since).
void removePortLink(const std::string& home, int portNumber, const std::string& target);

}  // namespace le::sim
