#pragma once
// The application's sandbox folders and the file operations every store needs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"

namespace platform {

namespace fs = std::filesystem;

class Files {
public:
    // $PELIX_HOME, or ~/.local/share/pelix; created with its folders on first use.
    // The sandbox is the user's alone: from the first use on, every file and
    // folder the process makes is owner-only (umask 077), and what an older
    // version left readable to others in the sandbox is narrowed then.
    static fs::path sandboxRoot();
    // The same folder, neither made nor narrowed: for a caller that keeps what
    // it opened there and asks only whether the sandbox has moved.
    static fs::path sandboxRootPath();
    static fs::path documentsDir();
    static fs::path libraryDir();
    static fs::path cachesDir();
    static fs::path preferencesDir();
    static fs::path tmpDir();
    // The application bundle: $PELIX_RESOURCES, a resources/ folder beside the
    // executable, or the repository's resources/.
    static fs::path resourcesDir();
    // The same folder as text, without making a path: for a caller that only
    // compares it with one it keeps. Valid until the environment changes.
    static std::string_view resourcesDirText();

    static std::optional<Bytes> read(const fs::path& path);
    static std::optional<std::string> readText(const fs::path& path);
    // Writes to a temporary file in the same folder, flushes it and renames it
    // over the target, so a reader sees the old or the new content, never half.
    // `mode` applies to the new file (owner-only unless said). Returns false on
    // failure, with errno saying why (ENOSPC: the disk is full).
    static bool writeAtomically(const fs::path& path, const void* data, std::size_t size,
                                fs::perms mode = fs::perms::owner_read | fs::perms::owner_write);
    static bool writeAtomically(const fs::path& path, const Bytes& data) {
        return writeAtomically(path, data.data(), data.size());
    }
    static bool writeAtomically(const fs::path& path, std::string_view text) {
        return writeAtomically(path, text.data(), text.size());
    }

    // Whether `path` lies on a filesystem mounted read-only: nothing can be
    // saved there, whatever the room (what a user is told differs).
    static bool onReadOnlyDisk(const fs::path& path);

    // Removes the temporary files that writeAtomically(path, ...) left behind
    // when its process died midway ("<name>.tmp-<pid>-<n>"). A write still in
    // progress holds a lock on its file and is left alone. Every store calls
    // it when it opens, so no copy of its content outlives it for long.
    static void removeLeftovers(const fs::path& path);
    // The same for every file of `dir`, also those whose first write died
    // before the file itself existed (stores of many files, one per day or per user).
    static void removeLeftoversIn(const fs::path& dir);

    // Every regular file below `dir`, sorted; empty when `dir` does not exist.
    static std::vector<fs::path> listRecursive(const fs::path& dir);

    // The exclude-from-backup mark, kept as an extended attribute. Where the file
    // system has none, setting succeeds without effect and reading says false.
    static bool setExcludedFromBackup(const fs::path& path, bool excluded);
    static bool isExcludedFromBackup(const fs::path& path);

    // `dir` joined with a name that came from outside; nothing when the result
    // would leave `dir` (absolute names, "..", empty names).
    static std::optional<fs::path> safeJoin(const fs::path& dir, std::string_view name);

    // Renames a damaged file to "<name>.damaged-<n>" beside it and returns the new path.
    static std::optional<fs::path> moveAside(const fs::path& path);
};

}  // namespace platform
