#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"

#include <cstdlib>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Text.h"

namespace ndtransfer {

std::size_t length(const Text& text) { return text ? platform::Text::utf16Length(*text) : 0; }

bool isEmpty(const Text& text) { return !text || text->empty(); }

bool lengthIn(const Text& text, std::size_t min, std::size_t max) {
    auto n = length(text);
    return n >= min && n <= max;
}

bool isHttpUrl(const Text& text) {
    return text && (text->rfind("http://", 0) == 0 || text->rfind("https://", 0) == 0);
}

bool isAssetPath(const Text& text) { return text && text->find(kAssetPrefix) != std::string::npos; }

std::int64_t longLongValue(const Text& text) {
    if (!text) return 0;
    return std::strtoll(text->c_str(), nullptr, 10);
}

void traceIllegal(const std::string& description) {
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "IllegalInputParam! %@", description);
}

std::string lastPathComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos || p == "/") return p;
    return p.substr(slash + 1);
}

std::string deletingLastPathComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string listDescription(const std::vector<std::string>& list) {
    std::string out = "(";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
    return out + ")";
}

}  // namespace ndtransfer
