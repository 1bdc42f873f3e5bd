/*
 * Manages the folder and symbolic links through which the station finds the simulator's ports. The
 * home must exist before ports are taken or linked, since both steps make only the "ports" folder
 * inside it. The lock has to be taken before links are created, because creating one replaces an
 * existing link whatever it points at. Failures come back as texts, except on removal, which
 * ignores them.
 */
#include "sim/port_links.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace le::sim {

namespace fs = std::filesystem;

std::string defaultStationHome() {
    // A variable that is set but empty counts as unset; without HOME the path starts at the
    // current directory.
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
    // Looks at the entry itself without following it, so a dangling link is reported here too.
    if (fs::exists(fs::symlink_status(path, ec))) return "the station home " + home + " is not a folder";
    if (withParents) {
        fs::create_directories(path, ec);
    } else {
        fs::path own = path.lexically_normal();
        // For "/a/b/" the parent is "/a/b", the home itself; this step drops the slash so that the
        // folder checked below is "/a".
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
    // The link's own status is needed: one whose target has gone still occupies the name and must
    // be removed before a new one can be made.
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

std::string takePorts(const std::string& home, int& lockFd) {
    std::error_code ec;
    const fs::path ports = fs::path(home) / "ports";
    fs::create_directory(ports, ec);
    if (ec) return "cannot create " + ports.string() + ": " + ec.message();
    const fs::path lock = ports / ".dravo-sim.lock";
    // Opened without truncating, as the file may hold the number of a running holder.
    // Close-on-exec keeps a program started later from inheriting the lock.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open " + lock.string() + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the read and close below may change errno.
        const int why = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (why != EWOULDBLOCK) return "cannot lock " + lock.string() + ": " + std::strerror(why);
        return "another dravo-sim" + (holder.empty() ? std::string() : " (process " + holder + ")") +
               " serves the ports of the station home " + home +
               "; a second one would take its port links over: stop it first, or give this one its own --home";
    }
    // The old number is cut off before writing: "99" written over "12345" would otherwise leave
    // "45" behind it.
    const std::string own = std::to_string(::getpid()) + "\n";
    // The number is only for the message of a second simulator: a failure
    // to write it changes nothing else.
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, own.data(), own.size(), 0) == ssize_t(own.size());
    static_cast<void>(noted);
    lockFd = fd;
    return {};
}

void removePortLink(const std::string& home, int portNumber, const std::string& target) {
    std::error_code ec;
    const fs::path link = portLinkPath(home, portNumber);
    if (!fs::is_symlink(fs::symlink_status(link, ec))) return;
    // Compares the stored link text, so target must be spelled as it was when the link was
    // created.
    if (fs::read_symlink(link, ec) != fs::path(target) || ec) return;
    fs::remove(link, ec);
}

}  // namespace le::sim
