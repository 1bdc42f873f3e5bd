#include "platform/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace le {

FolderLock lockProgramFolder(const std::string& winFolder) {
    const std::string shown = winFolder.empty() ? std::string("C:\\") : winFolder;
    const fs::path folder = hostPath(winFolder + "\\");
    if (folder.empty()) return {false, "the program folder " + shown + " has no place on this machine"};
    const fs::path lock = folder / ".le-station.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {false, "cannot open " + lock.string() + " (" + std::strerror(errno) +
                                "): a second station on this program folder would not be refused"};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) return {false, "cannot lock " + lock.string() + " (" + std::strerror(why) +
                                                "): a second station on this program folder would not be refused"};
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        return {true, "another le-station" + (holder.empty() ? std::string() : " (process " + holder + ")") +
               " runs on the program folder " + shown + " (" + folder.string() +
               "); a second one would write the same files: stop it first, or start this one in another folder"};
    }
    // The number is only for the message of a second station: a failure to
    // write it changes nothing else.
    const std::string own = std::to_string(::getpid()) + "\n";
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, own.data(), own.size(), 0) == ssize_t(own.size());
    static_cast<void>(noted);
    return {};  // fd stays open: the lock lasts as long as the process
}

}  // namespace le
