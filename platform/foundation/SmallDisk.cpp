/*
 * Fills a small tmpfs to its last byte and inode, empties it again, and switches it between
 * read-only and writable. Both fill() and remount() ask refusal() first, so neither goes on when
 * the folder is not on a tmpfs or exceeds the size limit. Everything fill() writes lies under one
 * subfolder, so unfill() can undo it by deleting that folder. Failures come back as text, and an
 * empty optional means success.
 */
#include "platform/foundation/SmallDisk.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform::SmallDisk {
namespace fs = std::filesystem;

namespace {
fs::path filling(const fs::path& folder) { return folder / ".filling"; }
std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }
}  // namespace

std::optional<std::string> refusal(const fs::path& folder) {
    struct statfs st {};
    if (::statfs(folder.c_str(), &st) != 0) return because("cannot look at " + folder.string(), errno);
    if (st.f_type != TMPFS_MAGIC) return folder.string() + " is not on a tmpfs of its own";
    // f_blocks counts units of f_bsize, hence the product. Exactly 64 MB still passes.
    if (static_cast<std::uintmax_t>(st.f_blocks) * st.f_bsize > kLargest)
        return folder.string() + " lies on a filesystem larger than " + std::to_string(kLargest >> 20) + " MB";
    return std::nullopt;
}

// A failure can leave part of the filling behind, so unfill() is needed then too.
std::optional<std::string> fill(const fs::path& folder) {
    if (auto why = refusal(folder)) return why;
    std::error_code ec;
    fs::create_directories(filling(folder), ec);
    if (ec) return "cannot make " + filling(folder).string() + ": " + ec.message();
    // The bytes, then the inodes: on a real full disk no new file can be made either.
    const int fd = ::open((filling(folder) / "bytes").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return because("cannot fill", errno);
    static const std::vector<char> zeros(64 * 1024, 0);
    std::size_t chunk = zeros.size();
    int error = 0;
    // A short write needs no bookkeeping, since O_APPEND carries on at the end. Each ENOSPC halves
    // the piece, from 65536 down to 1 and then 0, which ends the loop with `error` still ENOSPC.
    while (chunk > 0) {
        const ssize_t n = ::write(fd, zeros.data(), chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            if (error != ENOSPC) break;
            chunk /= 2;  // the last pages, a smaller piece at a time
        }
    }
    ::close(fd);
    if (error != ENOSPC) return because("filling stopped before the disk was full", error);
    for (unsigned i = 0;; ++i) {
        const int more = ::open((filling(folder) / std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (more < 0) {
            if (errno == ENOSPC) return std::nullopt;
            return because("filling the inodes stopped", errno);
        }
        ::close(more);
    }
}

std::optional<std::string> unfill(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(filling(folder), ec);
    if (ec) return "cannot remove " + filling(folder).string() + ": " + ec.message();
    return std::nullopt;
}

std::optional<std::string> remount(const fs::path& mountPoint, bool readOnly) {
    if (auto why = refusal(mountPoint)) return why;
    // A remount replaces the mount's flags, so nosuid and nodev are given again; leaving out
    // MS_RDONLY is what makes it writable.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    if (::mount(nullptr, mountPoint.c_str(), nullptr, flags, nullptr) == 0) return std::nullopt;
    const int error = errno;
    return because("remounting " + mountPoint.string() + (readOnly ? " read-only" : " writable"), error) +
           (error == EBUSY ? " (a file of it is open for writing)" : "");
}

// A failed query also gives 0, the same as a full disk.
std::uintmax_t freeBytes(const fs::path& folder) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return 0;
    return static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace platform::SmallDisk
