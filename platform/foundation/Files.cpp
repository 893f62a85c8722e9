/*
 * Locates the program's data folders and reads, replaces and tidies files. The getters for data
 * folders go through sandboxRoot, which creates the root and narrows it to its owner before a
 * subfolder is made. writeAtomically fills a temporary sibling and renames it over the target;
 * removeLeftovers and removeLeftoversIn find such siblings by the infix they share with it and
 * skip those still locked. Ordinary file errors come back as false, an empty optional or a shorter
 * list.
 */
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

constexpr const char* kBackupAttribute = "user.pelix.exclude-from-backup";
// Part of the on-disk naming: writeAtomically builds names with it and both cleanup methods search
// for it, so leftovers named with an older value would no longer be found after a change.
constexpr std::string_view kTemporaryInfix = ".tmp-";

// An error is dropped and the path returned regardless; a caller notices a missing folder when its
// own file operation fails.
fs::path ensureDir(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

fs::path executableDir() {
    // The program does not move while it runs.
    static const fs::path dir = [] {
        std::error_code ec;
        auto exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return dir;
}

// Once per root and process: new files owner-only, and what is there narrowed to the owner.
void makeOwnerOnly(const fs::path& root) {
    static std::mutex mutex;
    static std::set<fs::path> done;
    // Held for the whole walk, so a second thread asking for the same root waits until the
    // narrowing is finished.
    std::lock_guard lock(mutex);
    if (!done.insert(root).second) return;
    ::umask(077);
    constexpr auto others = fs::perms::group_all | fs::perms::others_all;
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, ec);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from `ec`, which ends the loop: one entry that cannot be read or changed is
        // passed over and the walk goes on.
        std::error_code entry;
        const auto status = it->symlink_status(entry);
        // Symlinks are left alone, so the permissions of a target outside the root are not
        // touched; entries already closed to others need no call.
        if (entry || fs::is_symlink(status) || (status.permissions() & others) == fs::perms::none) continue;
        fs::permissions(it->path(), others, fs::perm_options::remove | fs::perm_options::nofollow, entry);
    }
}

}  // namespace

// Works out the path without creating anything. A variable that is set but empty counts as unset,
// and without HOME the root lies below /tmp.
fs::path Files::sandboxRootPath() {
    if (const char* home = std::getenv("PELIX_HOME"); home && *home) return home;
    const char* user = std::getenv("HOME");
    return fs::path(user && *user ? user : "/tmp") / ".local/share/pelix";
}

fs::path Files::sandboxRoot() {
    fs::path root = sandboxRootPath();
    makeOwnerOnly(ensureDir(root));
    return root;
}

fs::path Files::documentsDir() { return ensureDir(sandboxRoot() / "Documents"); }
fs::path Files::libraryDir() { return ensureDir(sandboxRoot() / "Library"); }
fs::path Files::cachesDir() { return ensureDir(sandboxRoot() / "Library" / "Caches"); }
fs::path Files::preferencesDir() { return ensureDir(sandboxRoot() / "Library" / "Preferences"); }
fs::path Files::tmpDir() { return ensureDir(sandboxRoot() / "tmp"); }

fs::path Files::resourcesDir() { return fs::path(resourcesDirText()); }

// The view points into the environment's string or into the static path below, so it needs no
// copy, but changing that variable afterwards can leave an earlier view dangling. The variable is
// read on each call, while the fallback is chosen once.
std::string_view Files::resourcesDirText() {
    if (const char* res = std::getenv("PELIX_RESOURCES"); res && *res) return res;
    // Asked for on every request; what lies beside the program stays while it runs.
    static const fs::path installed = [] {
        auto beside = executableDir() / "resources";
        std::error_code ec;
        return fs::is_directory(beside, ec) ? beside : fs::path(PELIX_SOURCE_RESOURCES);
    }();
    return installed.native();
}

// An empty file gives empty Bytes, while a file that cannot be opened or read gives nothing;
// callers can tell the two apart.
std::optional<Bytes> Files::read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return data;
    } catch (const std::ios_base::failure&) {
        // The file buffer throws on a read error (a folder opened as a file, a failing disk).
        return std::nullopt;
    }
}

std::optional<std::string> Files::readText(const fs::path& path) {
    auto data = read(path);
    if (!data) return std::nullopt;
    return toString(*data);
}

// A failing statvfs, for instance on a path that does not exist, answers false.
bool Files::onReadOnlyDisk(const fs::path& path) {
    struct statvfs st {};
    return ::statvfs(path.c_str(), &st) == 0 && (st.f_flag & ST_RDONLY) != 0;
}

// Readers of `path` see the old content or the new, not a half-written file, because the data goes
// to a sibling in the same folder and rename swaps it in. Being in the same folder keeps both
// names on one file system, which rename requires. On false, errno may be read for the cause.
bool Files::writeAtomically(const fs::path& path, const void* data, std::size_t size, fs::perms mode) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    auto tmp = path;
    // The process id keeps two processes apart and the counter two threads of one process, so
    // simultaneous saves of one path do not write into the same temporary file.
    tmp += std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    // Held until the file is renamed or removed: tells removeLeftovers that this write is alive.
    ::flock(fd, LOCK_EX);
    ::fchmod(fd, static_cast<mode_t>(mode));  // the umask must not widen or narrow it
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    bool ok = true;
    // write may take fewer bytes than asked: with 10 left and n = 4, `p` moves on by 4 and 6
    // remain. An interrupted call is repeated, not counted as a failure.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok && errno == EISDIR) {
        // A folder where the file belongs would refuse every save for good: it
        // goes aside, kept for inspection, and the file takes its place.
        if (auto aside = moveAside(path)) {
            Log::system().warn("{} was a folder where a file belongs; moved it aside to {}", path.string(),
                               aside->string());
            ok = ::rename(tmp.c_str(), path.c_str()) == 0;
        } else {
            Log::system().error("{} is a folder where a file belongs and cannot be moved aside; not written",
                                path.string());
            errno = EISDIR;
        }
    }
    if (!ok) {
        // unlink may overwrite errno, so the cause of the failure is saved around it for the
        // caller.
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
    }
    return ok;
}

void Files::removeLeftovers(const fs::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTemporaryInfix);
    // The closing dash matters: for "a.txt" and process 42 this is "a.txt.tmp-42-", which does not
    // match "a.txt.tmp-421-0" of process 421.
    const std::string own = prefix + std::to_string(::getpid()) + "-";
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // This process's own are writes in progress on another thread.
        if (!name.starts_with(prefix) || name.starts_with(own)) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // The lock attempt does not wait; a file locked by a running writer is refused at once and
        // stays.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

// Cuts each name at the infix to get the file it was meant for: "a.txt.tmp-42-0" yields "a.txt".
// The set merges several leftovers of one file, and deleting starts after the listing is complete.
// A name that begins with the infix has no such file and is ignored.
void Files::removeLeftoversIn(const fs::path& dir) {
    std::set<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (auto at = name.find(kTemporaryInfix); at != std::string::npos && at > 0)
            files.insert(dir / name.substr(0, at));
    }
    for (const auto& file : files) removeLeftovers(file);
}

// Sorted because directory iteration has no defined order. A missing folder gives an empty list,
// and an error midway ends the walk with what was found so far.
std::vector<fs::path> Files::listRecursive(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// True also where the file system has no extended attributes, so success does not prove that
// isExcludedFromBackup will answer true afterwards.
bool Files::setExcludedFromBackup(const fs::path& path, bool excluded) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    int rc = excluded ? ::setxattr(path.c_str(), kBackupAttribute, "1", 1, 0)
                      : ::removexattr(path.c_str(), kBackupAttribute);
    if (rc == 0) return true;
    // No extended attributes here (or the mark was not there to remove).
    return errno == ENOTSUP || errno == ENODATA;
}

bool Files::isExcludedFromBackup(const fs::path& path) {
    char value[4];
    return ::getxattr(path.c_str(), kBackupAttribute, value, sizeof value) > 0;
}

// Compares path text and touches no file. With dir "/a/b", the name "x/../y" gives "/a/b/y", while
// "../c" normalizes to "/a/c", differs from the base at "b" and is refused. Absolute names are
// turned away first, since joining one would replace the base.
std::optional<fs::path> Files::safeJoin(const fs::path& dir, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(name);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    fs::path base = dir.lexically_normal();
    fs::path joined = (base / rel).lexically_normal();
    auto [b, j] = std::mismatch(base.begin(), base.end(), joined.begin(), joined.end());
    // base may end in an empty element when it has a trailing slash
    bool inside = (b == base.end() || (std::next(b) == base.end() && b->empty())) && j != joined.end();
    if (!inside || joined == base) return std::nullopt;
    // Needed for an empty `dir`: "../x" stays as it is after normalizing, and an empty base counts
    // as a prefix of it.
    for (auto it = j; it != joined.end(); ++it)
        if (*it == "..") return std::nullopt;
    return joined;
}

// Takes the first free number from 1 to 999, so earlier damaged copies are kept: with
// "a.damaged-1" present, "a" becomes "a.damaged-2". A failed rename ends the search at once.
std::optional<fs::path> Files::moveAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        auto target = path;
        target += ".damaged-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

}  // namespace platform
