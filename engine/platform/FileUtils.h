#pragma once
// Where the game's files come from: names resolve inside the search folders
// (the bundle's "game/" folder first) or the writable folder, never outside
// them (no absolute paths elsewhere, no ".."). The writable folder is the
// sandbox's Documents folder unless set otherwise.
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The full path of an existing file, or "" when there is none (or the
    // name would leave the allowed folders).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }
    std::string getStringFromFile(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;

    // Ends with "/".
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // The writable folder joined with a plain name; "" for a name that would leave it.
    std::string writablePathFor(const std::string& filename) const;

    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // Back to the bundle's "game/" folder and Documents.
    void reset();

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace cocos2d
