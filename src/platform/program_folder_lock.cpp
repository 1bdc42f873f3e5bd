#include "platform/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace le {

namespace {

constexpr const char* LockName = ".le-station.lock";

// The file of the station's process number, opened without following a link
// and without waiting on a pipe; only a plain file is used.
int openNumberFile(const fs::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The process number the station holding the folder noted; empty when none
// can be read (something else stands at the file's name).
std::string holderNumber(const fs::path& file) {
    const int fd = openNumberFile(file, O_RDONLY);
    if (fd < 0) return {};
    char pid[32] = {};
    const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

// Notes this process's number for the message of a second station: only in
// a plain file (or a new one), never through a link. A failure changes
// nothing else.
void noteNumber(const fs::path& file) {
    const int fd = openNumberFile(file, O_RDWR | O_CREAT);
    if (fd < 0) return;
    const std::string own = std::to_string(::getpid()) + "\n";
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, own.data(), own.size(), 0) == ssize_t(own.size());
    static_cast<void>(noted);
    ::close(fd);
}

}  // namespace

FolderLock lockProgramFolder(const std::string& winFolder) {
    const std::string shown = winFolder.empty() ? std::string("C:\\") : winFolder;
    const fs::path folder = hostPath(winFolder + "\\");
    if (folder.empty()) return {false, "the program folder " + shown + " has no place on this machine"};
    // The lock is the folder's own, whatever stands at the lock file's name
    // (a folder, a link, a file the station may not read): every station on
    // the folder takes the same one.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {false, "cannot open the program folder " + folder.string() + " (" + std::strerror(errno) +
                                "): a second station on this program folder would not be refused"};
    const fs::path numberFile = folder / LockName;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why != EWOULDBLOCK) return {false, "cannot lock the program folder " + folder.string() + " (" +
                                                std::strerror(why) +
                                                "): a second station on this program folder would not be refused"};
        const std::string holder = holderNumber(numberFile);
        return {true, "another le-station" + (holder.empty() ? std::string() : " (process " + holder + ")") +
               " runs on the program folder " + shown + " (" + folder.string() +
               "); a second one would write the same files: stop it first, or start this one in another folder"};
    }
    noteNumber(numberFile);
    return {};  // fd stays open: the lock lasts as long as the process
}

}  // namespace le
