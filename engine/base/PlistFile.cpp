/*
 * Loads a property list by file name, logging and returning nothing when the file is missing or
 * its top level is not a dictionary, and picks the numbers out of brace-and-comma texts.
 */
#include "engine/base/PlistFile.h"

#include <cstdlib>

#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace cocos2d {

std::optional<platform::Value> loadPlistDictionary(const std::string& filename) {
    auto path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        engineLog("no such property list: " + filename);
        return std::nullopt;
    }
    platform::Error error;
    auto value = platform::PropertyList::load(path, &error);
    if (!value || !value->is_object()) {
        engineLog("an unreadable property list: " + filename);
        return std::nullopt;
    }
    return value;
}

// Punctuation is skipped rather than checked, so with count 4 "{{2,4},{10,20}}" gives 2, 4, 10,
// 20, while "{2,4}" gives 2, 4, 0, 0.
void parseNumbers(const std::string& text, float* out, int count) {
    int n = 0;
    const char* p = text.c_str();
    while (*p && n < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out[n++] = std::strtof(p, &end);
            p = end;
        } else {
            ++p;
        }
    }
    while (n < count) out[n++] = 0;
}

}  // namespace cocos2d
