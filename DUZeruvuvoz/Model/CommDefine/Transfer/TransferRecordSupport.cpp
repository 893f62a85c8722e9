/*
 * Answers small questions about optional texts, paths and tasks, giving a missing value a fixed
 * answer instead of an error. The functions keep no state between calls. The record checks pair
 * lengthIn with traceIllegal: the first finds a bad field, the second logs the record's
 * description.
 */
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"

#include <cstdlib>
#include <filesystem>

#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Text.h"

namespace ndtransfer {

std::size_t length(const Text& text) { return text ? platform::Text::utf16Length(*text) : 0; }

bool isEmpty(const Text& text) { return !text || text->empty(); }

// With min 0 a missing text passes; with min 1 it is refused just like an empty one.
bool lengthIn(const Text& text, std::size_t min, std::size_t max) {
    auto n = length(text);
    return n >= min && n <= max;
}

bool isHttpUrl(const Text& text) {
    return text && (text->rfind("http://", 0) == 0 || text->rfind("https://", 0) == 0);
}

// The prefix may stand anywhere in the text, not just at its start.
bool isAssetPath(const Text& text) { return text && text->find(kAssetPrefix) != std::string::npos; }

bool isDownloadType(std::int32_t transferType) { return transferType == 1 || transferType == 3 || transferType == 5; }

std::int32_t stateCodeOf(const std::shared_ptr<TaskInfo>& task) {
    return task && task->state ? task->state->getState() : -1;
}

bool pathExists(const Text& path) {
    std::error_code ec;
    // With the error_code overload a failed lookup gives false where the other overload would
    // throw.
    return path && std::filesystem::exists(*path, ec);
}

std::int64_t longLongValue(const Text& text) {
    if (!text) return 0;
    // "12ab" gives 12 and "ab" gives 0; a number out of range is clamped to the nearest 64-bit
    // limit.
    return std::strtoll(text->c_str(), nullptr, 10);
}

void traceIllegal(const std::string& description) {
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "IllegalInputParam! %@", description);
}

std::string lastPathComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    // "a/b//" is first trimmed to "a/b" and gives "b"; "/" and a text without a slash come back
    // whole.
    if (slash == std::string::npos || p == "/") return p;
    return p.substr(slash + 1);
}

std::string deletingLastPathComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return "";
    // The root is its own parent and that of "/a"; a bare "a" gives an empty text above.
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string listDescription(const std::vector<std::string>& list) {
    std::string out = "(";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
    return out + ")";
}

}  // namespace ndtransfer
