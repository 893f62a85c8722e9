#pragma once
// Small rules shared by the transfer records: lengths in UTF-16 units,
// addresses, photo-library paths, decimal texts and list descriptions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TaskInfo;

namespace ndtransfer {

using Text = std::optional<std::string>;

inline constexpr const char* kAssetPrefix = "assets-library://asset/";

// UTF-16 units of a text; 0 for none.
std::size_t length(const Text& text);
bool isEmpty(const Text& text);
// At least `min` and at most `max` units (nothing counts as 0).
bool lengthIn(const Text& text, std::size_t min, std::size_t max);
// "http://" or "https://" at the start.
bool isHttpUrl(const Text& text);
// The text names a photo-library asset.
bool isAssetPath(const Text& text);
// The download transfer types (1, 3 and 5).
bool isDownloadType(std::int32_t transferType);
// A task's state code; -1 without a task or a state.
std::int32_t stateCodeOf(const std::shared_ptr<TaskInfo>& task);
// Something exists at the path; false for none.
bool pathExists(const Text& path);
// The leading decimal integer of a text (blanks and a sign allowed), 0 when none.
std::int64_t longLongValue(const Text& text);
// The trace of a refused record.
void traceIllegal(const std::string& description);
// The last component of a path ("a/b" gives "b", "a/" gives "a").
std::string lastPathComponent(const std::string& path);
// The path without its last component.
std::string deletingLastPathComponent(const std::string& path);

template <class T>
std::string listDescription(const std::vector<std::shared_ptr<T>>& list) {
    std::string out = "(";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        out += list[i] ? list[i]->description() : std::string("(null)");
    }
    return out + ")";
}
std::string listDescription(const std::vector<std::string>& list);

}  // namespace ndtransfer
