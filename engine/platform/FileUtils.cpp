/*
 * Turns file names into paths and reads the files behind them. Both readers go through
 * fullPathForFilename, so they find or refuse a name by the same rules, while writablePathFor only
 * joins and does not ask whether the file exists. Lookups read the search list and the writable
 * folder afresh, with no cache, so a change counts from the next call.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>

#include "engine/base/EngineLog.h"
#include "platform/foundation/Files.h"

namespace cocos2d {

namespace fs = std::filesystem;

namespace {
// Compares whole path components after resolving links and dots: for /a/game, /a/game/x gives x,
// while /a/game2 gives ../game2 and is refused. weakly_canonical accepts a tail that does not
// exist; a failure counts as outside.
bool inside(const fs::path& dir, const fs::path& path) {
    std::error_code ec;
    auto base = fs::weakly_canonical(dir, ec);
    if (ec) return false;
    auto full = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto rel = full.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static auto* utils = new FileUtils();  // lives for the process
    return utils;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    searchPaths_ = {(platform::Files::resourcesDir() / "game").string()};
    writablePath_ = platform::Files::documentsDir().string() + "/";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) searchPaths_.insert(searchPaths_.begin(), path);
    else searchPaths_.push_back(path);
}

std::string FileUtils::getWritablePath() const { return writablePath_; }

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path stays empty instead of turning into the root folder.
    writablePath_ = path.empty() || path.back() == '/' ? path : path + "/";
}

std::string FileUtils::writablePathFor(const std::string& filename) const {
    auto joined = platform::Files::safeJoin(writablePath_, filename);
    if (!joined) {
        engineLog("a file name outside the writable folder is refused: " + filename);
        return {};
    }
    return joined->string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    fs::path name(filename);
    std::error_code ec;
    if (name.is_absolute()) {
        // Only paths this class handed out: inside a search folder or the writable one.
        bool allowed = inside(writablePath_, name);
        for (const auto& dir : searchPaths_) allowed = allowed || inside(dir, name);
        if (!allowed) {
            engineLog("a path outside the game's folders is refused: " + filename);
            return {};
        }
        // With ec, a failed test counts as no file instead of throwing.
        return fs::is_regular_file(name, ec) ? filename : std::string();
    }
    // Order matters: the first folder that has the file wins, and the writable folder is asked
    // last.
    for (const auto& dir : searchPaths_) {
        auto joined = platform::Files::safeJoin(dir, filename);
        if (!joined) {
            engineLog("a file name that leaves the game's folders is refused: " + filename);
            return {};
        }
        if (fs::is_regular_file(*joined, ec)) return joined->string();
    }
    if (auto joined = platform::Files::safeJoin(writablePath_, filename); joined && fs::is_regular_file(*joined, ec))
        return joined->string();
    return {};
}

// A missing, an unreadable and an empty file all give an empty string; getDataFromFile answers
// nullopt when the name does not resolve.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto path = fullPathForFilename(filename);
    if (path.empty()) return {};
    return platform::Files::readText(path).value_or(std::string());
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    auto path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return platform::Files::read(path);
}

}  // namespace cocos2d
