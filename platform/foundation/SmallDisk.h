#pragma once
// A filesystem of a few megabytes that a test or a journey has to itself (a
// tmpfs mounted in a mount namespace of its own), filled to the last byte or
// remounted read-only, to see what the program does on a full disk or a
// read-only home. Filling refuses any other filesystem: a slip must never
// fill the machine's own disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::SmallDisk {

// The largest filesystem fill() takes.
constexpr std::uintmax_t kLargest = 64u << 20;

// Why `folder` may not be filled (not a tmpfs, or larger than kLargest), else nothing.
std::optional<std::string> refusal(const std::filesystem::path& folder);
// Takes every byte and every inode left, with files in `folder`/.filling, so
// nothing more can be written. Nothing, or why it could not.
std::optional<std::string> fill(const std::filesystem::path& folder);
// Gives back the room fill() took. Nothing, or why it could not.
std::optional<std::string> unfill(const std::filesystem::path& folder);
// Remounts the filesystem mounted at `mountPoint` read-only, or writable
// again. The kernel refuses while a file of it is open for writing (EBUSY).
std::optional<std::string> remount(const std::filesystem::path& mountPoint, bool readOnly);
std::uintmax_t freeBytes(const std::filesystem::path& folder);

}  // namespace platform::SmallDisk
