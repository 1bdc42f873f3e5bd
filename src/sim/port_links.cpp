#include "sim/port_links.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace le::sim {

namespace fs = std::filesystem;

std::string defaultStationHome() {
    if (const char* home = std::getenv("LE_STATION_HOME"); home && *home) return home;
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : ".") + "/.local/share/le-station";
}

std::string portLinkPath(const std::string& home, int portNumber) {
    return (fs::path(home) / "ports" / ("COM" + std::to_string(portNumber))).string();
}

std::string makeStationHome(const std::string& home, bool withParents) {
    std::error_code ec;
    const fs::path path(home);
    if (fs::is_directory(path, ec)) return {};
    if (fs::exists(fs::symlink_status(path, ec))) return "the station home " + home + " is not a folder";
    if (withParents) {
        fs::create_directories(path, ec);
    } else {
        fs::path own = path.lexically_normal();
        if (!own.has_filename() && own.has_parent_path()) own = own.parent_path();  // written with a final '/'
        const fs::path above = own.parent_path();
        if (!above.empty() && !fs::is_directory(above, ec))
            return "the station home " + home + " cannot be made: the folder " + above.string() +
                   " does not exist (only the home's own folder is made)";
        fs::create_directory(path, ec);
    }
    if (ec) return "cannot create the station home " + home + ": " + ec.message();
    return {};
}

std::string createPortLink(const std::string& home, int portNumber, const std::string& target) {
    std::error_code ec;
    fs::create_directory(fs::path(home) / "ports", ec);
    if (ec) return "cannot create " + (fs::path(home) / "ports").string() + ": " + ec.message();
    const fs::path link = portLinkPath(home, portNumber);
    const auto status = fs::symlink_status(link, ec);
    if (fs::exists(status)) {
        if (!fs::is_symlink(status)) return link.string() + " exists and is not a symbolic link";
        fs::remove(link, ec);
        if (ec) return "cannot replace " + link.string() + ": " + ec.message();
    }
    fs::create_symlink(target, link, ec);
    if (ec) return "cannot create " + link.string() + ": " + ec.message();
    return {};
}

void removePortLink(const std::string& home, int portNumber, const std::string& target) {
    std::error_code ec;
    const fs::path link = portLinkPath(home, portNumber);
    if (!fs::is_symlink(fs::symlink_status(link, ec))) return;
    if (fs::read_symlink(link, ec) != fs::path(target) || ec) return;
    fs::remove(link, ec);
}

}  // namespace le::sim
