/*
 * Turns "C:\..." texts into host paths below one folder that plays drive C:, and lists, reads,
 * writes and removes files on the host. hostPath is the gate for drive texts: it resolves them
 * against currentDirectory and driveCRoot, and gives an empty path when no host file can answer,
 * which its callers test first. The byte-level functions take host paths instead. Whole-file
 * writes and appends share writeAll and leave the reason of a failure in lastError. The overrides,
 * the test's space limit and that error text are process-wide state held in function-local
 * statics.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/errors.h"

namespace le {

namespace {

// Empty until setDriveCRoot fills it; driveCRoot then uses "drive_c" under the station home.
std::optional<fs::path>& driveCOverride() {
    static std::optional<fs::path> root;
    return root;
}

std::optional<std::string>& currentDirOverride() {
    static std::optional<std::string> dir;
    return dir;
}

// ASCII letters only, whatever the locale: bytes of accented or multi-byte characters pass
// unchanged and so compare exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

// Splits on '\' and '/' and resolves "." and ".." so that a path never
// climbs above the root of the drive.
void appendComponents(std::vector<std::string>& parts, std::string_view rest) {
    size_t i = 0;
    // The end of the text counts as a separator, so a last piece without a slash is taken too; i
    // then becomes size() + 1 and ends the loop. "..\DATA\.\X" gives DATA, X: the ".." finds
    // nothing to pop, the "." is dropped.
    while (i <= rest.size()) {
        size_t j = rest.find_first_of("\\/", i);
        if (j == std::string_view::npos) j = rest.size();
        std::string_view c = rest.substr(i, j - i);
        if (c == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!c.empty() && c != ".") {
            parts.emplace_back(c);
        }
        i = j + 1;
    }
}

// Components of a "C:\..." directory text below the root of drive C:.
std::vector<std::string> driveCComponents(std::string_view winDir) {
    std::vector<std::string> parts;
    if (winDir.size() >= 2 && winDir[1] == ':') winDir.remove_prefix(2);
    appendComponents(parts, winDir);
    return parts;
}

// Keeps dot files out of the listings, the temporary files of writeFileAtomic among them.
bool isHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// '*' any run, '?' one character, letter case ignored.
bool wildcardMatch(std::string_view pat, std::string_view name) {
    // starP is the last '*' met and starN the place in the name where its run ends for now. On a
    // mismatch the run grows by one character and matching resumes after the star. "*ab" on "aab":
    // the first 'a' matches, 'b' fails on the second 'a', the run takes one character, then "ab"
    // matches.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || upper(pat[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pat.size() && pat[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

// Names that differ only in case fall back to byte order, so a sorted listing does not depend on
// the order the folder yields them.
bool lessNoCase(const std::string& a, const std::string& b) {
    std::string ua = upperText(a), ub = upperText(b);
    return ua != ub ? ua < ub : a < b;
}

mode_t processUmask() {
    // Read without changing it (umask() would change it for every thread).
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // Used when /proc gives no such line: a new file then gets 0666 & ~022 = 0644.
    return 022;
}

// The bytes a test still lets through; nothing means no limit. writeSome takes off what was really
// written.
std::optional<std::uintmax_t>& writeSpaceLeft() {
    static std::optional<std::uintmax_t> left;
    return left;
}

std::uintmax_t& refusedForSpace() {
    static std::uintmax_t refused = 0;
    return refused;
}

// Set by failed() and not cleared by a later success, so it tells something only right after a
// call that returned false.
std::string& lastError() {
    static std::string text;
    return text;
}

// Notes why a write failed (errno as it stands), and returns false.
bool failed() {
    lastError() = std::strerror(errno != 0 ? errno : EIO);
    return false;
}

// One write(2), within the space a test left to the disk.
ssize_t writeSome(int fd, const char* p, size_t n) {
    // With 10 bytes left, a write of 25 is cut to 10; writeAll comes back for the other 15 and
    // meets ENOSPC. The caller thus sees a partly written file, as on a disk that fills up, and
    // its clean-up path is put to work.
    std::optional<std::uintmax_t>& left = writeSpaceLeft();
    if (left) {
        if (*left == 0) {
            ++refusedForSpace();
            errno = ENOSPC;
            return -1;
        }
        n = static_cast<size_t>(std::min<std::uintmax_t>(n, *left));
    }
    const ssize_t done = ::write(fd, p, n);
    if (left && done > 0) *left -= static_cast<std::uintmax_t>(done);
    return done;
}

// write(2) may take fewer bytes than asked, hence the loop. On false, errno holds the reason and
// some of the bytes may already be in the file: undoing that is the caller's part.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = writeSome(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Without this a write that takes nothing would loop forever; errno is set because such a
        // write reports no error itself.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// What ends a last line cut after `last`: LF after a lone CR (the cut fell
// inside the line end), else CR LF.
std::string_view lineEndAfter(char last) { return last == '\r' ? "\n" : "\r\n"; }

}  // namespace

// The first that is set and not empty wins: LE_STATION_HOME as it stands, then HOME, then the
// user's password entry, with /tmp as the last resort. The latter three get
// ".local/share/le-station" added.
fs::path stationHome() {
    if (const char* env = std::getenv("LE_STATION_HOME"); env && *env) return fs::path(env);
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return fs::path(home ? home : "/tmp") / ".local" / "share" / "le-station";
}

// Returns an empty text when both folders stand, else the reason for the first that does not. The
// home comes first, so a problem there is reported as the home's and not as drive C:'s.
std::string makeStationHome() {
    const fs::path home = stationHome();
    for (const auto& [folder, what] : {std::pair{home, std::string("the station home ")},
                                       std::pair{home / "drive_c", std::string("the station's drive C: ")}}) {
        std::error_code ec;
        if (fs::is_directory(folder, ec)) continue;
        // symlink_status looks at the link itself, so a link to nowhere is reported as being in
        // the way instead of being taken for a free name.
        if (fs::exists(fs::symlink_status(folder, ec))) return what + folder.string() + " is not a folder";
        fs::create_directories(folder, ec);
        if (ec) return "cannot create " + what + folder.string() + ": " + ec.message();
    }
    return {};
}

// Makes the folder on each call and ignores a failure: the root is returned all the same, and the
// file operation that follows then fails by itself.
fs::path driveCRoot() {
    fs::path root = driveCOverride() ? *driveCOverride() : stationHome() / "drive_c";
    std::error_code ec;
    fs::create_directories(root, ec);
    return root;
}

void setDriveCRoot(const fs::path& root) {
    if (root.empty())
        driveCOverride().reset();
    else
        driveCOverride() = root;
}

// Both paths are made canonical first, so links on the way do not spoil the comparison. With the
// root at /srv/drive_c, a process in /srv/drive_c/DATA/X is at "C:\DATA\X"; one in /srv gives the
// relative path ".." and counts as "C:\".
std::string currentDirectory() {
    if (currentDirOverride()) return *currentDirOverride();
    std::error_code ec;
    fs::path cwd = fs::weakly_canonical(fs::current_path(ec), ec);
    if (ec) return "C:\\";
    fs::path root = fs::weakly_canonical(driveCRoot(), ec);
    if (ec) return "C:\\";
    fs::path rel = cwd.lexically_relative(root);
    if (rel.empty() || rel == ".") return "C:\\";
    std::string out = "C:";
    for (const auto& part : rel) {
        if (part == "..") return "C:\\";
        out += "\\" + part.string();
    }
    return out;
}

// The text is kept as given, without a look at whether the folder exists; an empty one goes back
// to following the process's own directory.
void setCurrentDirectory(const std::string& winPath) {
    if (winPath.empty())
        currentDirOverride().reset();
    else
        currentDirOverride() = winPath;
}

// An empty result means another drive or a network share. With "C:\DATA" current, "C:LOG\..\A.TXT"
// starts from DATA, adds LOG, drops it again and ends at DATA/A.TXT below the root, while "\A.TXT"
// starts at the root. Letter case is passed on unchanged.
fs::path hostPath(std::string_view winPath) {
    std::vector<std::string> parts;
    std::string_view rest = winPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (upper(rest[0]) != 'C') return {};  // no other drive exists here
        rest.remove_prefix(2);
        // "C:name" is relative to the current directory of drive C:.
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) parts = driveCComponents(currentDirectory());
    } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
        if (rest.size() >= 2 && (rest[1] == '\\' || rest[1] == '/')) return {};  // network share
    } else {
        parts = driveCComponents(currentDirectory());
    }
    appendComponents(parts, rest);
    fs::path p = driveCRoot();
    for (const auto& c : parts) p /= c;
    return p;
}

// Compares plain leading characters, case included, and the last match wins, so the order of the
// entries matters. With LE before LE2 and "C:\LE2\X" current, both match and "C:\LE2" is kept;
// listDriveCEntries sorts a name before its longer forms. Empty when no entry matches, as at
// "C:\".
std::string programFolderRule(const std::vector<std::string>& topLevelEntries, std::string_view currentDir) {
    std::string found;
    for (const auto& e : topLevelEntries) {
        if (e.empty()) continue;
        std::string candidate = "C:\\" + e;
        if (currentDir.substr(0, candidate.size()) == candidate) found = candidate;
    }
    return found;
}

std::vector<std::string> listDriveCEntries() {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms do not throw on a folder that cannot be read: the loop ends and the
    // names found so far are returned.
    for (fs::directory_iterator it(driveCRoot(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!isHidden(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

std::string findProgramFolder() { return programFolderRule(listDriveCEntries(), currentDirectory()); }

bool fileExists(std::string_view winPath) {
    fs::path p = hostPath(winPath);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool dirExists(std::string_view winPath) {
    fs::path p = hostPath(winPath);
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Empty when nothing stands there or when it is an ordinary file or folder, directly or through a
// link. Looking first at the entry and then at its target is what tells a dangling link from a
// missing name.
std::string strangeEntry(std::string_view winPath) {
    const fs::path p = hostPath(winPath);
    std::error_code ec;
    if (p.empty() || !fs::exists(fs::symlink_status(p, ec))) return {};
    const fs::file_status target = fs::status(p, ec);
    if (!fs::exists(target))
        return "a link to " + outsideText(fs::read_symlink(p, ec).string()) + ", which does not exist";
    if (fs::is_regular_file(target) || fs::is_directory(target)) return {};
    return "something that is not a file";
}

// Makes the last folder only: false when its parent is missing or when the name is already taken,
// even by a folder.
bool makeDir(std::string_view winPath) {
    fs::path p = hostPath(winPath);
    if (p.empty()) return false;
    return ::mkdir(p.c_str(), 0777) == 0;
}

namespace {

std::vector<std::string> listMatching(std::string_view winFolder, std::string_view pattern, bool filesOnly) {
    std::vector<std::string> names;
    fs::path dir = hostPath(winFolder);
    if (dir.empty()) return names;
    // "name.*" also matches a name without any extension.
    std::string_view bare = pattern;
    // "README.*" is also tried as "README", and "*.*" as "*", which takes every name that is not
    // hidden.
    bool dotStar = bare.size() >= 2 && bare.substr(bare.size() - 2) == ".*";
    if (dotStar) bare.remove_suffix(2);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code: an entry that cannot be examined is skipped, where the loop's own
        // code would end the listing.
        std::error_code fec;
        if (filesOnly && !it->is_regular_file(fec)) continue;
        std::string name = it->path().filename().string();
        if (isHidden(name)) continue;
        if (wildcardMatch(pattern, name) || (dotStar && wildcardMatch(bare, name))) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

}  // namespace

std::vector<std::string> listFiles(std::string_view winFolder, std::string_view pattern) {
    return listMatching(winFolder, pattern, true);
}

std::vector<std::string> listEntries(std::string_view winFolder, std::string_view pattern) {
    return listMatching(winFolder, pattern, false);
}

// Nothing means missing, not a regular file or unreadable; an empty file gives an empty string.
std::optional<std::string> readFileBytes(const fs::path& p) {
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on ss, which is no
    // error here.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

namespace {

// The temporary file of a whole-file write: "." + the file's name + this +
// six letters or digits.
constexpr std::string_view TempMark = ".tmp-";
constexpr std::size_t TempSuffixLength = 6;

// The shortest such name has 13 characters: the dot, one of the file's name, 5 of the mark and 6
// of the suffix. In ".A.tmp-a1B2c3" the mark is looked for at 13 - 6 - 5 = 2.
bool isLeftoverTempName(const std::string& name) {
    if (name.size() < 1 + 1 + TempMark.size() + TempSuffixLength || name[0] != '.') return false;
    const std::size_t markAt = name.size() - TempSuffixLength - TempMark.size();
    if (name.compare(markAt, TempMark.size(), TempMark) != 0) return false;
    for (std::size_t k = name.size() - TempSuffixLength; k < name.size(); ++k)
        if (!std::isalnum(static_cast<unsigned char>(name[k]))) return false;
    return true;
}

}  // namespace

// Writes a temporary file beside the target and renames it over: a reader finds the old contents
// or the new, not a mixture. It lies in the same folder because rename cannot cross file systems.
// With perms unknown the mode comes from the existing file, or from the umask for a new one.
bool writeFileAtomic(const fs::path& p, std::string_view bytes, fs::perms perms) {
    if (p.empty() || !p.has_filename()) {
        // What the system says of a file name that is none ("x/").
        errno = p.empty() ? ENOENT : EISDIR;
        return failed();
    }
    fs::path dir = p.parent_path();
    if (dir.empty()) dir = ".";
    // A hidden name, so that a leftover after a crash is never listed; the
    // next start removes it (removeLeftoverTempFiles).
    std::string tmpl = (dir / ("." + p.filename().string() + std::string(TempMark) + "XXXXXX")).string();
    // mkstemp writes the real name into tmpl, which the rename and the unlink below rely on. It
    // also makes the file for its owner alone, hence the fchmod.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return failed();

    mode_t mode;
    struct stat st {};
    if (perms != fs::perms::unknown)
        mode = static_cast<mode_t>(perms) & 07777;
    else if (::stat(p.c_str(), &st) == 0)
        mode = st.st_mode & 07777;  // a rewrite keeps the file's permissions
    else
        mode = 0666 & ~processUmask();

    // The contents are synced before the rename; the other way round, a crash could leave the
    // final name on a file whose bytes never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) failed();
    if (::close(fd) != 0 && ok) ok = failed();
    if (ok && ::rename(tmpl.c_str(), p.c_str()) != 0) ok = failed();
    if (!ok) {
        // unlink may change errno, and the caller is to find the reason of the failed write there.
        const int why = errno;
        ::unlink(tmpl.c_str());
        errno = why;
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported: the new file already stands under its name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Adds bytes at the end, whole or not at all, and makes the file when it is missing. Opened for
// reading too, so that the last byte can be looked at; a file ending in "b" that gets "c" becomes
// "b", CR LF, "c".
bool appendFileBytes(const fs::path& p, std::string_view bytes) {
    if (p.empty()) {
        errno = ENOENT;
        return failed();
    }
    // A file this append makes is removed again when nothing goes into it.
    bool made = false;
    int fd = ::open(p.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    // A file that is there but may not be read may still be written to.
    const bool unreadable = fd < 0 && errno == EACCES;
    // O_EXCL makes sure that made is true only for a file this very call created, since a failure
    // below removes such a file.
    if (fd < 0 && errno == ENOENT) {
        // Made here; in a folder the station may not write, its refusal
        // ("Permission denied") is the reason given.
        fd = ::open(p.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        made = fd >= 0;
    }
    const bool readable = fd >= 0;
    if (unreadable) fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return failed();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failed();
        ::close(fd);
        return false;
    }
    // The length every failure below cuts the file back to.
    const off_t before = st.st_size;
    // A last line left without its end gets one first.
    char last = '\n';
    if (readable && before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';
    // Declared out here because bytes becomes a view into it and is still read by writeAll.
    std::string whole;
    if (last != '\n') {
        whole.reserve(bytes.size() + 2);
        whole.append(lineEndAfter(last)).append(bytes);
        bytes = whole;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) {
        // Taken back: the file as it was before, never half a line.
        const int why = errno;
        while (::ftruncate(fd, before) != 0 && errno == EINTR) {
        }
        errno = why;
        failed();
    }
    // Skipped after a failed write, which has been taken back already and whose reason must stay.
    // The descriptor is gone after close, so the cut goes by path.
    if (::close(fd) != 0 && ok) {
        // The bytes may not have reached the disk: taken back all the same.
        failed();
        const int why = errno;
        while (::truncate(p.c_str(), before) != 0 && errno == EINTR) {
        }
        errno = why;
        ok = false;
    }
    if (!ok && made) {
        const int why = errno;
        ::unlink(p.c_str());
        errno = why;
    }
    return ok;
}

namespace {

LogEnd unreadableLog(std::string why, bool takesLines = false) {
    return {LogEnd::State::Unreadable, std::move(why), takesLines};
}

}  // namespace

// Looks at the log without changing it and foretells what appendFileBytes will meet: a missing
// file gives the default LogEnd, a last byte other than LF gives Cut. lstat and stat together tell
// a missing file from a link to nowhere.
LogEnd logEnd(const fs::path& p) {
    if (p.empty()) return {};
    struct stat entry {};
    if (::lstat(p.c_str(), &entry) != 0)
        return errno == ENOENT ? LogEnd{} : unreadableLog(std::strerror(errno));  // missing: its first line makes it
    struct stat target {};
    if (::stat(p.c_str(), &target) != 0) {
        if (errno == ENOENT && S_ISLNK(entry.st_mode)) {
            std::error_code ec;
            return unreadableLog("a link to " + outsideText(fs::read_symlink(p, ec).string()) +
                                 ", which does not exist stands in its place");
        }
        return unreadableLog(std::strerror(errno));
    }
    if (S_ISDIR(target.st_mode)) return unreadableLog("a folder stands in its place");
    if (!S_ISREG(target.st_mode)) return unreadableLog("something that is not a file stands in its place");
    // Without waiting on anything (a file swapped for a pipe meanwhile).
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const std::string why = std::strerror(errno);
        // Appends open the file for writing only when they may not read it.
        const int w = ::open(p.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        if (w >= 0) ::close(w);
        // The second flag tells that lines can still be added although the end of the file cannot
        // be seen.
        return unreadableLog(why, w >= 0);
    }
    LogEnd end;
    struct stat st {};
    char last = '\n';
    // A read that returns 0 bytes, as when the file has shrunk since fstat, sets no errno; a stale
    // value would then be given as the reason.
    errno = 0;
    if (::fstat(fd, &st) != 0 || (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1))
        end = unreadableLog(std::strerror(errno != 0 ? errno : EIO), true);
    else if (last != '\n')
        end.state = LogEnd::State::Cut;
    ::close(fd);
    return end;
}

// True when the last line is whole afterwards, which includes an empty file and a missing one,
// where there is nothing to end. Anything but a regular file gives false. Unlike the appends, it
// leaves lastError alone.
bool endCutLastLine(const fs::path& p) {
    if (p.empty()) return false;
    const int fd = ::open(p.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    char last = '\n';
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              (st.st_size == 0 || ::pread(fd, &last, 1, st.st_size - 1) == 1);
    // The line end whole or not at all, as any append.
    if (ok && last != '\n' && !writeAll(fd, lineEndAfter(last))) {
        while (::ftruncate(fd, st.st_size) != 0 && errno == EINTR) {
        }
        ok = false;
    }
    // A failing close matters only when a line end was just written, which last still shows.
    if (::close(fd) != 0 && ok && last != '\n') {
        while (::truncate(p.c_str(), st.st_size) != 0 && errno == EINTR) {
        }
        ok = false;
    }
    return ok;
}

std::string lastFileError() { return lastError(); }

// Starts a new count as well. The count is of refused write calls, not of bytes; nothing lifts the
// limit.
void setWriteSpaceLimit(std::optional<std::uintmax_t> bytes) {
    writeSpaceLeft() = bytes;
    refusedForSpace() = 0;
}

std::uintmax_t writesRefusedForSpace() { return refusedForSpace(); }

// To be called while no writeFileAtomic is under way in the folder: its temporary file bears the
// same kind of name and would be removed before the rename. Links are left alone, and only what
// was really removed is returned.
std::vector<fs::path> removeLeftoverTempFiles(const fs::path& folder) {
    std::vector<fs::path> removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        if (!isLeftoverTempName(it->path().filename().string())) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) removed.push_back(it->path());
    }
    return removed;
}

// A link to a folder is not itself a folder, so the link is removed and its target stays. False
// also when there was nothing to remove.
bool removeFile(const fs::path& p) {
    std::error_code ec;
    if (p.empty() || fs::is_directory(fs::symlink_status(p, ec))) return false;
    return fs::remove(p, ec);
}

// A link "ports/COMn" in the station home wins, even when its target is absent at the moment;
// otherwise COM3 is /dev/ttyS2. Numbers outside 1 to 14 give an empty text.
std::string comPortDevice(int n) {
    if (n < 1 || n > 14) return {};
    fs::path link = stationHome() / "ports" / ("COM" + std::to_string(n));
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec))) return link.string();
    return "/dev/ttyS" + std::to_string(n - 1);
}

}  // namespace le
